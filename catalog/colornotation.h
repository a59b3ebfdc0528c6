// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A colour in the notations of CSS Color Module Level 4, as text to be
// pasted into a style sheet: hsl(348 83.3% 47.1%), hwb(348 7.8% 13.7%),
// oklch(0.5712 0.2219 20.09) and lab(47.88 71.28 35.48) for clCrimson.
// Percentages to one decimal, OKLCH lightness and chroma to four places,
// Lab to two, hues to two; trailing zeros dropped, as CSS serialises, and
// never a "-0". A hue that is powerless (a grey) is 0.
#pragma once

#include "catalog/colortext.h"

#include <string>

namespace catalog {

// The value to places decimals, with a point whatever the locale.
std::string FixedText(double value, int places);
// The value to at most places decimals, without trailing zeros; a value
// that rounds to zero is "0", never "-0".
std::string DecimalText(double value, int places);

// The components as the texts give them, rounded the same way: hue,
// saturation, lightness (percent); L, C, H of OKLCH; hue, whiteness,
// blackness (percent); L, a, b of CSS Lab (D50).
struct Notations
{
    std::string hslHue, hslSaturation, hslLightness;
    std::string hwbHue, hwbWhiteness, hwbBlackness;
    std::string oklchLightness, oklchChroma, oklchHue;
    std::string labLightness, labA, labB;
};
Notations NotationsOf(const Rgb &color);

std::string HslText(const Rgb &color);
std::string HwbText(const Rgb &color);
std::string OklchText(const Rgb &color);
std::string LabText(const Rgb &color);
// The same from notations worked out once, for a caller that wants several.
std::string HslText(const Notations &n);
std::string HwbText(const Notations &n);
std::string OklchText(const Notations &n);
std::string LabText(const Notations &n);

// The other notations of the same colour, rounded as those above: rgb(220
// 20 60), lch(47.88 79.62 26.46) (CSS LCH, D50) and oklab(0.5712 0.2084
// 0.0762) for clCrimson.
std::string RgbText(const Rgb &color);
std::string LchText(const Rgb &color);
std::string OklabText(const Rgb &color);

// The colour as the component library's TColor holds it, red in the lowest
// byte: $003C14DC for clCrimson, so that TColor($003C14DC) gives it.
std::string TColorText(const Rgb &color);

} // namespace catalog
