// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/tones.h"

#include <cmath>
#include <cstdlib>

namespace testservers {

// Walks the samples once, skipping quiet ones, taking a run from its first loud sample to its
// last, and measuring each run's start, length and frequency before it looks for the next.
std::vector<Tone> findTones(const std::vector<qint16> &samples, int sampleRate)
{
    constexpr int threshold = 1000; // well above the null sink's silence
    // At 44100 Hz this is 220 samples. The quiet moments around a wave's zero crossings are
    // shorter in an audible tone, so they do not split it.
    const std::size_t gap = static_cast<std::size_t>(sampleRate) * 5 / 1000;
    std::vector<Tone> tones;
    std::size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && std::abs(samples[i]) <= threshold)
            ++i;
        if (i == samples.size())
            break;
        const std::size_t first = i;
        std::size_t last = i;
        while (i < samples.size() && i - last <= gap) {
            if (std::abs(samples[i]) > threshold)
                last = i;
            ++i;
        }
        // Frequency from the rising zero crossings inside the run.
        std::vector<double> rises;
        // A straight line between the two samples places the crossing: -300 at 10 and 100 at 11
        // give 10 + 300/400 = 10.75.
        for (std::size_t k = first + 1; k <= last; ++k)
            if (samples[k - 1] < 0 && samples[k] >= 0)
                rises.push_back(static_cast<double>(k - 1) + static_cast<double>(-samples[k - 1]) /
                                                                 (samples[k] - samples[k - 1]));
        double frequency = 0;
        // N crossings span N - 1 periods: 45 of them over 4410 samples at 44100 Hz give 44 * 44100
        // / 4410 = 440 Hz. With fewer than two the frequency stays 0.
        if (rises.size() >= 2)
            frequency = (rises.size() - 1) * sampleRate / (rises.back() - rises.front());
        // Both ends belong to the run, hence the + 1: a single loud sample lasts one sample, not
        // none.
        tones.push_back(
            {1000.0 * first / sampleRate, 1000.0 * (last - first + 1) / sampleRate, frequency});
    }
    return tones;
}

} // namespace testservers
