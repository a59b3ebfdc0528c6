// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Legibility on any background: ratios published with the feature's
// description, the nearest legible constants, and every ordered pair of
// constants against WCAG 2.x's relative luminance worked here from its
// definition.
#include "catalog/contrast.h"
#include "catalog/legibility.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace catalog;

namespace {

// Compares the library's legibility functions with a second reckoning of the contrast ratio, so
// that an error in the library's own luminance can't hide itself. wcagLuminance feeds wcagRatio,
// which then judges the results of LegibleEntries, NearestLegible and ContrastPairs;
// ContrastRatio, the level names and their thresholds are held to literal values instead. Tests
// that need colours build their own catalogue and address it by entry number, with entryNamed
// turning an identifier into that number.
int entryNamed(const ColorCatalog &colors, const std::string &identifier)
{
    for (int entry = 1; entry <= colors.Count(); ++entry)
        if (colors.Identifier(entry).str() == identifier)
            return entry;
    // Entries count from 1, so 0 can stand for not found.
    return 0;
}

// WCAG 2.x: relative luminance of sRGB, the 0.03928 of its text being the
// same as IEC's 0.04045 for 8-bit values.
double wcagLuminance(const Rgb &c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        // No 8-bit code falls between the two limits: 10 / 255 is 0.03922 and takes the straight
        // branch, 11 / 255 is 0.04314 and takes the power.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double wcagRatio(const Rgb &a, const Rgb &b)
{
    const double x = wcagLuminance(a), y = wcagLuminance(b);
    // Taking max over min makes the ratio at least 1 and the same both ways round. The 0.05 keeps
    // the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct OnCase
{
    const char *name;
    const char *foreground, *background;
    const char *ratio; // to two decimals
};

class OnBackgroundTest : public testing::TestWithParam<OnCase>
{
};

TEST_P(OnBackgroundTest, GivesThePublishedRatio)
{
    const ColorCatalog colors = builtInCatalog();
    // The rows mix identifiers such as clCrimson with plain white and black, so both forms must be
    // read.
    const Rgb fg = ReadColorText(GetParam().foreground, colors);
    const Rgb bg = ReadColorText(GetParam().background, colors);
    char text[16];
    // Compared as text so that the rounding to two decimals is part of the check: 4.98997 must
    // come out as 4.99.
    std::snprintf(text, sizeof text, "%.2f", ContrastRatio(fg, bg));
    EXPECT_STREQ(text, GetParam().ratio);
}

INSTANTIATE_TEST_SUITE_P(Published, OnBackgroundTest,
                         testing::Values(OnCase{"crimsonOnWhite", "clCrimson", "white", "4.99"},
                                         OnCase{"crimsonOnBlack", "clCrimson", "black", "4.21"},
                                         OnCase{"crimsonOnNavy", "clCrimson", "clNavy", "3.21"},
                                         OnCase{"coralOnWhite", "clCoral", "white", "2.50"},
                                         OnCase{"siennaOnWhite", "clSienna", "white", "5.62"}),
                         [](const testing::TestParamInfo<OnCase> &info) {
                             return std::string(info.param.name);
                         });

struct LevelCase
{
    const char *name;
    const char *text;
    LegibleLevel level;
    double ratio;
};

class LevelTest : public testing::TestWithParam<LevelCase>
{
};

TEST_P(LevelTest, NamesAndThresholds)
{
    EXPECT_EQ(LegibleLevelNamed(GetParam().text), GetParam().level);
    // Exact comparison works because 3, 4.5 and 7 have exact binary forms.
    EXPECT_EQ(LeastRatio(GetParam().level), GetParam().ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Wcag, LevelTest,
    testing::Values(LevelCase{"aa", "AA", LegibleLevel::AA, 4.5},
                    LevelCase{"aaLarge", "AA-large", LegibleLevel::AALarge, 3},
                    LevelCase{"aaLargeLowerCase", "aa-large", LegibleLevel::AALarge, 3},
                    LevelCase{"aaa", "AAA", LegibleLevel::AAA, 7}),
    [](const testing::TestParamInfo<LevelCase> &info) { return std::string(info.param.name); });

TEST(Legibility, UnknownLevelIsNone)
{
    // A begins each level name, so this also rules out matching by prefix.
    EXPECT_FALSE(LegibleLevelNamed("A").has_value());
    EXPECT_FALSE(LegibleLevelNamed("").has_value());
}

TEST(Legibility, ThirtyFourConstantsAreLegibleOnWhiteAtAA)
{
    const ColorCatalog colors = builtInCatalog();
    std::vector<int> all;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        all.push_back(entry);
    const std::vector<int> legible =
        LegibleEntries(colors, all, White, LeastRatio(LegibleLevel::AA));
    EXPECT_EQ(legible.size(), 34u);
    for (int entry : legible)
        EXPECT_GE(wcagRatio(RgbOf(colors, entry), White), 4.5);
    EXPECT_TRUE(std::is_sorted(legible.begin(), legible.end()));
}

TEST(Legibility, NearestLegibleToCoralOnWhiteIsSienna)
{
    const ColorCatalog colors = builtInCatalog();
    const NearestColors nearest(colors);
    // clCoral reaches only 2.50 on white, so it can't be its own nearest match.
    const std::vector<LegibleMatch> found =
        NearestLegible(colors, nearest, RgbOf(colors, entryNamed(colors, "clCoral")), White,
                       LeastRatio(LegibleLevel::AA), 3);
    // Stops here on a short result, since the lines below index three matches.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(colors.Identifier(found[0].entry).str(), "clSienna");
    EXPECT_NEAR(found[0].deltaE, 22.90, 0.005);
    EXPECT_NEAR(found[0].ratio, 5.62, 0.005);
    for (const LegibleMatch &m : found)
        EXPECT_GE(wcagRatio(RgbOf(colors, m.entry), White), 4.5);
    EXPECT_LE(found[0].deltaE, found[1].deltaE);
    EXPECT_LE(found[1].deltaE, found[2].deltaE);
}

struct PairCase
{
    const char *name;
    double ratio;
};

class PairsTest : public testing::TestWithParam<PairCase>
{
};

TEST_P(PairsTest, AreEveryOrderedPairReachingTheRatioHighestFirst)
{
    const ColorCatalog colors = builtInCatalog();
    const std::vector<ContrastPair> pairs = ContrastPairs(colors, GetParam().ratio);
    std::set<std::pair<int, int>> expected;
    // An entry on itself is left out, but two entries of one colour count: their ratio is exactly
    // 1 and passes the threshold of 1.
    for (int f = 1; f <= colors.Count(); ++f)
        for (int b = 1; b <= colors.Count(); ++b)
            if (f != b && wcagRatio(RgbOf(colors, f), RgbOf(colors, b)) >= GetParam().ratio)
                expected.insert({f, b});
    // A set ignores a repeated pair, hence the comparison of sizes further down.
    std::set<std::pair<int, int>> got;
    for (const ContrastPair &p : pairs) {
        got.insert({p.foreground, p.background});
        EXPECT_NEAR(p.ratio, wcagRatio(RgbOf(colors, p.foreground), RgbOf(colors, p.background)),
                    1e-9);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.size(), pairs.size()) << "a pair given twice";
    for (std::size_t i = 1; i < pairs.size(); ++i)
        EXPECT_GE(pairs[i - 1].ratio, pairs[i].ratio);
}

// The highest possible ratio is 21, so 21.5 expects an empty list, while 1 expects each ordered
// pair.
INSTANTIATE_TEST_SUITE_P(Thresholds, PairsTest,
                         testing::Values(PairCase{"every", 1}, PairCase{"aaLarge", 3},
                                         PairCase{"aa", 4.5}, PairCase{"aaa", 7},
                                         PairCase{"most", 20}, PairCase{"none", 21.5}),
                         [](const testing::TestParamInfo<PairCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(Pairs, AllOrderedPairsOfTheCatalogue)
{
    const ColorCatalog colors = builtInCatalog();
    const std::vector<ContrastPair> pairs = ContrastPairs(colors, 1);
    EXPECT_EQ(pairs.size(), 140u * 139u);
    // Black on white and white on black, 21:1, in identifier order.
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(colors.Identifier(pairs[0].foreground).str(), "clBlack");
    EXPECT_EQ(colors.Identifier(pairs[0].background).str(), "clWhite");
    EXPECT_EQ(colors.Identifier(pairs[1].foreground).str(), "clWhite");
    EXPECT_NEAR(pairs[0].ratio, 21, 1e-9);
    // Equal ratios (clAqua and clCyan are one colour, and each pair is
    // there both ways round) by foreground, then background identifier.
    int ties = 0;
    // Ties are exact equality of doubles; ratios that differ in the last bit are ordered by value.
    for (std::size_t i = 1; i < pairs.size(); ++i)
        if (pairs[i - 1].ratio == pairs[i].ratio) {
            ++ties;
            const auto key = [&](const ContrastPair &p) {
                return std::pair(colors.Identifier(p.foreground).str(),
                                 colors.Identifier(p.background).str());
            };
            EXPECT_LT(key(pairs[i - 1]), key(pairs[i]));
        }
    // Each pair and its reverse have equal ratios, so a run of equal ratios holds at least two
    // pairs. A run of k gives k - 1 ties, so 19460 pairs in at most 9730 runs give at least 9730.
    EXPECT_GE(ties, 19460 / 2);
}

} // namespace
