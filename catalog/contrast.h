// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Whether text in one colour is legible on another, by WCAG 2.x: the
// relative luminance of linearised sRGB, the ratio (L1 + 0.05) /
// (L2 + 0.05) of the lighter over the darker, and its grade. Grades are
// taken on the unrounded ratio, so 4.499 is no AA.
#pragma once

#include "catalog/colortext.h"

#include <string_view>

namespace catalog {

enum class ContrastGrade
{
    AAA,     // 7 and above
    AA,      // 4.5 and above
    AALarge, // 3 and above: large text only
    Fail
};

double RelativeLuminance(const Rgb &color);
// 1 to 21, whichever is the lighter.
double ContrastRatio(const Rgb &first, const Rgb &second);
// The same from the two relative luminances, for a caller that has them.
double ContrastOfLuminances(double first, double second);
ContrastGrade GradeOf(double ratio);
// "AAA", "AA", "AA-large", "fail".
std::string_view GradeName(ContrastGrade grade);

inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Black{0, 0, 0};

} // namespace catalog
