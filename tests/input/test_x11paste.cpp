// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Pastes on a real X server from owners of another process: one that
// answers, one that never answers, one that trickles its text in parts,
// one with far more text than a colour. The clipboard reader and every
// kind of text field (with the application's paste in place, as the
// program has it) take a paste within a second or refuse it, and the
// event loop comes round meanwhile.
#include "input/clipboardreader.h"
#include "input/textfieldpaste.h"
#include "platform/tapplication.h"
#include "testservers/underxserver.h"
#include "x11owner.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdio>

namespace {

const QString NoAnswer = QStringLiteral("The clipboard's owner did not answer");
const QString TooLong = QStringLiteral("The clipboard holds far more text than a colour");

} // namespace

class TestX11Paste : public QObject
{
    Q_OBJECT
    testservers::Process owner;
    std::unique_ptr<QWidget> window;
    // Installed as the program installs it, before any text field is made.
    input::TextFieldPaste paste{qApp};

    // The field's text, as the user sees it.
    static QString textOf(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        if (auto *spin = qobject_cast<QSpinBox *>(field))
            return spin->text();
        if (auto *edit = qobject_cast<QTextEdit *>(field))
            return edit->toPlainText();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            return plain->toPlainText();
        return {};
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        auto *line = new QLineEdit;
        line->setObjectName(QStringLiteral("line edit"));
        auto *spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("spin box"));
        spin->setRange(0, 1000);
        auto *edit = new QTextEdit;
        edit->setObjectName(QStringLiteral("text edit"));
        auto *plain = new QPlainTextEdit;
        plain->setObjectName(QStringLiteral("plain text edit"));
        for (QWidget *field : {static_cast<QWidget *>(line), static_cast<QWidget *>(spin),
                               static_cast<QWidget *>(edit), static_cast<QWidget *>(plain)})
            layout->addWidget(field);
        window->resize(300, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // As a user's window is; there is no window manager to make it so.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanupTestCase()
    {
        owner.stop();
        window.reset();
    }

    void cleanup()
    {
        owner.stop();
        // Until the tip is gone, the next row could take this row's tip
        // for its own, and paste while this row's paste is still being
        // read (and so be ignored).
        pastetest::hideTipNow();
        QVERIFY(!QToolTip::isVisible());
    }

    // The reader alone, on the clipboard and on the primary selection.
    void reader_data()
    {
        QTest::addColumn<QString>("owns");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("outcome");
        const QByteArray kilobyte(input::ClipboardReader::MaxBytes, '7');
        for (const auto mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            const char *where = mode == QClipboard::Clipboard ? "clipboard" : "primary";
            const auto row = [&](const char *name) {
                return &QTest::addRow("%s, %s", name, where);
            };
            *row("a colour") << "text" << QByteArray("#dc143d") << int(mode) << "text #dc143d";
            *row("a kilobyte exactly")
                << "text" << kilobyte << int(mode) << "text " + QString::fromLatin1(kilobyte);
            *row("a kilobyte and a byte") << "text" << kilobyte + '7' << int(mode) << "too long";
            *row("a colour, then 2000 blanks and text")
                << "text" << pastetest::redThenMore() << int(mode) << "too long";
            *row("an owner that never answers")
                << "silent" << QByteArray() << int(mode) << "no answer";
            *row("an owner that trickles its text in parts")
                << "trickle" << QByteArray() << int(mode) << "too long";
        }
    }

    void reader()
    {
        QFETCH(QString, owns);
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        QFETCH(QString, outcome);
        QVERIFY(pastetest::takeSelections(owner, owns, text));
        input::ClipboardReader reader(nullptr, QClipboard::Mode(mode));
        QString got;
        connect(&reader, &input::ClipboardReader::textRead, this,
                [&](const QString &read) { got = QStringLiteral("text ") + read; });
        connect(&reader, &input::ClipboardReader::noAnswer, this,
                [&] { got = QStringLiteral("no answer"); });
        connect(&reader, &input::ClipboardReader::tooLong, this,
                [&] { got = QStringLiteral("too long"); });
        QElapsedTimer clock;
        clock.start();
        reader.read();
        QVERIFY(pastetest::answeredAt(clock) < 500);
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty(), 3000);
        QCOMPARE(got, outcome);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }

    // Each kind of field, each way of pasting into it, each owner.
    void fields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("owns");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown"); // the field's text afterwards
        QTest::addColumn<QString>("tip");   // what the paste said
        for (const char *field : {"line edit", "spin box", "text edit", "plain text edit"}) {
            const bool spin = std::strcmp(field, "spin box") == 0;
            const QByteArray pasted = spin ? "42" : "#dc143d";
            const QString before = spin ? QStringLiteral("0") : QString();
            for (const char *way : {"Ctrl+V", "middle click", "context menu"}) {
                // A middle click puts the text where it is, beside the spin box's 0.
                if (spin && std::strcmp(way, "middle click") == 0)
                    continue;
                const auto row = [&](const char *owner) {
                    return &QTest::addRow("%s, %s, %s", field, way, owner);
                };
                *row("a text") << field << way << "text" << pasted << QString::fromLatin1(pasted)
                               << QString();
                // A one-line field shows control characters as escapes;
                // a text edit keeps the lines and tabs it was given.
                if (std::strcmp(field, "line edit") == 0)
                    *row("control characters")
                        << field << way << "text" << QByteArray("a\x1b[31m\tb\xe2\x80\xae")
                        << QStringLiteral("a\\e[31m\\tb\\u202E") << QString();
                // Invisible ones too, by their Unicode category.
                if (std::strcmp(field, "line edit") == 0)
                    *row("invisible characters")
                        << field << way << "text" << QByteArray("red\xe2\x80\x8b\xc2\xad")
                        << QStringLiteral("red\\u200B\\u00AD") << QString();
                *row("an owner that never answers")
                    << field << way << "silent" << QByteArray() << before << NoAnswer;
                *row("an owner that trickles")
                    << field << way << "trickle" << QByteArray() << before << TooLong;
                *row("a colour, then 2000 blanks and text")
                    << field << way << "text" << pastetest::redThenMore() << before << TooLong;
            }
        }
    }

    void fields()
    {
        QFETCH(QString, field);
        QFETCH(QString, way);
        QFETCH(QString, owns);
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QFETCH(QString, tip);
        auto *target = window->findChild<QWidget *>(field);
        QVERIFY(target);
        if (auto *line = qobject_cast<QLineEdit *>(target))
            line->clear();
        else if (auto *spin = qobject_cast<QSpinBox *>(target))
            spin->setValue(0), spin->selectAll();
        else if (auto *edit = qobject_cast<QTextEdit *>(target))
            edit->clear();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(target))
            plain->clear();
        target->setFocus();
        QVERIFY(pastetest::takeSelections(owner, owns, text));

        QString why;
        const qint64 held = pastetest::pasteBy(way, target, &why);
        QVERIFY2(held >= 0 && held < 2000,
                 qPrintable(QStringLiteral("%1 ms %2").arg(held).arg(why)));
        if (tip.isEmpty()) {
            QTRY_COMPARE(textOf(target), shown);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(pastetest::shownTip(), tip, 3000);
            QCOMPARE(textOf(target), shown);
        }
    }
};

int main(int argc, char *argv[])
{
    return testservers::RunUnderXServer<TestX11Paste>(argc, argv);
}

#include "test_x11paste.moc"
