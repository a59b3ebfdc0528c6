// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "catalog/colordistance.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using catalog::Lab;

namespace {

// One line of the reference file: two Lab colours and the published difference between them. The
// number serves only to name the case.
struct ReferencePair
{
    int number;
    Lab first, second;
    double deltaE;
};

std::ostream &operator<<(std::ostream &out, const ReferencePair &p)
{
    return out << "pair " << p.number;
}

// Sharma, Wu and Dalal (2005), Table 1.
std::vector<ReferencePair> referencePairs()
{
    std::vector<ReferencePair> pairs;
    // The path is a macro set by the build. If the file does not open, the loop below ends at once
    // and the list comes back empty.
    std::ifstream file(CIEDE2000_PAIRS);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        // The number counts the pairs kept so far, not the lines read, so comments and empty lines
        // in the file do not shift it.
        ReferencePair p{static_cast<int>(pairs.size() + 1), {}, {}, 0};
        char comma;
        // Each read into comma swallows one separator, and blanks around the fields are skipped by
        // the stream.
        fields >> p.first.L >> comma >> p.first.a >> comma >> p.first.b >> comma >> p.second.L >>
            comma >> p.second.a >> comma >> p.second.b >> comma >> p.deltaE;
        pairs.push_back(p);
    }
    return pairs;
}

// A missing or shortened file would otherwise only mean fewer cases for ReferencePairTest; this
// count turns it into a failure.
TEST(ReferenceDataTest, HasAllThirtyFourPairs)
{
    EXPECT_EQ(referencePairs().size(), 34u);
}

class ReferencePairTest : public ::testing::TestWithParam<ReferencePair>
{
};

TEST_P(ReferencePairTest, MatchesToFourDecimalsBothWaysRound)
{
    const ReferencePair &p = GetParam();
    // The tolerance is half a unit of the fourth decimal, the precision of the published values.
    // The second check swaps the colours, since the difference must not depend on their order.
    EXPECT_NEAR(catalog::DeltaE2000(p.first, p.second), p.deltaE, 0.00005);
    EXPECT_NEAR(catalog::DeltaE2000(p.second, p.first), p.deltaE, 0.00005);
}

// The file is read while GoogleTest registers the tests, before the first of them runs.
INSTANTIATE_TEST_SUITE_P(Sharma2005, ReferencePairTest, ::testing::ValuesIn(referencePairs()),
                         [](const auto &info) {
                             return "pair" + std::to_string(info.param.number);
                         });

TEST(ToLabTest, GivesTheWhitePointAndBlack)
{
    const Lab white = catalog::ToLab({255, 255, 255});
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    const Lab black = catalog::ToLab({0, 0, 0});
    EXPECT_NEAR(black.L, 0, 1e-9);
    // Red, as commonly published for sRGB and D65 (L 53.24, a 80.09,
    // b 67.20), within what the standard's four-digit matrix gives.
    const Lab red = catalog::ToLab({255, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
}

class NearestTest : public ::testing::Test
{
protected:
    // Must stay declared before nearest: members are initialised in the order of declaration, and
    // nearest is built from this catalogue.
    catalog::ColorCatalog colors = builtInCatalog();
    catalog::NearestColors nearest{colors};

    std::string identifier(int entry) const { return colors.Identifier(entry).str(); }
};

TEST_F(NearestTest, FindsACatalogueColorAtDistanceZero)
{
    const auto matches = nearest.Nearest({220, 20, 60}, 1);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(identifier(matches[0].entry), "clCrimson");
    EXPECT_EQ(matches[0].deltaE, 0);
}

TEST_F(NearestTest, NearestFirst)
{
    // The blue is 0x3d, or 61, one step away from clCrimson's 60. The nearest match is therefore
    // close but not exact, at about 0.27.
    const auto matches = nearest.Nearest({0xdc, 0x14, 0x3d}, 3);
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(identifier(matches[0].entry), "clCrimson");
    EXPECT_NEAR(matches[0].deltaE, 0.27, 0.005);
    EXPECT_LE(matches[0].deltaE, matches[1].deltaE);
    EXPECT_LE(matches[1].deltaE, matches[2].deltaE);
}

// Two pairs of constants share a value: at equal distance, identifier order.
TEST_F(NearestTest, EqualDistancesInIdentifierOrder)
{
    // Both constants hold $001e90ff, so both lie at distance 0 and only the tie rule decides their
    // order.
    auto matches = nearest.Nearest({30, 144, 255}, 2);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(identifier(matches[0].entry), "clDeepSkyBlue");
    EXPECT_EQ(identifier(matches[1].entry), "clDodgerBlue");
    matches = nearest.Nearest({60, 179, 113}, 2);
    EXPECT_EQ(identifier(matches[0].entry), "clMediumSeaGreen");
    EXPECT_EQ(identifier(matches[1].entry), "clMediumSpringGreen");
}

TEST_F(NearestTest, CountIsCutToTheCatalogue)
{
    EXPECT_EQ(nearest.Nearest({1, 2, 3}, 140).size(), 140u);
    // Asking for more than the catalogue holds is no error: 500 gives the 140 there are, and 0
    // gives an empty list.
    EXPECT_EQ(nearest.Nearest({1, 2, 3}, 500).size(), 140u);
    EXPECT_TRUE(nearest.Nearest({1, 2, 3}, 0).empty());
}

} // namespace
