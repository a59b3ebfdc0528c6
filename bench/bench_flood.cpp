// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Clicks arriving faster than sorts finish: 500 clicks on a sort button
// queued at once. Each sort ends with its tone, so the tones recorded from
// the sound server time the sorts one by one: the last sorts must cost what
// the first did. Then how long the program takes to end on SIGTERM, and
// when its window is closed, with 100 clicks still queued, and what the
// flood did to its memory.
#include "testservers/servers.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Clicks = 500;
// The "R" button, in the window's client area.
constexpr int ButtonX = 180, ButtonY = 23;

bool xdotool(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// Queues count clicks on the R button as fast as the X server takes them.
bool queueClicks(xcb_window_t window, int count)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                    QString::number(window), QString::number(ButtonX), QString::number(ButtonY)}) &&
           xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                    QStringLiteral("--delay"), QStringLiteral("1"), QStringLiteral("1")});
}

// Processor time the process has used so far, in clock ticks.
long cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command's closing parenthesis; utime and stime
    // are the 12th and 13th of them.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

double mean(const std::vector<double> &v, std::size_t from, std::size_t count)
{
    return std::accumulate(v.begin() + from, v.begin() + from + count, 0.0) / count;
}

struct Program
{
    testservers::Process process;
    xcb_window_t window = 0;

    bool start(xcb_connection_t *connection)
    {
        if (!process.start(QStringLiteral(COLORPALETTE_PATH), {},
                           {QStringLiteral("QT_QPA_PLATFORM=xcb")}))
            return false;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!(window = testservers::findMappedWindow(connection, "Morvane")) &&
               Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The start-up sort is over well within a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        return window != 0;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    testservers::XServer x;
    testservers::SoundServer sound;
    QString error;
    if (!x.start(1280, 1024, &error) || !x.startWindowManager(&error) || !sound.start(&error)) {
        std::fprintf(stderr, "bench_flood: %s\n", qPrintable(error));
        return 1;
    }
    xcb_connection_t *connection = xcb_connect(qPrintable(x.display()), nullptr);

    // The flood, timed by its tones.
    Program program;
    if (!sound.startRecording(&error) || !program.start(connection)) {
        std::fprintf(stderr, "bench_flood: the program did not start\n");
        return 1;
    }
    const long before = testservers::residentKiB(program.process.pid());
    if (!queueClicks(program.window, Clicks)) {
        std::fprintf(stderr, "bench_flood: xdotool failed\n");
        return 1;
    }
    // Done once the program stays idle.
    long busy = -1;
    for (int quiet = 0; quiet < 2;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long now = cpuTicks(program.process.pid());
        quiet = now == busy ? quiet + 1 : 0;
        busy = now;
    }
    const long after = testservers::residentKiB(program.process.pid());
    const auto tones =
        testservers::findTones(sound.stopRecording(), testservers::SoundServer::SampleRate);
    std::vector<double> sorts; // start to start of consecutive sort tones
    double previous = -1;
    for (const auto &tone : tones) {
        if (std::abs(tone.frequencyHz - 100) > 5)
            continue;
        if (previous >= 0)
            sorts.push_back(tone.startMs - previous);
        previous = tone.startMs;
    }
    // The first tone is the start-up sort's; the flood's own follow.
    if (sorts.size() < 120) {
        std::fprintf(stderr, "bench_flood: only %zu sorts were heard\n", sorts.size() + 1);
        return 1;
    }
    sorts.erase(sorts.begin());
    const double first = mean(sorts, 0, 50), lastSorts = mean(sorts, sorts.size() - 50, 50);
    std::printf("%d clicks queued, %zu sorts heard: first 50 %.1f ms a sort, last 50 %.1f ms, "
                "ratio %.2f (target near 1)\n",
                Clicks, sorts.size() + 1, first, lastSorts, lastSorts / first);
    std::printf("resident memory before the flood %.1f MiB, after %.1f MiB, %+.1f MiB (target "
                "within 2 MiB)\n",
                before / 1024.0, after / 1024.0, (after - before) / 1024.0);
    program.process.stop();

    // Ended behind a queue of clicks: by the session, and from the window
    // manager's close button.
    auto endBehindClicks = [connection](const char *how, const auto &end) {
        Program running;
        if (!running.start(connection) || !queueClicks(running.window, 100)) {
            std::fprintf(stderr, "bench_flood: the program did not start\n");
            return false;
        }
        const auto start = Clock::now();
        end(running);
        const int code = running.process.waitForExit(60000);
        const double ended =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::printf("%s with 100 clicks queued: ended after %.0f ms with status %d (target within "
                    "one sort)\n",
                    how, ended, code);
        return true;
    };
    if (!endBehindClicks(
            "SIGTERM", [](Program &p) { ::kill(static_cast<pid_t>(p.process.pid()), SIGTERM); }) ||
        !endBehindClicks("Close request", [connection](Program &p) {
            testservers::requestClose(connection, p.window);
        }))
        return 1;
    xcb_disconnect(connection);
    return 0;
}
