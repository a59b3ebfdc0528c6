// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The sRGB transfer function of IEC 61966-2-1, both ways: an 8-bit
// component to its linear light, and linear light back to the nearest
// 8-bit component.
#pragma once

namespace catalog {

double LinearFromSrgb(int component);
// Clamped to 0 to 1 first.
int SrgbFromLinear(double linear);

} // namespace catalog
