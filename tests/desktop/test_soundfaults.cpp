// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A sound server that is there but cannot play: stalled, with no output
// device, or never answering. Tones must never hang or pile up, and the one
// line on standard error must say which it is. The tone output is one per
// process and warns once a run, so each case runs in a process of its own.
#include "platform/beep.h"
#include "testservers/servers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

qint64 timedBeeps(int count)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        platform::Beep(100, 50);
    return timer.elapsed();
}

} // namespace

class TestSoundFaults : public QObject
{
    Q_OBJECT

private slots:
    // Stopped while tones are asked for, then let go on: what it was sent
    // while stopped does not play late, at most the tone it was playing.
    void stalledServer()
    {
        testservers::SoundServer sound;
        QString error;
        QVERIFY2(sound.start(&error) && sound.startRecording(&error), qPrintable(error));
        testservers::CapturedStderr captured;
        platform::PrepareBeep();
        QTest::qWait(300);
        platform::Beep(100, 50);
        ::kill(static_cast<pid_t>(sound.pid()), SIGSTOP);
        const qint64 stalledMs = timedBeeps(30);
        ::kill(static_cast<pid_t>(sound.pid()), SIGCONT);
        QTest::qWait(500);
        platform::Beep(100, 50); // answered again
        const auto tones =
            testservers::findTones(sound.stopRecording(), testservers::SoundServer::SampleRate);
        const QByteArray warnings = captured.stop();

        QString heard;
        for (const auto &t : tones)
            heard += QStringLiteral("[%1 Hz %2 ms] ")
                         .arg(t.frequencyHz, 0, 'f', 0)
                         .arg(t.durationMs, 0, 'f', 1);
        for (const auto &t : tones)
            QVERIFY2(t.durationMs <= 50 + 10, qPrintable(heard));
        // The first tone, at most the one under way at the stall, the last.
        QVERIFY2(tones.size() >= 2 && tones.size() <= 3, qPrintable(heard));
        QVERIFY2(stalledMs < 30 * 60, qPrintable(QString::number(stalledMs)));
        QCOMPARE(warnings.count("colorpalette:"), 1);
        QVERIFY2(warnings.contains("stopped answering"), warnings.constData());
    }

    void serverWithoutAnOutputDevice()
    {
        testservers::SoundServer sound;
        QString error;
        QVERIFY2(sound.start(&error, false), qPrintable(error));
        testservers::CapturedStderr captured;
        platform::PrepareBeep();
        QTest::qWait(500);
        const qint64 spent = timedBeeps(3);
        const QByteArray warnings = captured.stop();
        QVERIFY2(spent < 100, qPrintable(QString::number(spent)));
        QCOMPARE(warnings.count("colorpalette:"), 1);
        QVERIFY2(warnings.contains("no output device"), warnings.constData());
    }

    // A socket that takes connections and never says a word.
    void serverThatNeverAnswers()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("native")));
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        QVERIFY(::listen(listener, 4) == 0);
        qputenv("PULSE_SERVER", "unix:" + path);

        testservers::CapturedStderr captured;
        platform::PrepareBeep();
        QTest::qWait(300);
        const qint64 early = timedBeeps(1); // on its way: silent, nothing said yet
        QTest::qWait(1000);
        const qint64 late = timedBeeps(3);
        const QByteArray warnings = captured.stop();
        ::close(listener);
        QVERIFY2(early + late < 100, qPrintable(QString::number(early + late)));
        QCOMPARE(warnings.count("colorpalette:"), 1);
        QVERIFY2(warnings.contains("does not answer"), warnings.constData());
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    TestSoundFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_soundfaults.moc"
