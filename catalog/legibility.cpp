// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "legibility.h"

#include "colortext.h"
#include "contrast.h"

#include <algorithm>

namespace catalog {

double LeastRatio(LegibleLevel level)
{
    switch (level) {
    case LegibleLevel::AA:
        return 4.5;
    case LegibleLevel::AALarge:
        return 3;
    case LegibleLevel::AAA:
        break;
    }
    return 7;
}

std::string_view LegibleLevelName(LegibleLevel level)
{
    switch (level) {
    case LegibleLevel::AA:
        return "AA";
    case LegibleLevel::AALarge:
        return "AA-large";
    case LegibleLevel::AAA:
        break;
    }
    return "AAA";
}

std::optional<LegibleLevel> LegibleLevelNamed(std::string_view name)
{
    const std::string folded = FoldCase(name);
    for (LegibleLevel level : {LegibleLevel::AA, LegibleLevel::AALarge, LegibleLevel::AAA})
        if (FoldCase(LegibleLevelName(level)) == folded)
            return level;
    return std::nullopt;
}

bool ReachesContrast(const Rgb &foreground, const Rgb &background, double ratio)
{
    return ContrastRatio(foreground, background) >= ratio;
}

std::vector<int> LegibleEntries(const ColorCatalog &colors, const std::vector<int> &entries,
                                const Rgb &background, double ratio)
{
    std::vector<int> legible;
    for (int entry : entries)
        if (ReachesContrast(RgbOf(colors, entry), background, ratio))
            legible.push_back(entry);
    return legible;
}

std::vector<LegibleMatch> NearestLegible(const ColorCatalog &colors, const NearestColors &nearest,
                                         const Rgb &color, const Rgb &background, double ratio,
                                         int count)
{
    std::vector<LegibleMatch> found;
    for (const Match &m : nearest.Nearest(color, colors.Count())) {
        if (static_cast<int>(found.size()) >= count)
            break;
        const double r = ContrastRatio(RgbOf(colors, m.entry), background);
        if (r >= ratio)
            found.push_back({m.entry, m.deltaE, r});
    }
    return found;
}

std::vector<ContrastPair> ContrastPairs(const ColorCatalog &colors, double ratio,
                                        std::optional<Vision> vision, int tenths)
{
    // Each colour simulated and its luminance worked out once: the pairs
    // are then a multiplication each.
    const int n = colors.Count();
    std::vector<double> luminance(static_cast<std::size_t>(n));
    for (int entry = 1; entry <= n; ++entry) {
        Rgb seen = RgbOf(colors, entry);
        if (vision)
            seen = Simulate(seen, *vision, tenths);
        luminance[static_cast<std::size_t>(entry - 1)] = RelativeLuminance(seen);
    }
    std::vector<ContrastPair> pairs;
    for (int f = 1; f <= n; ++f)
        for (int b = 1; b <= n; ++b) {
            if (f == b)
                continue;
            const double lf = luminance[static_cast<std::size_t>(f - 1)],
                         lb = luminance[static_cast<std::size_t>(b - 1)];
            const double r = (std::max(lf, lb) + 0.05) / (std::min(lf, lb) + 0.05);
            if (r >= ratio)
                pairs.push_back({f, b, r});
        }
    std::sort(pairs.begin(), pairs.end(), [&](const ContrastPair &x, const ContrastPair &y) {
        if (x.ratio != y.ratio)
            return x.ratio > y.ratio;
        if (colors.Identifier(x.foreground) != colors.Identifier(y.foreground))
            return colors.Identifier(x.foreground) < colors.Identifier(y.foreground);
        if (colors.Identifier(x.background) != colors.Identifier(y.background))
            return colors.Identifier(x.background) < colors.Identifier(y.background);
        return std::pair(x.foreground, x.background) < std::pair(y.foreground, y.background);
    });
    return pairs;
}

} // namespace catalog
