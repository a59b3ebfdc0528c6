// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What every test of the window and its features starts from: the tones
// asked for, recorded in-process, and a window shown until the start-up
// sort's rows are there.
#pragma once

#include "mainunit.h"
#include "platform/beep.h"
#include "storedcontrols.h"

#include <QTest>

#include <utility>
#include <vector>

namespace fixture {

using Tone = std::pair<int, int>; // frequency in Hz, duration in ms
inline const Tone SortTone{100, 50};
inline const Tone CopyTone{200, 20};

// The tones since the last clear, once recordTones has been called.
inline std::vector<Tone> &tones()
{
    static std::vector<Tone> heard;
    return heard;
}

inline void recordTones()
{
    platform::SetBeepListener(
        [](int frequency, int duration) { tones().emplace_back(frequency, duration); });
}

// Shows form and waits until its 140 rows are made; with activate, until
// it is the active window too. The tones so far are forgotten.
inline bool started(TForm1 &form, bool activate = false)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    if (!QTest::qWaitFor([&] { return form.rows().count() == 140; }, 3000))
        return false;
    if (activate) {
        form.activateWindow();
        if (!QTest::qWaitFor([&] { return form.isActiveWindow(); }))
            return false;
    }
    tones().clear();
    return true;
}

} // namespace fixture
