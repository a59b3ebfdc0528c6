// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Start-up and memory of the program as a user starts it, on an X server
// with a window manager and a sound server, against a minimal Qt Widgets
// window measured the same way in the same run.
#include "testservers/servers.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The private memory the process has touched (RssAnon): its own heap and
// stacks, not the shared libraries' pages that every Qt program maps.
long anonymousKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toLong();
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Run
{
    double mappedMs = -1;
    double rowsMs = -1;
    long residentKiB = -1;
    long anonymousKiB = -1;
};

// Polls closely from the moment of the fork: mapped once the window
// manager shows the window; rows painted once the first swatch has its
// colour (clAliceblue, the first row in identifier order).
Run measure(xcb_connection_t *connection, const QByteArray &program, const QByteArray &title,
            bool waitForRows)
{
    Run run;
    testservers::Process process;
    const auto start = Clock::now();
    if (!process.start(QString::fromLocal8Bit(program), {},
                       {QStringLiteral("QT_QPA_PLATFORM=xcb")}))
        return run;
    // Told by the X server, not polled: the window manager maps a frame
    // on the root window once the program's window is shown.
    xcb_window_t window = 0;
    while (msSince(start) < 10000 && !window) {
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
            window = testservers::findMappedWindow(connection, title);
        free(event);
    }
    run.mappedMs = msSince(start);
    if (waitForRows) {
        const QPoint swatch(20 + 1 + 255, 54 + 1 + 32);
        while (msSince(start) < 10000) {
            // One pixel at a time: a whole window would take the X server
            // milliseconds to copy, and blur the moment of drawing.
            const QImage shot =
                testservers::grabWindow(connection, window, QRect(swatch, QSize(1, 1)));
            if (!shot.isNull() && shot.pixelColor(0, 0) == QColor(240, 248, 255)) {
                run.rowsMs = msSince(start);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // settled, the tone played
    run.residentKiB = testservers::residentKiB(process.pid());
    run.anonymousKiB = anonymousKiB(process.pid());
    return run;
}

} // namespace

int main()
{
    testservers::XServer x;
    testservers::SoundServer sound;
    QString error;
    if (!x.start(1280, 1024, &error) || !x.startWindowManager(&error) || !sound.start(&error)) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(error));
        return 1;
    }
    xcb_connection_t *connection = xcb_connect(qPrintable(x.display()), nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "bench_startup: no connection to %s\n", qPrintable(x.display()));
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    constexpr int Runs = 15;
    std::vector<double> appMapped, appRows, appRss, appAnon, refMapped, refRss, refAnon;
    for (int i = 0; i < Runs + 1; ++i) { // the first pair warms the caches
        const Run app = measure(connection, COLORPALETTE_PATH, "Morvane", true);
        const Run ref = measure(connection, MINIMAL_WINDOW_PATH, "Minimal window", false);
        if (app.rowsMs < 0 || ref.mappedMs < 0) {
            std::fprintf(stderr, "bench_startup: a window did not come up\n");
            return 1;
        }
        if (i == 0)
            continue;
        appMapped.push_back(app.mappedMs);
        appRows.push_back(app.rowsMs - app.mappedMs);
        appRss.push_back(app.residentKiB / 1024.0);
        appAnon.push_back(app.anonymousKiB / 1024.0);
        refMapped.push_back(ref.mappedMs);
        refRss.push_back(ref.residentKiB / 1024.0);
        refAnon.push_back(ref.anonymousKiB / 1024.0);
    }
    xcb_disconnect(connection);

    const double mapped = median(appMapped), reference = median(refMapped);
    const double rows = median(appRows);
    const double rss = median(appRss), refRssMedian = median(refRss);
    // Mapped no later than a minimal Qt window measured beside it.
    constexpr double MappedTarget = 1.0;
    std::printf("start to window mapped: %.1f ms, minimal Qt window %.1f ms, ratio %.2f (target at "
                "most %.2f)%s\n",
                mapped, reference, mapped / reference, MappedTarget,
                mapped / reference > MappedTarget ? " OVER" : "");
    // The budget: the window's 200 ms timer and one 60 Hz frame for the rows.
    constexpr double RowsBudget = 200 + 1000.0 / 60;
    std::printf("mapped to first rows painted: %.1f ms, the timer plus one 60 Hz frame %.1f ms, "
                "ratio %.2f (target at most 1.00)\n",
                rows, RowsBudget, rows / RowsBudget);
    std::printf(
        "resident memory after the first sort: %.1f MiB, minimal Qt window %.1f MiB, ratio %.2f "
        "(target at most 1.35)\n",
        rss, refRssMedian, rss / refRssMedian);
    const double anon = median(appAnon), refAnonMedian = median(refAnon);
    std::printf("private (anonymous) memory after the first sort: %.2f MiB, minimal Qt window "
                "%.2f MiB, ratio %.2f (target at most 2.00)\n",
                anon, refAnonMedian, anon / refAnonMedian);
    std::printf("(medians of %d runs each)\n", Runs);
    return 0;
}
