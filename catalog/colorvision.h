// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// How a colour looks to people with a colour-vision deficiency, by the
// model of Machado, Oliveira and Fernandes (2009): a 3 x 3 matrix for each
// type and severity, applied to linear sRGB (decoded by IEC 61966-2-1,
// multiplied, each component clamped to 0 to 1, encoded and rounded to 8
// bits), not to the encoded values. Achromatopsia shows each colour as
// the grey of its relative luminance (WCAG's linear Y, encoded back to
// sRGB), so its contrast on anything is unchanged. And the constants a
// simulated eye can no longer tell apart.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"

#include <optional>
#include <string_view>
#include <vector>

namespace catalog {

enum class Vision
{
    Protan,
    Deutan,
    Tritan,
    Achromat
};

// "protan", "deutan", "tritan", "achromat"; nothing for any other text.
std::optional<Vision> VisionNamed(std::string_view name);
std::string_view VisionName(Vision vision);

// Severity 0.0 to 1.0 in steps of 0.1, as tenths: 0 to 10. For
// achromatopsia below full severity, the linear colour moves that far
// towards its grey.
Rgb Simulate(const Rgb &color, Vision vision, int tenths = 10);

struct ConfusablePair
{
    int first, second; // entries, the first earlier by identifier
    double deltaE;     // between the true colours
    double simulatedDeltaE;
};

// Pairs whose simulated colours lie less than 2.0 apart by CIEDE2000
// although their true colours are at least 10.0 apart; each pair once,
// in identifier order of the first, then of the second.
std::vector<ConfusablePair> ConfusablePairs(const ColorCatalog &colors, Vision vision,
                                            int tenths = 10);

} // namespace catalog
