// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The colour spaces of CSS Color Module Level 4, with its conversion
// matrices and transfer functions: sRGB and Display P3, A98 RGB, ProPhoto
// RGB and Rec. 2020 (encoded and linear), CIE XYZ at D65 and at D50
// (Bradford adaptation between them), CIE Lab and LCH at D50, as CSS has
// them, OKLab and OKLCH, HSL and HWB. Components are doubles,
// sRGB 0 to 1 within its gamut and beyond it outside; nothing is rounded
// or clamped here except where named.
#pragma once

#include "catalog/colortext.h"

#include <array>

namespace catalog {

using Triple = std::array<double, 3>;

// The sRGB transfer function, extended to negative values by symmetry.
double LinearFromEncoded(double encoded);
double EncodedFromLinear(double linear);
Triple LinearFromEncoded(const Triple &encoded);
Triple EncodedFromLinear(const Triple &linear);

// Encoded sRGB from an 8-bit colour, 0 to 1.
Triple SrgbOf(const Rgb &color);
// Each component clamped to 0 to 1, then to the nearest of 0 to 255, a
// half step up.
Rgb RoundedSrgb(const Triple &srgb);

Triple XyzFromLinearSrgb(const Triple &linear); // D65
Triple LinearSrgbFromXyz(const Triple &xyz);
Triple XyzFromLinearDisplayP3(const Triple &linear); // D65
// The other RGB spaces of color(), from their encoded components; each
// transfer function is extended to negative values by symmetry.
Triple XyzFromA98Rgb(const Triple &encoded); // D65
Triple XyzD50FromProPhotoRgb(const Triple &encoded);
Triple XyzFromRec2020(const Triple &encoded); // D65
Triple XyzD50FromXyzD65(const Triple &xyz);
Triple XyzD65FromXyzD50(const Triple &xyz);
Triple LabFromXyzD50(const Triple &xyz);
Triple XyzD50FromLab(const Triple &lab);
Triple OklabFromXyz(const Triple &xyz); // D65
Triple XyzFromOklab(const Triple &oklab);

// L, a, b to L, C, H (degrees 0 to 360) and back.
Triple PolarFromRectangular(const Triple &lab);
Triple RectangularFromPolar(const Triple &lch);

// Encoded sRGB from hue (degrees), saturation and lightness (0 to 100).
Triple SrgbFromHsl(const Triple &hsl);
// Encoded sRGB from hue (degrees), whiteness and blackness (0 to 100).
Triple SrgbFromHwb(const Triple &hwb);
// Hue 0 to 360 (0 where there is none), saturation and lightness 0 to 100.
Triple HslFromSrgb(const Triple &srgb);
// Hue 0 to 360 (0 where there is none), whiteness and blackness 0 to 100.
Triple HwbFromSrgb(const Triple &srgb);

Triple OklabFromSrgb(const Triple &srgb);
Triple SrgbFromOklab(const Triple &oklab);
// CSS lab(): D50, from sRGB through XYZ at D65 and the Bradford adaptation.
Triple CssLabFromSrgb(const Triple &srgb);

// Whether the colour rounds to the same 8 bits with or without clipping:
// every component within half an 8-bit step of 0 to 1.
bool InSrgbGamut(const Triple &srgb);

struct GamutMapped
{
    Triple srgb;         // within 0 to 1
    bool mapped = false; // the colour lay outside sRGB
};

// CSS Color 4's gamut mapping to sRGB of a colour given in encoded sRGB
// (possibly beyond 0 to 1) and in OKLab, each as it was written or
// converted from the colour's own space (never one from the other, whose
// round trip would take a lightness of 1 just below it): lightness 1 and
// above is white, 0 and below black, before anything else; otherwise
// chroma is reduced in OKLCH, by bisection, until the clipped colour lies
// within deltaEOK 0.02 (the just-noticeable difference) of the reduced
// one. Mapped says whether the colour lay outside sRGB.
GamutMapped MapIntoSrgb(const Triple &srgb, const Triple &oklab);

} // namespace catalog
