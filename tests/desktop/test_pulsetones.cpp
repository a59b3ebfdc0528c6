// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The tones as a sound server plays them: recorded from a null sink's
// monitor, then counted, timed and measured.
#include "mainunit.h"
#include "platform/beep.h"
#include "platform/tapplication.h"
#include "tests/support/storedcontrols.h"
#include "testservers/servers.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {
testservers::SoundServer *sound = nullptr;
bool soundStarted = false;
// Warnings that no server is there, over the whole run: one at most,
// whichever test meets the missing server first.
int noServerWarnings = 0;

// Tones that a sound server plays while they are recorded.
std::vector<testservers::Tone> recorded(testservers::SoundServer &server)
{
    return testservers::findTones(server.stopRecording(), testservers::SoundServer::SampleRate);
}

// Plays a tone until the server is heard playing it: while the program is
// still (re)connecting, a tone is silent, and returns at once. The tones of
// the recording in which the server was first heard.
std::vector<testservers::Tone> playUntilHeard(testservers::SoundServer &server, int frequencyHz,
                                              int durationMs, QString *error)
{
    std::vector<testservers::Tone> tones;
    QElapsedTimer waited;
    waited.start();
    while (tones.empty() && waited.elapsed() < 10000) {
        if (!server.startRecording(error))
            return {};
        platform::Beep(frequencyHz, durationMs);
        tones = recorded(server);
    }
    return tones;
}

// Waits until the recording so far holds at least count tones, the last of
// them over (followed by silence): so the next tone is a tone of its own.
bool heardTones(testservers::SoundServer &server, std::size_t count)
{
    return QTest::qWaitFor(
        [&] {
            const std::vector<qint16> samples = server.recordedSoFar();
            const auto tones =
                testservers::findTones(samples, testservers::SoundServer::SampleRate);
            if (tones.size() < count)
                return false;
            const double endMs = tones.back().startMs + tones.back().durationMs;
            const double recordedMs =
                1000.0 * samples.size() / testservers::SoundServer::SampleRate;
            return recordedMs - endMs >= 20;
        },
        20000);
}

bool startSound(QString *error)
{
    soundStarted = sound->start(error);
    return soundStarted;
}

} // namespace

class TestPulseTones : public QObject
{
    Q_OBJECT

private slots:
    // No server when the program starts: tones return at once, one warning
    // is written, and sound comes once a server is there.
    void serverAbsentAtStart()
    {
        testservers::CapturedStderr captured;
        QElapsedTimer silentCalls;
        silentCalls.start();
        for (int i = 0; i < 5; ++i)
            platform::Beep(200, 20);
        const qint64 spent = silentCalls.elapsed();

        if (soundStarted)
            QSKIP("the sound server was started by an earlier test");
        QString error;
        const bool started = startSound(&error);
        const auto tones =
            started ? playUntilHeard(*sound, 100, 50, &error) : std::vector<testservers::Tone>();
        const QByteArray warnings = captured.stop();
        noServerWarnings += static_cast<int>(warnings.count("colorpalette:"));

        QVERIFY2(started, qPrintable(error));
        QVERIFY2(spent < 1000, qPrintable(QString::number(spent))); // no call waited for a server
        QCOMPARE(noServerWarnings, 1);
        QCOMPARE(tones.size(), 1u);
        QVERIFY(std::abs(tones[0].frequencyHz - 100) <= 3);
    }

    void sortAndCopyTonesAsRecorded()
    {
        QString error;
        if (!soundStarted) {
            QVERIFY2(startSound(&error), qPrintable(error));
            QVERIFY2(!playUntilHeard(*sound, 100, 50, &error).empty(), qPrintable(error));
        }
        QVERIFY2(sound->startRecording(&error), qPrintable(error));

        auto form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The start-up sort beeps, since the box starts ticked.
        QTRY_VERIFY_WITH_TIMEOUT(
            !stored::Timer1(form)->isActive() && stored::ScrollBox1(form)->isVisible(), 3000);
        // Each tone over in the recording before the next is asked for, so
        // that each is heard as one of its own; a tone where none is due
        // shows in the list below.
        heardTones(*sound, 1);
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        heardTones(*sound, 2);
        QTest::mouseClick(stored::CheckBox_Beep(form), Qt::LeftButton); // silence the sorts
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        QWidget *value = stored::ScrollBox1(form)->Client()->findChild<QWidget *>(
            QStringLiteral("Label4_Name1"));
        QVERIFY(value);
        QTest::mouseDClick(value, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        heardTones(*sound, 3);
        QTest::mouseDClick(value, Qt::RightButton, Qt::NoModifier, QPoint(200, 10));
        heardTones(*sound, 4);

        const std::vector<testservers::Tone> tones =
            testservers::findTones(sound->stopRecording(), testservers::SoundServer::SampleRate);
        QString heard;
        for (const auto &t : tones)
            heard += QStringLiteral("[%1 Hz, %2 ms at %3 ms] ")
                         .arg(t.frequencyHz, 0, 'f', 1)
                         .arg(t.durationMs, 0, 'f', 1)
                         .arg(t.startMs, 0, 'f', 0);
        QVERIFY2(tones.size() == 4, qPrintable(heard));
        const struct
        {
            double hz, ms;
        } expected[] = {{100, 50}, {100, 50}, {200, 20}, {200, 20}};
        for (std::size_t i = 0; i < tones.size(); ++i) {
            QVERIFY2(std::abs(tones[i].frequencyHz - expected[i].hz) <= expected[i].hz * 0.03,
                     qPrintable(heard));
            QVERIFY2(std::abs(tones[i].durationMs - expected[i].ms) <= 3, qPrintable(heard));
        }
    }

    // The server goes away mid-run and another one comes: tones never hang,
    // one warning is written, and sound comes back by itself.
    void serverGoesAwayAndComesBack()
    {
        QString error;
        testservers::CapturedStderr captured;
        if (!soundStarted) {
            QVERIFY2(startSound(&error), qPrintable(error));
            QVERIFY2(!playUntilHeard(*sound, 100, 50, &error).empty(), qPrintable(error));
        }
        sound->stop();
        soundStarted = false;
        QTest::qWait(300); // let the connection notice
        QElapsedTimer silentCalls;
        silentCalls.start();
        for (int i = 0; i < 5; ++i)
            platform::Beep(200, 20);
        const qint64 spent = silentCalls.elapsed();

        testservers::SoundServer replacement;
        const bool restarted = replacement.start(&error);
        const auto tones = restarted ? playUntilHeard(replacement, 100, 50, &error)
                                     : std::vector<testservers::Tone>();
        const QByteArray warnings = captured.stop();
        noServerWarnings += static_cast<int>(warnings.count("colorpalette:"));

        QVERIFY2(restarted, qPrintable(error));
        QVERIFY2(spent < 1000, qPrintable(QString::number(spent)));
        // One warning in the run, however often the server goes away.
        QCOMPARE(noServerWarnings, 1);
        QCOMPARE(tones.size(), 1u);
        QVERIFY(std::abs(tones[0].frequencyHz - 100) <= 3);
    }
};

int main(int argc, char *argv[])
{
    // The server starts inside the first test, after the program.
    testservers::SoundServer server;
    sound = &server;
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    TestPulseTones test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pulsetones.moc"
