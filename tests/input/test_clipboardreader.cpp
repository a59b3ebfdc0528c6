// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the clipboard's owner writes into the pipe it was handed, as on
// Wayland: the text once the owner closes its end, within a second and a
// kilobyte whatever the owner does, with the event loop turning meanwhile,
// and our end closed afterwards so that the owner is let go.
#include "input/clipboardreader.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

class TestClipboardReader : public QObject
{
    Q_OBJECT

    int readEnd = -1, writeEnd = -1;

    void closeWriter()
    {
        if (writeEnd >= 0)
            ::close(writeEnd);
        writeEnd = -1;
    }

    // True once the reader has closed its end: a write then fails.
    bool readerClosed() const { return ::write(writeEnd, "x", 1) < 0 && errno == EPIPE; }

private slots:
    void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }

    void init()
    {
        int ends[2];
        QVERIFY(::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0);
        readEnd = ends[0];
        writeEnd = ends[1];
    }

    void cleanup() { closeWriter(); }

    void owners_data()
    {
        QTest::addColumn<QByteArray>("atOnce");   // written before the read begins
        QTest::addColumn<QByteArray>("trickled"); // then a byte each 50 ms
        QTest::addColumn<bool>("closes");         // and then the end
        QTest::addColumn<QString>("outcome");
        QTest::newRow("text, then the end")
            << QByteArray("#dc143d") << QByteArray() << true << "text #dc143d";
        QTest::newRow("text in parts, then the end")
            << QByteArray("#dc") << QByteArray("143d") << true << "text #dc143d";
        QTest::newRow("UTF-8 text") << QByteArray("cl\xc3\x84") << QByteArray() << true
                                    << QString::fromUtf8("text cl\xc3\x84");
        QTest::newRow("the end alone") << QByteArray() << QByteArray() << true << "text ";
        QTest::newRow("more than a colour, at once")
            << QByteArray(4096, '7') << QByteArray() << false << "too long";
        QTest::newRow("a kilobyte exactly")
            << QByteArray(input::ClipboardReader::MaxBytes, '7') << QByteArray() << true
            << "text " + QString(input::ClipboardReader::MaxBytes, '7');
        QTest::newRow("an owner that never writes")
            << QByteArray() << QByteArray() << false << "no answer";
        QTest::newRow("an owner that writes and never ends")
            << QByteArray("#dc1") << QByteArray(100, '4') << false << "no answer";
    }

    void owners()
    {
        QFETCH(QByteArray, atOnce);
        QFETCH(QByteArray, trickled);
        QFETCH(bool, closes);
        QFETCH(QString, outcome);
        QVERIFY(::write(writeEnd, atOnce.constData(), atOnce.size()) == atOnce.size());

        QTimer trickle;
        int written = 0;
        trickle.setInterval(50);
        connect(&trickle, &QTimer::timeout, this, [&] {
            if (written < trickled.size()) {
                if (::write(writeEnd, trickled.constData() + written, 1) == 1)
                    ++written;
            } else if (closes && writeEnd >= 0) {
                closeWriter();
            }
        });
        if (!trickled.isEmpty())
            trickle.start();
        else if (closes)
            closeWriter();

        input::ClipboardReader reader;
        QString got;
        connect(&reader, &input::ClipboardReader::textRead, this,
                [&](const QString &text) { got = QStringLiteral("text ") + text; });
        connect(&reader, &input::ClipboardReader::noAnswer, this,
                [&] { got = QStringLiteral("no answer"); });
        connect(&reader, &input::ClipboardReader::tooLong, this,
                [&] { got = QStringLiteral("too long"); });
        reader.readPipe(readEnd);
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty(), 3000);
        QCOMPARE(got, outcome);
        if (!trickled.isEmpty() && outcome == u"no answer") {
            // The owner was still writing: the event loop turned all along.
            QVERIFY(written >= 10 && written < trickled.size());
        }
        trickle.stop();
        if (writeEnd >= 0)
            QVERIFY2(readerClosed(), "the reader kept its end of the pipe");
    }

    // A second Ctrl+V while the first waits changes nothing, and its pipe
    // is closed at once.
    void secondReadWhileWaiting()
    {
        int second[2];
        QVERIFY(::pipe2(second, O_CLOEXEC | O_NONBLOCK) == 0);
        input::ClipboardReader reader;
        QSignalSpy read(&reader, &input::ClipboardReader::textRead);
        reader.readPipe(readEnd);
        reader.readPipe(second[0]);
        errno = 0;
        QVERIFY(::write(second[1], "#000000", 7) < 0 && errno == EPIPE);
        ::close(second[1]);
        QVERIFY(::write(writeEnd, "#dc143d", 7) == 7);
        closeWriter();
        QVERIFY(read.wait(2000));
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(0).toString(), QStringLiteral("#dc143d"));
    }
};

QTEST_MAIN(TestClipboardReader)
#include "test_clipboardreader.moc"
