// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The tones as a sound server plays them: recorded from a null sink's
// monitor, then counted, timed and measured.
#include "mainunit.h"
#include "platform/beep.h"
#include "platform/tapplication.h"
#include "testservers/servers.h"
#include "testservers/storedcontrols.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {
testservers::SoundServer *sound = nullptr;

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

        QString error;
        const bool started = sound->start(&error) && sound->startRecording(&error);
        QTest::qWait(1500); // one reconnect interval and some
        platform::Beep(100, 50);
        const auto tones =
            testservers::findTones(sound->stopRecording(), testservers::SoundServer::SampleRate);
        const QByteArray warnings = captured.stop();

        QVERIFY2(started, qPrintable(error));
        QVERIFY2(spent < 1000, qPrintable(QString::number(spent))); // no call waited for a server
        QCOMPARE(warnings.count("colorpalette:"), 1);
        QCOMPARE(tones.size(), 1u);
        QVERIFY(std::abs(tones[0].frequencyHz - 100) <= 3);
    }

    void sortAndCopyTonesAsRecorded()
    {
        QString error;
        QVERIFY2(sound->startRecording(&error), qPrintable(error));

        auto form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The start-up sort beeps, since the box starts ticked.
        QTRY_VERIFY_WITH_TIMEOUT(
            !stored::Timer1(form)->isActive() && stored::ScrollBox1(form)->isVisible(), 3000);
        QTest::qWait(100);
        QTest::mouseClick(stored::BitBtn_Rsort(form), Qt::LeftButton);
        QTest::qWait(100);
        QTest::mouseClick(stored::CheckBox_Beep(form), Qt::LeftButton); // silence the sorts
        QTest::mouseClick(stored::BitBtn_Gsort(form), Qt::LeftButton);
        QTest::qWait(100);
        QWidget *value = stored::ScrollBox1(form)->Client()->findChild<QWidget *>(
            QStringLiteral("Label4_Name1"));
        QVERIFY(value);
        QTest::mouseDClick(value, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::qWait(100);
        QTest::mouseDClick(value, Qt::RightButton, Qt::NoModifier, QPoint(200, 10));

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
        testservers::CapturedStderr captured;
        sound->stop();
        QTest::qWait(300); // let the connection notice
        QElapsedTimer silentCalls;
        silentCalls.start();
        for (int i = 0; i < 5; ++i)
            platform::Beep(200, 20);
        const qint64 spent = silentCalls.elapsed();

        testservers::SoundServer replacement;
        QString error;
        const bool restarted = replacement.start(&error) && replacement.startRecording(&error);
        QTest::qWait(1500);
        platform::Beep(100, 50);
        const auto tones = testservers::findTones(replacement.stopRecording(),
                                                  testservers::SoundServer::SampleRate);
        const QByteArray warnings = captured.stop();

        QVERIFY2(restarted, qPrintable(error));
        QVERIFY2(spent < 1000, qPrintable(QString::number(spent)));
        // The run has warned once already; losing the server says nothing more.
        QCOMPARE(warnings.count("colorpalette:"), 0);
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
