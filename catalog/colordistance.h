// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// How far apart two colours look: CIEDE2000 (kL = kC = kH = 1) between
// CIE L*a*b* values, from sRGB decoded as IEC 61966-2-1 gives it, with the
// D65 white point. Plain RGB distance would put perceptually distant
// colours first.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"

#include <vector>

namespace catalog {

struct Lab
{
    double L = 0, a = 0, b = 0;
};

Lab ToLab(const Rgb &color);
double DeltaE2000(const Lab &first, const Lab &second);

struct Match
{
    int entry;
    double deltaE;
};

// The catalogue's L*a*b* values, worked out once, and the constants
// nearest to a colour.
class NearestColors
{
public:
    explicit NearestColors(const ColorCatalog &colors);

    // The count nearest entries, nearest first; equal distances in
    // identifier order (byte by byte), then by entry number.
    std::vector<Match> Nearest(const Rgb &color, int count) const;

private:
    const ColorCatalog &m_colors;
    std::vector<Lab> m_labs; // by entry number - 1
};

} // namespace catalog
