// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "contrast.h"

#include "srgb.h"

#include <algorithm>

namespace catalog {

// Grades a colour pair in stages, from two luminances to their ratio, then to a threshold and its
// name, keeping no state between calls.
double RelativeLuminance(const Rgb &color)
{
    // The weights add up to 1, so a grey's luminance equals its single linear component.
    return 0.2126 * LinearFromSrgb(color.red) + 0.7152 * LinearFromSrgb(color.green) +
           0.0722 * LinearFromSrgb(color.blue);
}

double ContrastRatio(const Rgb &first, const Rgb &second)
{
    return ContrastOfLuminances(RelativeLuminance(first), RelativeLuminance(second));
}

double ContrastOfLuminances(double first, double second)
{
    // Luminances 0.18 and 0 give 0.23 / 0.05 = 4.6 in either order; the added 0.05 also keeps
    // black from dividing by zero.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

ContrastGrade GradeOf(double ratio)
{
    // Strictest first, because a ratio of 7 would pass the lower limits too.
    if (ratio >= 7)
        return ContrastGrade::AAA;
    if (ratio >= 4.5)
        return ContrastGrade::AA;
    if (ratio >= 3)
        return ContrastGrade::AALarge;
    return ContrastGrade::Fail;
}

std::string_view GradeName(ContrastGrade grade)
{
    switch (grade) {
    case ContrastGrade::AAA:
        return "AAA";
    case ContrastGrade::AA:
        return "AA";
    case ContrastGrade::AALarge:
        return "AA-large";
    case ContrastGrade::Fail:
        break;
    }
    // Also reached by a value outside the enumerators.
    return "fail";
}

} // namespace catalog
