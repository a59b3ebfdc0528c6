// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// WCAG 2.x contrast: ratios of known colours, the grades at their edges,
// and the constants that reach AA on white.
#include "catalog/contrast.h"
#include "fixture.h"

#include <gtest/gtest.h>

using namespace catalog;

namespace {

// Pins ContrastRatio, GradeOf and GradeName to literal values, then applies the first two to the
// whole built-in catalogue. Two parameterised suites draw their rows from tables whose name field
// becomes the suffix of the test name. The closing test counts the catalogue's constants by their
// grade on white.
struct RatioCase
{
    const char *name;
    Rgb foreground, background;
    double ratio;
};

class RatioTest : public testing::TestWithParam<RatioCase>
{
};

TEST_P(RatioTest, MatchesTheKnownRatioEitherWayRound)
{
    const RatioCase &c = GetParam();
    EXPECT_NEAR(ContrastRatio(c.foreground, c.background), c.ratio, 1e-4);
    // The lighter colour has to be found inside ContrastRatio, so swapping foreground and
    // background must give the same number.
    EXPECT_DOUBLE_EQ(ContrastRatio(c.foreground, c.background),
                     ContrastRatio(c.background, c.foreground));
}

// For near_black, 10 / 255 / 12.92 is about 0.0030353, and (0.0030353 + 0.05) / 0.05 gives
// 1.06071.
INSTANTIATE_TEST_SUITE_P(
    Known, RatioTest,
    testing::Values(RatioCase{"black_on_white", Black, White, 21.0},
                    RatioCase{"same_colour", {120, 40, 200}, {120, 40, 200}, 1.0},
                    // The low branch of the transfer function: 10 / 255 < 0.04045.
                    RatioCase{"near_black", {10, 10, 10}, Black, 1.06071},
                    RatioCase{"crimson_on_white", {220, 20, 60}, White, 4.98997},
                    RatioCase{"crimson_on_black", {220, 20, 60}, Black, 4.20844},
                    RatioCase{"grey_767676_on_white", {0x76, 0x76, 0x76}, White, 4.54231}),
    [](const testing::TestParamInfo<RatioCase> &info) { return std::string(info.param.name); });

struct GradeCase
{
    const char *name;
    double ratio;
    ContrastGrade grade;
    const char *text;
};

class GradeTest : public testing::TestWithParam<GradeCase>
{
};

TEST_P(GradeTest, GradesTheUnroundedRatio)
{
    EXPECT_EQ(GradeOf(GetParam().ratio), GetParam().grade);
    EXPECT_EQ(GradeName(GetParam().grade), GetParam().text);
}

// Each threshold belongs to the better grade, and nothing is rounded first: 4.499 would print as
// 4.50 but is still AA-large.
INSTANTIATE_TEST_SUITE_P(
    Edges, GradeTest,
    testing::Values(GradeCase{"twentyone", 21, ContrastGrade::AAA, "AAA"},
                    GradeCase{"seven", 7, ContrastGrade::AAA, "AAA"},
                    GradeCase{"just_under_seven", 6.9999, ContrastGrade::AA, "AA"},
                    GradeCase{"four_and_a_half", 4.5, ContrastGrade::AA, "AA"},
                    GradeCase{"four_point_499", 4.499, ContrastGrade::AALarge, "AA-large"},
                    GradeCase{"three", 3, ContrastGrade::AALarge, "AA-large"},
                    GradeCase{"just_under_three", 2.9999, ContrastGrade::Fail, "fail"},
                    GradeCase{"one", 1, ContrastGrade::Fail, "fail"}),
    [](const testing::TestParamInfo<GradeCase> &info) { return std::string(info.param.name); });

TEST(ContrastOfTheCatalogue, ThirtyFourConstantsReachAAOnWhite)
{
    const ColorCatalog colors = builtInCatalog();
    int reaching = 0;
    for (int entry = 1; entry <= colors.Count(); ++entry) {
        const Rgb color{colors.Red(entry), colors.Green(entry), colors.Blue(entry)};
        // The two ratios multiply to 1.05 / 0.05 = 21, so the larger is at least the square root
        // of 21, about 4.583. Crimson gives 4.98997 and 4.20844.
        const double onWhite = ContrastRatio(color, White), onBlack = ContrastRatio(color, Black);
        // Whatever is lost on white is won on black, never both.
        EXPECT_GE(std::max(onWhite, onBlack), 4.58) << colors.Identifier(entry).str();
        // Enumerators are compared by value, so the count needs AAA and AA to come before the
        // lower grades.
        reaching += GradeOf(onWhite) <= ContrastGrade::AA;
    }
    EXPECT_EQ(reaching, 34);
}

} // namespace
