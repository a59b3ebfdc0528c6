// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Which constants are legible on a background, by WCAG 2.x contrast: the
// ones that pass a level, the nearest ones to a colour that pass, and
// every ordered pair of constants (text on background) that reaches a
// ratio, as seen with normal vision or a simulated deficiency. Levels and
// thresholds are taken on the unrounded ratio.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"

#include <optional>
#include <string_view>
#include <vector>

namespace catalog {

enum class LegibleLevel
{
    AA,      // 4.5
    AALarge, // 3
    AAA      // 7
};

double LeastRatio(LegibleLevel level);
// "AA", "AA-large", "AAA".
std::string_view LegibleLevelName(LegibleLevel level);
// The names above, case ignored; nothing for any other text.
std::optional<LegibleLevel> LegibleLevelNamed(std::string_view name);

// Whether text in foreground on background reaches the ratio.
bool ReachesContrast(const Rgb &foreground, const Rgb &background, double ratio);

// The entries, in the order given, whose contrast on background reaches
// the ratio.
std::vector<int> LegibleEntries(const ColorCatalog &colors, const std::vector<int> &entries,
                                const Rgb &background, double ratio);

struct LegibleMatch
{
    int entry;
    double deltaE; // CIEDE2000 from the colour
    double ratio;  // on the background
};

// The count constants nearest to color by CIEDE2000 whose contrast on
// background reaches the ratio, nearest first (ties as NearestColors).
std::vector<LegibleMatch> NearestLegible(const ColorCatalog &colors, const NearestColors &nearest,
                                         const Rgb &color, const Rgb &background, double ratio,
                                         int count);

struct ContrastPair
{
    int foreground, background; // entries, never the same one
    double ratio;               // of the colours as seen
};

// Every ordered pair of different entries whose contrast, as the vision
// sees the two colours (normal vision without one), reaches the ratio;
// highest ratio first, equal ratios by foreground identifier, then by
// background identifier (byte by byte).
std::vector<ContrastPair> ContrastPairs(const ColorCatalog &colors, double ratio,
                                        std::optional<Vision> vision = std::nullopt,
                                        int tenths = 10);

} // namespace catalog
