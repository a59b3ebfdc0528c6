// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

#include <vector>

namespace testservers {

struct Tone
{
    double startMs;
    double durationMs;
    double frequencyHz;
};

// The tones in a recording: runs of sound separated by at least 5 ms of
// silence, each with its length and its frequency from zero crossings.
std::vector<Tone> findTones(const std::vector<qint16> &samples, int sampleRate);

} // namespace testservers
