// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Colour-vision simulation against the published matrices, read from the
// paper's table and applied here on linear light, and the confusable
// pairs by their definition.
#include "catalog/colordistance.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/legibility.h"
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

double decode(int c)
{
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int encode(double l)
{
    l = std::min(1.0, std::max(0.0, l));
    return static_cast<int>(
        std::lround(255 * (l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055)));
}

TEST(Simulation, FollowsThePublishedMatricesOnLinearLight)
{
    const auto matrices = publishedMatrices();
    ASSERT_EQ(matrices.size(), 33u);
    const ColorCatalog colors = builtInCatalog();
    for (const auto &[key, m] : matrices) {
        const Vision vision = *VisionNamed(key.first);
        for (int entry = 1; entry <= colors.Count(); ++entry) {
            const Rgb color{colors.Red(entry), colors.Green(entry), colors.Blue(entry)};
            const double r = decode(color.red), g = decode(color.green), b = decode(color.blue);
            const Rgb wanted{encode(m[0] * r + m[1] * g + m[2] * b),
                             encode(m[3] * r + m[4] * g + m[5] * b),
                             encode(m[6] * r + m[7] * g + m[8] * b)};
            const Rgb seen = Simulate(color, vision, key.second);
            EXPECT_LE(std::abs(seen.red - wanted.red), 1) << key.first << key.second;
            EXPECT_LE(std::abs(seen.green - wanted.green), 1);
            EXPECT_LE(std::abs(seen.blue - wanted.blue), 1);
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
        const double y =
            0.2126 * decode(color.red) + 0.7152 * decode(color.green) + 0.0722 * decode(color.blue);
        EXPECT_EQ(grey.red, encode(y)) << colors.Identifier(entry).str();
        // Unchanged but for the grey's rounding to 8 bits: a step of the
        // darkest greys is under 1% of their ratio.
        EXPECT_NEAR(ContrastRatio(grey, White) / ContrastRatio(color, White), 1, 0.01);
        EXPECT_EQ(Simulate(color, Vision::Achromat, 0), color);
    }
}

// Every ordered pair as a deuteranomalous eye sees it, at severity 0.6,
// against the published matrix applied here.
TEST(PairsUnderVision, AreTheRatiosOfTheSimulatedColours)
{
    const ColorCatalog colors = builtInCatalog();
    const Matrix m = publishedMatrices().at({"deutan", 6});
    const auto seen = [&](int entry) {
        const double r = decode(colors.Red(entry)), g = decode(colors.Green(entry)),
                     b = decode(colors.Blue(entry));
        return Rgb{encode(m[0] * r + m[1] * g + m[2] * b), encode(m[3] * r + m[4] * g + m[5] * b),
                   encode(m[6] * r + m[7] * g + m[8] * b)};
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
