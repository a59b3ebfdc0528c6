// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Exporting the palette from the window: the rows shown, narrowed by the
// filter, whole or not at all.
#include "featurefixture.h"
#include "paletteexport.h"
#include "palettefile/palettefile.h"
#include "platform/tapplication.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/builtincolors.h"
#endif

class TestPaletteExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;

    PaletteExport *exporter()
    {
        return form->findChild<PaletteExport *>(QStringLiteral("paletteExport"));
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        form = fixture::startedWithFeatures(false);
        QVERIFY(form);
    }

    void cleanup() { form.reset(); }

    void formatByNameOrFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format");
        QTest::newRow("suffix wins") << "CSS (*.css)"
                                     << "a.json" << int(PaletteFormat::Json);
        QTest::newRow("suffix in capitals") << ""
                                            << "A.GPL" << int(PaletteFormat::Gpl);
        QTest::newRow("no suffix, the filter") << "CSV (*.csv)"
                                               << "palette" << int(PaletteFormat::Csv);
    }

    void formatByNameOrFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, path);
        QFETCH(int, format);
        QCOMPARE(int(PaletteExport::formatFor(filter, path)), format);
    }

    // The rows the filter left, in the order shown, replace the old file
    // whole; the bytes are the GIMP palette format's, written out by hand
    // from the constants' published values.
    void writesTheRowsShownWhole_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("bytes");
        // Named after the filter text, so GIMP tells the palettes apart.
        const auto header = [](const char *filter) {
            return QByteArray("GIMP Palette\nName: Colour Palette (") + filter +
                   ")\nColumns: 5\n#\n";
        };
        QTest::newRow("through a CSS name")
            << "marine"
            << header("marine") + "127 255 212\tclAquamaria\n"
                                  "102 205 170\tclMediumAquamarina\n";
        // In the middle of the identifier, and in no CSS name.
        QTest::newRow("through the identifier alone")
            << "dkslate"
            << header("dkslate") + " 72  61 139\tclDkSlateBlue\n"
                                   " 47  79  79\tclDkSlateGray\n";
        QTest::newRow("channels under a hundred")
            << "navy" << header("navy") + "  0   0 128\tclNavy\n";
        QTest::newRow("none shown") << "zzz" << header("zzz");
    }

    void writesTheRowsShownWhole()
    {
        QFETCH(QString, filter);
        QFETCH(QByteArray, bytes);
        form->activateWindow();
        QTRY_VERIFY(form->isActiveWindow());
        QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
        auto *field = form->findChild<QLineEdit *>(QStringLiteral("filterField"));
        QVERIFY(field && field->hasFocus());
        QTest::keyClicks(field, filter);
        const QString path = folder.filePath(QStringLiteral("palette.gpl"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QString why;
        QVERIFY2(exporter()->exportTo(path, PaletteFormat::Gpl, &why), qPrintable(why));
        QCOMPARE(read(path), bytes);
    }

    // Every row, each line as the format has it: three right-aligned
    // places for each channel, a tab, the identifier; the channels are the
    // value text's digits, read here apart from the program.
    void writesEveryRowWithoutAFilter()
    {
        const QString path = folder.filePath(QStringLiteral("all.gpl"));
        QString why;
        QVERIFY2(exporter()->exportTo(path, PaletteFormat::Gpl, &why), qPrintable(why));
        const QList<QByteArray> lines = read(path).split('\n');
        QCOMPARE(lines.size(), 4 + 140 + 1);
        QCOMPARE(lines.last(), QByteArray());
        QCOMPARE(lines[1], QByteArray("Name: Colour Palette"));
        QStringList identifiers;
        for (const ColorRow &row : form->rows().rows())
            identifiers << row.identifier->text();
        QCOMPARE(identifiers.size(), 140);
        for (int i = 0; i < 140; ++i) {
            QString value;
            for (const auto &c : catalog::BuiltInColors)
                if (identifiers[i] == QLatin1String(c.identifier))
                    value = QString::fromLatin1(c.valueText);
            QVERIFY(value.startsWith(u"$00"));
            char line[64];
            std::snprintf(line, sizeof line, "%3d %3d %3d\t%s", value.mid(3, 2).toInt(nullptr, 16),
                          value.mid(5, 2).toInt(nullptr, 16), value.mid(7, 2).toInt(nullptr, 16),
                          qPrintable(identifiers[i]));
            QCOMPARE(lines[4 + i], QByteArray(line));
        }
    }

    void aFailureNamesTheReasonAndLeavesNothing()
    {
        const QString gone = folder.filePath(QStringLiteral("gone/palette.css"));
        QString why;
        QVERIFY(!exporter()->exportTo(gone, PaletteFormat::Css, &why));
        QVERIFY(!why.isEmpty());
        QVERIFY(!QFile::exists(gone));
        // A pipe (or a device) would be replaced by a plain file: refused,
        // and left as it was.
        const QString pipe = folder.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(!exporter()->exportTo(pipe, PaletteFormat::Json, &why));
        QCOMPARE(why, "it is not a plain file");
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }
};

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TestPaletteExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_paletteexport.moc"
