// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Colour-vision simulation against the published matrices, read from the
// paper's table and applied to the published linear light of sRGB codes;
// the sRGB transfer against its published values; and the confusable
// pairs by their definition.
#include "catalog/colordistance.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/legibility.h"
#include "catalog/srgb.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace catalog;

namespace {

using Matrix = std::array<double, 9>;

// type name and tenths of severity: the matrix, from the CSV.
std::map<std::pair<std::string, int>, Matrix> publishedMatrices()
{
    std::map<std::pair<std::string, int>, Matrix> matrices;
    std::ifstream file(MACHADO2009_MATRICES);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("type"))
            continue;
        std::istringstream fields(line);
        std::string type, severity, value;
        std::getline(fields, type, ',');
        std::getline(fields, severity, ',');
        Matrix m{};
        for (double &v : m) {
            std::getline(fields, value, ',');
            v = std::stod(value);
        }
        matrices[{type, static_cast<int>(std::lround(std::stod(severity) * 10))}] = m;
    }
    return matrices;
}

// The sRGB transfer function of IEC 61966-2-1 at the codes tabulated for
// it: an 8-bit component and its linear light.
const struct
{
    int code;
    double linear;
} PublishedTransfer[] = {{0, 0.0},         {10, 0.0030353},  {11, 0.0033465},  {64, 0.0512695},
                         {128, 0.2158605}, {188, 0.5028865}, {192, 0.5271151}, {255, 1.0}};

TEST(Transfer, MatchesThePublishedValues)
{
    for (const auto &t : PublishedTransfer) {
        EXPECT_NEAR(LinearFromSrgb(t.code), t.linear, 5e-7) << t.code;
        EXPECT_EQ(SrgbFromLinear(t.linear), t.code) << t.code;
    }
    // Half the light is not half the code; mid grey of 18 % is 118.
    EXPECT_EQ(SrgbFromLinear(0.5), 188);
    EXPECT_EQ(SrgbFromLinear(0.18), 118);
    EXPECT_EQ(SrgbFromLinear(-0.2), 0);
    EXPECT_EQ(SrgbFromLinear(1.3), 255);
}

// Every matrix of the paper applied to the linear light of the published
// codes: what the simulation gives must be within a code of the light the
// matrix gives, the transfer checked above serving as the ruler.
TEST(Simulation, FollowsThePublishedMatricesOnLinearLight)
{
    const auto matrices = publishedMatrices();
    ASSERT_EQ(matrices.size(), 33u);
    const int codes[] = {0, 64, 128, 192, 255};
    const double light[] = {0.0, 0.0512695, 0.2158605, 0.5271151, 1.0};
    // The linear light within a code either side of the one given.
    auto lowest = [](int code) { return code == 0 ? -1.0 : LinearFromSrgb(code - 1); };
    auto highest = [](int code) { return code == 255 ? 2.0 : LinearFromSrgb(code + 1); };
    for (const auto &[key, m] : matrices) {
        const Vision vision = *VisionNamed(key.first);
        for (int r = 0; r < 5; ++r)
            for (int g = 0; g < 5; ++g)
                for (int b = 0; b < 5; ++b) {
                    const Rgb seen = Simulate({codes[r], codes[g], codes[b]}, vision, key.second);
                    const int got[] = {seen.red, seen.green, seen.blue};
                    for (int row = 0; row < 3; ++row) {
                        const double wanted = m[3 * row] * light[r] + m[3 * row + 1] * light[g] +
                                              m[3 * row + 2] * light[b];
                        EXPECT_GE(wanted, lowest(got[row]))
                            << key.first << ' ' << key.second << " row " << row << " of "
                            << codes[r] << ',' << codes[g] << ',' << codes[b];
                        EXPECT_LE(wanted, highest(got[row]))
                            << key.first << ' ' << key.second << " row " << row << " of "
                            << codes[r] << ',' << codes[g] << ',' << codes[b];
                    }
                }
    }
}

TEST(Simulation, SeverityZeroChangesNothingAndGreysStayGrey)
{
    for (Vision vision : {Vision::Protan, Vision::Deutan, Vision::Tritan}) {
        EXPECT_EQ(Simulate({220, 20, 60}, vision, 0), (Rgb{220, 20, 60}));
        // Every row of every matrix sums to 1: white and black survive.
        EXPECT_EQ(Simulate(White, vision), White);
        EXPECT_EQ(Simulate(Black, vision), Black);
    }
}

TEST(Simulation, NamesItsTypes)
{
    EXPECT_EQ(VisionNamed("deutan"), Vision::Deutan);
    EXPECT_EQ(VisionName(Vision::Tritan), "tritan");
    EXPECT_FALSE(VisionNamed("Deutan").has_value());
    EXPECT_FALSE(VisionNamed("").has_value());
}

class ConfusableTest : public testing::TestWithParam<Vision>
{
};

TEST_P(ConfusableTest, PairsMeetTheDefinitionInIdentifierOrder)
{
    const ColorCatalog colors = builtInCatalog();
    const auto pairs = ConfusablePairs(colors, GetParam());
    auto rgb = [&](int e) { return Rgb{colors.Red(e), colors.Green(e), colors.Blue(e)}; };
    // Every pair there by the definition, and none missing.
    std::size_t expected = 0;
    for (int a = 1; a <= colors.Count(); ++a)
        for (int b = a + 1; b <= colors.Count(); ++b) {
            const double real = DeltaE2000(ToLab(rgb(a)), ToLab(rgb(b)));
            const double seen = DeltaE2000(ToLab(Simulate(rgb(a), GetParam())),
                                           ToLab(Simulate(rgb(b), GetParam())));
            expected += real >= 10.0 && seen < 2.0;
        }
    EXPECT_EQ(pairs.size(), expected);
    EXPECT_GT(pairs.size(), 0u);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ConfusablePair &p = pairs[i];
        EXPECT_LT(colors.Identifier(p.first), colors.Identifier(p.second));
        EXPECT_GE(p.deltaE, 10.0);
        EXPECT_LT(p.simulatedDeltaE, 2.0);
        if (i > 0) {
            const ConfusablePair &q = pairs[i - 1];
            EXPECT_TRUE(
                colors.Identifier(q.first) < colors.Identifier(p.first) ||
                (q.first == p.first && colors.Identifier(q.second) < colors.Identifier(p.second)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, ConfusableTest,
                         testing::Values(Vision::Protan, Vision::Deutan, Vision::Tritan),
                         [](const testing::TestParamInfo<Vision> &info) {
                             return std::string(VisionName(info.param));
                         });

// Achromatopsia: the grey of the same relative luminance (WCAG's linear
// Y), so its contrast on anything is what the colour's was, to within the
// grey's rounding to 8 bits.
TEST(Achromatopsia, IsTheGreyOfTheSameLuminance)
{
    const ColorCatalog colors = builtInCatalog();
    EXPECT_EQ(VisionNamed("achromat"), Vision::Achromat);
    EXPECT_EQ(VisionName(Vision::Achromat), "achromat");
    for (int entry = 1; entry <= colors.Count(); ++entry) {
        const Rgb color = RgbOf(colors, entry);
        const Rgb grey = Simulate(color, Vision::Achromat);
        EXPECT_EQ(grey.red, grey.green);
        EXPECT_EQ(grey.green, grey.blue);
        const double y = 0.2126 * LinearFromSrgb(color.red) + 0.7152 * LinearFromSrgb(color.green) +
                         0.0722 * LinearFromSrgb(color.blue);
        EXPECT_EQ(grey.red, SrgbFromLinear(y)) << colors.Identifier(entry).str();
        // Unchanged but for the grey's rounding to 8 bits: a step of the
        // darkest greys is under 1% of their ratio.
        EXPECT_NEAR(ContrastRatio(grey, White) / ContrastRatio(color, White), 1, 0.01);
        EXPECT_EQ(Simulate(color, Vision::Achromat, 0), color);
    }
}

// Every ordered pair as a deuteranomalous eye sees it, at severity 0.6,
// against the published matrix applied here.
TEST(PairsUnderVision, AreTheRatiosOfTheSimulatedColors)
{
    const ColorCatalog colors = builtInCatalog();
    const Matrix m = publishedMatrices().at({"deutan", 6});
    const auto seen = [&](int entry) {
        const double r = LinearFromSrgb(colors.Red(entry)), g = LinearFromSrgb(colors.Green(entry)),
                     b = LinearFromSrgb(colors.Blue(entry));
        return Rgb{SrgbFromLinear(m[0] * r + m[1] * g + m[2] * b),
                   SrgbFromLinear(m[3] * r + m[4] * g + m[5] * b),
                   SrgbFromLinear(m[6] * r + m[7] * g + m[8] * b)};
    };
    const std::vector<ContrastPair> pairs = ContrastPairs(colors, 4.5, Vision::Deutan, 6);
    std::size_t expected = 0;
    for (int f = 1; f <= colors.Count(); ++f)
        for (int b = 1; b <= colors.Count(); ++b)
            expected += f != b && ContrastRatio(seen(f), seen(b)) >= 4.5;
    EXPECT_EQ(pairs.size(), expected);
    for (const ContrastPair &p : pairs)
        EXPECT_NEAR(p.ratio, ContrastRatio(seen(p.foreground), seen(p.background)), 1e-9);
}

} // namespace
