// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colordistance.h"

#include "srgb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace catalog {

namespace {

constexpr double Pi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * Pi / 180;
}

double degrees(double radians)
{
    return radians * 180 / Pi;
}

double labF(double t)
{
    // The two branches meet at t = delta cubed (about 0.00886), where both give 6/29, so the curve
    // has no jump; the straight part also avoids the cube root's unbounded slope near zero.
    constexpr double delta = 6.0 / 29;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
}

// The hue angle in degrees, 0 to 360.
double hue(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = degrees(std::atan2(b, a));
    // atan2 answers between -180 and 180, so -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

double pow7(double x)
{
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

} // namespace

Lab ToLab(const Rgb &color)
{
    const double r = LinearFromSrgb(color.red), g = LinearFromSrgb(color.green),
                 b = LinearFromSrgb(color.blue);
    // The standard's matrix from the sRGB primaries to XYZ, relative to
    // its D65 white, the sums of its rows: white comes out neutral.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.0890;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double DeltaE2000(const Lab &first, const Lab &second)
{
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double cMean = (c1 + c2) / 2;
    // g nears 0.5 for greys and 0 for vivid colours (about 0.146 at a mean chroma of 25), so a is
    // stretched mostly close to neutral.
    const double g = 0.5 * (1 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25))));
    const double a1 = (1 + g) * first.a, a2 = (1 + g) * second.a;
    const double c1p = std::hypot(a1, first.b), c2p = std::hypot(a2, second.b);
    const double h1 = hue(first.b, a1), h2 = hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = c2p - c1p;
    double dh = 0;
    // A grey has no hue, so dh stays 0 if either chroma is 0. Otherwise the difference goes the
    // short way round: from 350 to 10 degrees, -340 becomes 20.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));

    const double lMean = (first.L + second.L) / 2;
    const double cMeanP = (c1p + c2p) / 2;
    // With a grey, whose hue counts as 0, the sum is simply the other colour's hue. Otherwise the
    // mean lies on the shorter arc: 350 and 10 give 0, not 180.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(cMeanP) / (pow7(cMeanP) + pow7(25)));
    const double lOff = (lMean - 50) * (lMean - 50);
    const double sL = 1 + 0.015 * lOff / std::sqrt(20 + lOff);
    const double sC = 1 + 0.045 * cMeanP;
    const double sH = 1 + 0.015 * cMeanP * t;
    // Couples the chroma and hue differences around a mean hue of 275, where dTheta peaks at 30;
    // elsewhere it fades out. The signs of dC and dH therefore matter here.
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

// Each entry is converted once, so a search converts only its own colour. Index i holds entry i +
// 1.
NearestColors::NearestColors(const ColorCatalog &colors) : m_colors(colors)
{
    m_labs.reserve(static_cast<std::size_t>(colors.Count()));
    for (int entry = 1; entry <= colors.Count(); ++entry)
        m_labs.push_back(ToLab(RgbOf(colors, entry)));
}

std::vector<Match> NearestColors::Nearest(const Rgb &color, int count) const
{
    const Lab lab = ToLab(color);
    std::vector<Match> matches;
    matches.reserve(m_labs.size());
    for (std::size_t i = 0; i < m_labs.size(); ++i)
        matches.push_back({static_cast<int>(i + 1), DeltaE2000(lab, m_labs[i])});
    // Equal distances fall back to identifier, then entry number, because partial_sort does not
    // keep the order of ties. The distances are compared exactly, as a tolerance would not give a
    // consistent ordering.
    const auto closer = [this](const Match &x, const Match &y) {
        if (x.deltaE != y.deltaE)
            return x.deltaE < y.deltaE;
        if (m_colors.Identifier(x.entry) != m_colors.Identifier(y.entry))
            return m_colors.Identifier(x.entry) < m_colors.Identifier(y.entry);
        return x.entry < y.entry;
    };
    // A negative count is raised to 0 before it becomes unsigned, where it would wrap to a huge
    // number; a count beyond the catalogue returns every entry.
    const auto kept = std::min<std::size_t>(std::max(count, 0), matches.size());
    std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(kept),
                      matches.end(), closer);
    matches.resize(kept);
    return matches;
}

} // namespace catalog
