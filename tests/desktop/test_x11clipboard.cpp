// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The copied text on a real X server, read back by another program, the
// way a user pastes it elsewhere.
#include "mainunit.h"
#include "platform/tapplication.h"
#include "tests/support/storedcontrols.h"
#include "testservers/servers.h"
#include "testservers/underxserver.h"

#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <memory>

// Double-clicks value labels in the program's window and checks that the text copied can be read
// from the X clipboard by a separate process. One window, built once the platform is known to be
// xcb, serves the whole run, so each test starts from what the last one left in the edit box and
// on the clipboard. The data rows vary label, position and mouse button; the last test has xclip
// take the clipboard in between.
class TestX11Clipboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<TForm1> form;

private slots:
    void initTestCase()
    {
        // On another platform plugin the copies would not go through the X server, and the tests
        // would prove nothing about it.
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The tests find labels by name, so they wait until all 700 controls are there.
        QTRY_COMPARE_WITH_TIMEOUT(stored::ScrollBox1(form)->ControlCount(), 700, 3000);
    }

    void cleanupTestCase() { form.reset(); }

    void copiedTextReachesOtherPrograms_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("clBlack triple") << 6 << 10 << Qt::LeftButton << "000,000,000";
        QTest::newRow("clSilver value text") << 122 << 120 << Qt::LeftButton << "$00C6C6C6";
        QTest::newRow("clWhite number") << 137 << 200 << Qt::LeftButton << "16777215";
        // Same label as the first row: x 10 gives the triple, x 250 the number, so the position
        // picks the field.
        QTest::newRow("clBlack number, second button") << 6 << 250 << Qt::RightButton << "0";
        QTest::newRow("clAliceblue value, second button")
            << 1 << 186 << Qt::RightButton << "$00f0f8ff";
    }

    void copiedTextReachesOtherPrograms()
    {
        QFETCH(int, entry);
        QFETCH(int, x);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, expected);
        auto *value = stored::ScrollBox1(form)->Client()->findChild<QWidget *>(
            QStringLiteral("Label4_Name%1").arg(entry));
        QVERIFY(value);
        QTest::mouseDClick(value, button, Qt::NoModifier, QPoint(x, 10));
        // Checked first, without retrying, so a wrong field is told apart from a clipboard that
        // fails to deliver.
        QCOMPARE(stored::Edit1(form)->text(), expected);
        QCOMPARE(testservers::clipboardReadByAnotherProgram(), expected);
    }

    void anotherProgramTakesTheClipboardThenWeCopyAgain()
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-selection"),
                                              QStringLiteral("clipboard")});
        QVERIFY(xclip.waitForStarted());
        xclip.write("from elsewhere");
        // xclip reads to the end of its input before it offers the text.
        xclip.closeWriteChannel();
        // Retried, since xclip takes the clipboard in its own time.
        QTRY_COMPARE(testservers::clipboardReadByAnotherProgram(), "from elsewhere");
        auto *value = stored::ScrollBox1(form)->Client()->findChild<QWidget *>(
            QStringLiteral("Label4_Name95"));
        QTest::mouseDClick(value, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
        QCOMPARE(testservers::clipboardReadByAnotherProgram(), "$00000080");
        xclip.kill();
        xclip.waitForFinished();
    }
};

int main(int argc, char *argv[])
{
    return testservers::RunUnderXServer<TestX11Clipboard>(argc, argv);
}

#include "test_x11clipboard.moc"
