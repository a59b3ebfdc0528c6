// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Exporting the palette from the window: the rows shown, whole or not at
// all.
#include "featurefixture.h"
#include "paletteexport.h"
#include "palettefile/palettefile.h"
#include "platform/tapplication.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

// Each test gets a form of its own: init builds it and cleanup destroys it, and exporter looks up
// the form's PaletteExport child by object name, so it may only be called in between. Exports
// write real files into a temporary folder that outlives the single tests, which therefore use
// different file names. What lands on disk is compared with what paletteFile makes of the entries
// in the form's rows.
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
        // A file that cannot be opened reads as empty, so a missing export shows up as a failed
        // comparison.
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
        // The .json suffix beats the CSS filter. Formats travel as int, which QTest can store and
        // print without a registered metatype.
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

    void writesTheRowsShownWhole()
    {
        const QString path = folder.filePath(QStringLiteral("palette.gpl"));
        QFile old(path);
        // Old content is there beforehand, so the export has to replace it and not add to it.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QString why;
        QVERIFY2(exporter()->exportTo(path, PaletteFormat::Gpl, &why), qPrintable(why));
        // Entries are gathered in the order of the rows, which is the order expected in the file.
        std::vector<int> shown;
        for (const ColorRow &row : form->rows().rows())
            shown.push_back(row.entry);
        QCOMPARE(read(path), paletteFile(form->colors(), shown, PaletteFormat::Gpl));
        QVERIFY(read(path).startsWith("GIMP Palette\n"));
        // 144 newlines: one for each of the 140 colours and four for the other lines.
        QCOMPARE(read(path).count('\n'), 4 + 140);
    }

    void aFailureNamesTheReasonAndLeavesNothing()
    {
        // The folder "gone" is never created, so the file cannot be opened for writing.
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
        // Existing without being a regular file shows the pipe itself is still there.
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
