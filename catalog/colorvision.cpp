// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorvision.h"

#include "colordistance.h"
#include "contrast.h"
#include "srgb.h"

#include <algorithm>
#include <array>

namespace catalog {

namespace {

using Matrix = std::array<double, 9>; // row-major, on linear R, G, B

// Machado, Oliveira and Fernandes (2009), table: for each type, severity
// 0.0 to 1.0 in steps of 0.1.
constexpr Matrix Matrices[3][11] = {
    {
        // protan, severity 0.0 to 1.0
        Matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}},
        Matrix{{0.856167, 0.182038, -0.038205, 0.029342, 0.955115, 0.015544, -0.00288, -0.001563,
                1.004443}},
        Matrix{{0.734766, 0.334872, -0.069637, 0.05184, 0.919198, 0.028963, -0.004928, -0.004209,
                1.009137}},
        Matrix{{0.630323, 0.465641, -0.095964, 0.069181, 0.890046, 0.040773, -0.006308, -0.007724,
                1.014032}},
        Matrix{{0.539009, 0.579343, -0.118352, 0.082546, 0.866121, 0.051332, -0.007136, -0.011959,
                1.019095}},
        Matrix{{0.458064, 0.679578, -0.137642, 0.092785, 0.846313, 0.060902, -0.007494, -0.016807,
                1.024301}},
        Matrix{{0.38545, 0.769005, -0.154455, 0.100526, 0.829802, 0.069673, -0.007442, -0.02219,
                1.029632}},
        Matrix{{0.319627, 0.849633, -0.169261, 0.106241, 0.815969, 0.07779, -0.007025, -0.028051,
                1.035076}},
        Matrix{{0.259411, 0.923008, -0.18242, 0.110296, 0.80434, 0.085364, -0.006276, -0.034346,
                1.040622}},
        Matrix{{0.203876, 0.990338, -0.194214, 0.112975, 0.794542, 0.092483, -0.005222, -0.041043,
                1.046265}},
        Matrix{{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116,
                1.051998}},
    },
    {
        // deutan, severity 0.0 to 1.0
        Matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}},
        Matrix{{0.866435, 0.177704, -0.044139, 0.049567, 0.939063, 0.01137, -0.003453, 0.007233,
                0.99622}},
        Matrix{{0.760729, 0.319078, -0.079807, 0.090568, 0.889315, 0.020117, -0.006027, 0.013325,
                0.992702}},
        Matrix{{0.675425, 0.43385, -0.109275, 0.125303, 0.847755, 0.026942, -0.00795, 0.018572,
                0.989378}},
        Matrix{{0.605511, 0.52856, -0.134071, 0.155318, 0.812366, 0.032316, -0.009376, 0.023176,
                0.9862}},
        Matrix{{0.547494, 0.607765, -0.155259, 0.181692, 0.781742, 0.036566, -0.01041, 0.027275,
                0.983136}},
        Matrix{{0.498864, 0.674741, -0.173604, 0.205199, 0.754872, 0.039929, -0.011131, 0.030969,
                0.980162}},
        Matrix{{0.457771, 0.731899, -0.18967, 0.226409, 0.731012, 0.042579, -0.011595, 0.034333,
                0.977261}},
        Matrix{{0.422823, 0.781057, -0.203881, 0.245752, 0.709602, 0.044646, -0.011843, 0.037423,
                0.974421}},
        Matrix{{0.392952, 0.82361, -0.216562, 0.263559, 0.69021, 0.046232, -0.01191, 0.040281,
                0.97163}},
        Matrix{{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.01182, 0.04294,
                0.968881}},
    },
    {
        // tritan, severity 0.0 to 1.0
        Matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}},
        Matrix{{0.92667, 0.092514, -0.019184, 0.021191, 0.964503, 0.014306, 0.008437, 0.054813,
                0.93675}},
        Matrix{
            {0.89572, 0.13333, -0.02905, 0.029997, 0.9454, 0.024603, 0.013027, 0.104707, 0.882266}},
        Matrix{{0.905871, 0.127791, -0.033662, 0.026856, 0.941251, 0.031893, 0.01341, 0.148296,
                0.838294}},
        Matrix{{0.948035, 0.08949, -0.037526, 0.014364, 0.946792, 0.038844, 0.010853, 0.193991,
                0.795156}},
        Matrix{{1.017277, 0.027029, -0.044306, -0.006113, 0.958479, 0.047634, 0.006379, 0.248708,
                0.744913}},
        Matrix{{1.104996, -0.046633, -0.058363, -0.032137, 0.971635, 0.060503, 0.001336, 0.317922,
                0.680742}},
        Matrix{{1.193214, -0.109812, -0.083402, -0.058496, 0.97941, 0.079086, -0.002346, 0.403492,
                0.598854}},
        Matrix{{1.257728, -0.139648, -0.118081, -0.078003, 0.975409, 0.102594, -0.003316, 0.501214,
                0.502102}},
        Matrix{{1.278864, -0.125333, -0.153531, -0.084748, 0.957674, 0.127074, -0.000989, 0.601151,
                0.399838}},
        Matrix{{1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367,
                0.3039}},
    },
};

// Decides the order in which ConfusablePairs lists its result, both within a pair and from pair to
// pair.
bool identifierBefore(const ColorCatalog &colors, int a, int b)
{
    return colors.Identifier(a) < colors.Identifier(b);
}

} // namespace

// Asks VisionName about each value instead of keeping a second table, so the two cannot disagree;
// a new vision must be added to this list to be found. The match is exact, so "Protan" gives
// nothing.
std::optional<Vision> VisionNamed(std::string_view name)
{
    for (Vision vision : {Vision::Protan, Vision::Deutan, Vision::Tritan, Vision::Achromat})
        if (VisionName(vision) == name)
            return vision;
    return std::nullopt;
}

std::string_view VisionName(Vision vision)
{
    switch (vision) {
    case Vision::Protan:
        return "protan";
    case Vision::Deutan:
        return "deutan";
    case Vision::Tritan:
        return "tritan";
    // Leaves the switch for the return below it, so that the function has a result on every path.
    case Vision::Achromat:
        break;
    }
    return "achromat";
}

// Computes on linear light, since both the matrices and the luminance mix apply there, and encodes
// only the result. The severity is clamped, so 15 counts as 10 and -3 as 0, which also keeps the
// table index in range.
Rgb Simulate(const Rgb &color, Vision vision, int tenths)
{
    if (vision == Vision::Achromat) {
        const double s = std::clamp(tenths, 0, 10) / 10.0;
        const double y = RelativeLuminance(color);
        // Moves a component the share s of the way to the luminance. At s = 0 the colour stays as
        // it is, at s = 1 all three components equal y and the result is grey. With s = 0.5 and y
        // = 0.2, a linear 1 becomes 0.6 and a linear 0 becomes 0.1.
        const auto toward = [&](int component) {
            return SrgbFromLinear((1 - s) * LinearFromSrgb(component) + s * y);
        };
        return {toward(color.red), toward(color.green), toward(color.blue)};
    }
    // The enumerators serve as the table's first index, so Protan, Deutan and Tritan must be 0, 1
    // and 2 in the table's order. Achromat has no matrices and must have returned above.
    const Matrix &m = Matrices[static_cast<int>(vision)][std::clamp(tenths, 0, 10)];
    const double r = LinearFromSrgb(color.red), g = LinearFromSrgb(color.green),
                 b = LinearFromSrgb(color.blue);
    // Each row adds up to 1 but for rounding, so greys stay grey. A sum can leave 0 to 1, which
    // SrgbFromLinear has to take: a linear red of 1 under full tritan gives 1.255528 for red.
    return {SrgbFromLinear(m[0] * r + m[1] * g + m[2] * b),
            SrgbFromLinear(m[3] * r + m[4] * g + m[5] * b),
            SrgbFromLinear(m[6] * r + m[7] * g + m[8] * b)};
}

// Finds the pairs that are clearly different as they are, at least 10.0 apart in CIEDE2000, but
// less than 2.0 apart once simulated. It sorts positions by simulated lightness to keep the
// comparisons few, then puts the finds back in identifier order.
std::vector<ConfusablePair> ConfusablePairs(const ColorCatalog &colors, Vision vision, int tenths)
{
    std::vector<int> entries;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        entries.push_back(entry);
    // From here on a position in entries stands for an entry. Being stable, the sort leaves
    // entries with equal identifiers in catalogue order.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](int a, int b) { return identifierBefore(colors, a, b); });
    // Both run parallel to entries: position i means the same entry in all three, so none of them
    // may be reordered alone.
    std::vector<Lab> truth, simulated;
    for (int entry : entries) {
        const Rgb color = RgbOf(colors, entry);
        truth.push_back(ToLab(color));
        simulated.push_back(ToLab(Simulate(color, vision, tenths)));
    }
    // CIEDE2000 is at least the lightness difference over SL, and SL is
    // below 1.75 for every lightness: pairs further apart in simulated L*
    // than twice that cannot come under 2.0, so only neighbours in
    // lightness are compared.
    constexpr double MostLightnessApart = 2.0 * 1.75;
    std::vector<std::size_t> byLightness(entries.size());
    for (std::size_t i = 0; i < byLightness.size(); ++i)
        byLightness[i] = i;
    // Sorts positions and leaves simulated itself in place, which would otherwise no longer match
    // entries and truth.
    std::sort(byLightness.begin(), byLightness.end(),
              [&](std::size_t a, std::size_t b) { return simulated[a].L < simulated[b].L; });
    std::vector<std::pair<std::size_t, std::size_t>> found; // indices in identifier order
    for (std::size_t x = 0; x < byLightness.size(); ++x)
        for (std::size_t y = x + 1; y < byLightness.size(); ++y) {
            const std::size_t i = byLightness[x], j = byLightness[y];
            // The difference is never negative here and only grows with y, so the first one too
            // far apart ends the inner loop. From a lightness of 50, one of 53.4 is still
            // compared, and 53.5 or more stops it.
            if (simulated[j].L - simulated[i].L >= MostLightnessApart)
                break;
            // The simulated distance is tested first, so the second one is computed only for pairs
            // that already look alike. Putting the smaller position first gives each pair one
            // fixed form, whichever of the two is lighter.
            if (DeltaE2000(simulated[i], simulated[j]) < 2.0 &&
                DeltaE2000(truth[i], truth[j]) >= 10.0)
                found.emplace_back(std::min(i, j), std::max(i, j));
        }
    // The pairs were found in order of lightness; sorting by position restores identifier order,
    // by the first entry and then by the second.
    std::sort(found.begin(), found.end());
    // Positions become entry numbers again here, and both distances are computed anew, as found
    // holds positions only.
    std::vector<ConfusablePair> pairs;
    for (const auto &[i, j] : found)
        pairs.push_back({entries[i], entries[j], DeltaE2000(truth[i], truth[j]),
                         DeltaE2000(simulated[i], simulated[j])});
    return pairs;
}

} // namespace catalog
