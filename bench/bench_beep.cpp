// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// How long each tone call blocks, against the tone's own length, on a
// PulseAudio null sink whose monitor is being recorded. The first call
// comes 200 ms after the connection was started, as the start-up sort's
// tone does.
#include "platform/beep.h"
#include "testservers/servers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times only how long the caller is held; whether a tone sounded is judged from the recording. The
// steady clock keeps a change of system time out of the figure.
double timedBeep(int hz, int ms)
{
    const auto start = Clock::now();
    platform::Beep(hz, ms);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    testservers::SoundServer sound;
    QString error;
    // Recording has to run before the first call, since every tone is counted later.
    if (!sound.start(&error) || !sound.startRecording(&error)) {
        std::fprintf(stderr, "bench_beep: %s\n", qPrintable(error));
        return 1;
    }
    platform::PrepareBeep();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    struct Kind
    {
        const char *name;
        int hz, ms;
        std::vector<double> calls;
    };
    Kind kinds[] = {{"sort tone", 100, 50, {}}, {"copy tone", 200, 20, {}}};
    constexpr int Calls = 25;
    // The kinds take turns, so only the first sort tone meets the freshly started connection; the
    // first copy tone comes after it.
    for (int i = 0; i < Calls; ++i) {
        for (Kind &k : kinds) {
            k.calls.push_back(timedBeep(k.hz, k.ms));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    }
    const auto tones =
        testservers::findTones(sound.stopRecording(), testservers::SoundServer::SampleRate);
    // 25 rounds of two kinds make 50 tones; one missing or extra fails the run, though the figures
    // are still printed.
    bool ok = tones.size() == 2 * Calls;
    for (Kind &k : kinds) {
        const double first = k.calls.front();
        // Sorted as a copy, because calls must stay in call order for front() to be the first
        // call. Of 25 values, index 12 is the middle one.
        std::vector<double> sorted = k.calls;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2], worst = sorted.back();
        // A single slow call fails the run: over 60 ms for the sort tone, over 30 ms for the copy
        // tone.
        ok = ok && worst <= k.ms + 10;
        std::printf("%s %d Hz %d ms: first call %.2f ms, median %.2f ms, longest %.2f ms "
                    "(limit %d ms; median / length %.2f)\n",
                    k.name, k.hz, k.ms, first, median, worst, k.ms + 10, median / k.ms);
    }
    std::printf("tones recorded: %zu of %d\n", tones.size(), 2 * Calls);

    // Faults: the server killed, then another started in its place.
    sound.stop();
    std::vector<double> withoutServer;
    for (int i = 0; i < 20; ++i) {
        withoutServer.push_back(timedBeep(100, 50));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // PrepareBeep is not called again, so the Beep calls have to cope with the new server by
    // themselves.
    testservers::SoundServer replacement;
    if (!replacement.start(&error)) {
        std::fprintf(stderr, "bench_beep: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> whileReconnecting;
    // 40 × (20 + 30) ms makes the two seconds, counting on each call to block for its tone's
    // length.
    for (int i = 0; i < 40; ++i) { // two seconds: past the reconnect interval
        whileReconnecting.push_back(timedBeep(200, 20));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    const double worstAbsent = *std::max_element(withoutServer.begin(), withoutServer.end());
    const double worstBack = *std::max_element(whileReconnecting.begin(), whileReconnecting.end());
    // The recording has ended by now, so these phases are judged by blocking time alone, with the
    // same 10 ms allowance.
    ok = ok && worstAbsent <= 60 && worstBack <= 30;
    std::printf("server killed: longest of 20 calls %.2f ms (limit 60 ms); "
                "server back: longest of 40 calls %.2f ms (limit 30 ms), last call %.2f ms\n",
                worstAbsent, worstBack, whileReconnecting.back());
    return ok ? 0 : 1;
}
