// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Where a row's five controls stand, from the row's reference line, and
// where the fields of its value caption lie: the rows are built from
// these, and whatever finds a row or a field again reads them here.
#pragma once

#include <QRect>

namespace rowgeometry {

// Reference lines are this far apart, the first at one step.
inline constexpr int Pitch = 30;

// Each control's rectangle, its top counted from the reference line.
inline constexpr QRect Identifier{25, -5, 150, 25};
inline constexpr QRect Swatch{180, -10, 150, 25};
inline constexpr QRect OnWhite{360, -7, 26, 20};
inline constexpr QRect OnBlack{387, -7, 42, 20};
inline constexpr QRect Value{470, -5, 260, 25};

// The band the controls cover, from 10 pixels above the reference line to
// 20 below, so rows one pitch apart tile without a gap.
inline constexpr int BandTop = -10;
inline constexpr int BandHeight = 30;

// A control's place for the row whose reference line is y pixels below
// the top of the scroll box's client area.
constexpr QRect at(const QRect &control, int y)
{
    return control.translated(0, y);
}

// The fields of a value caption by the x of a double click on its label:
// the triple from 0 to TripleEnd, the value text to ValueTextEnd, the
// decimal number beyond.
inline constexpr int TripleEnd = 112;
inline constexpr int ValueTextEnd = 186;

} // namespace rowgeometry
