// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The user's copy formats as the server reads them: from the file
// QSettings keeps them in, each template checked, and nothing at all from
// a file too large or no regular file.
#include "lsp/usercopyformats.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

TEST(CopyFormats, FileIsTheOneQSettingsNames)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_EQ(setenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()).constData(), 1), 0);
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("org.colourpalette.ColourPalette"));
    EXPECT_EQ(lsp::copyFormatsFile().toStdString(), settings.fileName().toStdString());
}

struct Row
{
    const char *name;
    QByteArray file;
    QStringList formats;
};

// A row by its name, in the listing and in a failure.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

class Read : public testing::TestWithParam<Row>
{
};

TEST_P(Read, OnlyTemplatesThatPass)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(GetParam().file), GetParam().file.size());
    file.close();
    EXPECT_EQ(lsp::readCopyFormats(path).join(u'|').toStdString(),
              GetParam().formats.join(u'|').toStdString());
}

// As QSettings writes them: a value with a comma quoted, an array's size
// after its entries.
const Row rows[] = {
    {"quoted_with_commas",
     "[copyFormats]\n1\\template=\"QColor(%r, %g, %b)\"\nsize=1\n",
     {"QColor(%r, %g, %b)"}},
    {"unknown_field_left_out",
     "[copyFormats]\n1\\template=%evil\n2\\template=Color(0xFF%HEX)\nsize=2\n",
     {"Color(0xFF%HEX)"}},
    {"not_a_text_left_out",
     "[copyFormats]\n1\\template=@Rect(1 2 3 4)\n2\\template=%hex\nsize=2\n",
     {"%hex"}},
    {"unquoted_commas_are_a_list_not_a_template",
     "[copyFormats]\n1\\template=QColor(%r, %g, %b)\nsize=1\n",
     {}},
    // The window's bound: a file it would not read gives the server no
    // formats either.
    {"over_256_kib_not_read",
     "[copyFormats]\n1\\template=%hex\nsize=1\n" + QByteArray(256 * 1024, '#'),
     {}},
    {"a_line_not_utf8_left_out",
     "[copyFormats]\n1\\template=%hex \xff\n2\\template=%HEX\nsize=2\n",
     {"%HEX"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, Read, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row> &info) { return info.param.name; });

TEST(CopyFormats, NoRegularFileIsNotRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("settings.conf"));
    ASSERT_TRUE(QDir().mkdir(path));
    QString why;
    EXPECT_TRUE(lsp::readCopyFormats(path, &why).isEmpty());
    EXPECT_NE(why.toStdString().find("not a plain file"), std::string::npos) << why.toStdString();
}

} // namespace
