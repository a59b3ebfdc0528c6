// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "srgb.h"

#include <algorithm>
#include <cmath>

namespace catalog {

// Converts single components between 8-bit sRGB and linear light, each way with a straight piece
// near black and a power curve above it.
double LinearFromSrgb(int component)
{
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int SrgbFromLinear(double linear)
{
    const double l = std::clamp(linear, 0.0, 1.0);
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    // Rounded, since a plain cast would cut 254.9 down to 254.
    return static_cast<int>(std::lround(c * 255));
}

} // namespace catalog
