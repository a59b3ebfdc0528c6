// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "legibility.h"

#include "colortext.h"
#include "contrast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace catalog {

// Answers which catalogue colours can be read on which background, from a plain threshold test up
// to a sorted list of pairs. LeastRatio turns a level into the number that the contrast functions
// take as their ratio. LegibleEntries filters a given list through ReachesContrast, NearestLegible
// walks a distance ranking until it has enough, and ContrastPairs works on luminances computed
// beforehand, of simulated colours if asked. Entry numbers start at 1, so a vector with one
// element per entry is indexed by entry - 1.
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
    // Both sides are folded, so "aa-LARGE" finds AALarge. The spellings come from
    // LegibleLevelName, which keeps the two directions in step.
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
    // The whole catalogue is ranked, not just count entries, because any number of the nearest
    // ones may fail the ratio.
    for (const Match &m : nearest.Nearest(color, colors.Count())) {
        // Tested before adding, so a count of 0 or less gives an empty list. Fewer than count come
        // back when too few pass.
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
    // Identifier order worked out once, as a rank per entry, so that the
    // sort compares numbers only.
    std::vector<int> byIdentifier(static_cast<std::size_t>(n));
    for (int entry = 1; entry <= n; ++entry)
        byIdentifier[static_cast<std::size_t>(entry - 1)] = entry;
    std::stable_sort(byIdentifier.begin(), byIdentifier.end(),
                     [&](int a, int b) { return colors.Identifier(a) < colors.Identifier(b); });
    // Each luminance plus the flare WCAG adds, in identifier order: the
    // sum is the same whether taken before or after choosing the lighter,
    // so each pair is a comparison and a division.
    std::vector<double> lit(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        lit[static_cast<std::size_t>(i)] =
            luminance[static_cast<std::size_t>(byIdentifier[static_cast<std::size_t>(i)] - 1)] +
            0.05;
    struct Keyed
    {
        double ratio;
        int foregroundRank, backgroundRank;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f) {
        const double lf = lit[static_cast<std::size_t>(f)];
        for (int b = 0; b < n; ++b) {
            const double lb = lit[static_cast<std::size_t>(b)];
            const double r = std::max(lf, lb) / std::min(lf, lb);
            if (r >= ratio && f != b)
                keyed.push_back({r, f, b});
        }
    }
    // Highest ratio first by a radix sort on the ratio's bits (for
    // positive doubles their order as integers), linear in the pairs where
    // a comparison sort is not; it is stable, so equal ratios keep the
    // identifier order they were made in.
    const auto key = [](const Keyed &k) { return ~std::bit_cast<std::uint64_t>(k.ratio); };
    constexpr int DigitBits = 11;
    constexpr std::uint64_t DigitMask = (1u << DigitBits) - 1;
    std::vector<Keyed> other(keyed.size());
    for (int shift = 0; shift < 64; shift += DigitBits) {
        std::array<std::size_t, (1u << DigitBits) + 1> start{};
        for (const Keyed &k : keyed)
            ++start[((key(k) >> shift) & DigitMask) + 1];
        for (std::size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const Keyed &k : keyed)
            other[start[(key(k) >> shift) & DigitMask]++] = k;
        keyed.swap(other);
    }
    std::vector<ContrastPair> pairs;
    pairs.reserve(keyed.size());
    for (const Keyed &k : keyed)
        pairs.push_back({byIdentifier[static_cast<std::size_t>(k.foregroundRank)],
                         byIdentifier[static_cast<std::size_t>(k.backgroundRank)], k.ratio});
    return pairs;
}

} // namespace catalog
