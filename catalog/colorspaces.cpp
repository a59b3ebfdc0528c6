// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorspaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace catalog {

namespace {

using Matrix = std::array<Triple, 3>;

// Each row of m is multiplied with v as a column, so r[i] mixes all three inputs and needs its own
// storage: writing into v on the way would spoil the later rows.
Triple times(const Matrix &m, const Triple &v)
{
    Triple r{};
    for (int i = 0; i < 3; ++i)
        r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

// CSS Color 4's matrices, as its sample code gives them.
constexpr Matrix LinearSrgbToXyz{{
    {0.41239079926595934, 0.357584339383878, 0.1804807884018343},
    {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
    {0.01933081871559182, 0.11919477979462598, 0.9505321522496607},
}};
// The inverse of LinearSrgbToXyz. The two must change together, or a colour taken to XYZ and back
// shifts.
constexpr Matrix XyzToLinearSrgb{{
    {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786},
}};
constexpr Matrix LinearP3ToXyz{{
    {0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
    {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
    {0.0, 0.04511338185890264, 1.043944368900976},
}};
constexpr Matrix LinearA98RgbToXyz{{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
// Unlike the other RGB matrices here this one lands in XYZ relative to D50: its last row sums to
// 0.8251, the Z of D50White.
constexpr Matrix LinearProPhotoToXyzD50{{
    {0.7977666449006423, 0.13518129740053308, 0.0313477341283922},
    {0.2880748288194013, 0.711835234241873, 0.00008993693872564},
    {0.0, 0.0, 0.8251046025104602},
}};
constexpr Matrix LinearRec2020ToXyz{{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 472592308.0 / 697040785, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 295819943.0 / 278816314},
}};
constexpr Matrix D65ToD50{{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Matrix D50ToD65{{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
// Takes XYZ relative to D65. That white gives about 1, 1, 1 here, whose cube roots LmsToOklab
// turns into L = 1, a = b = 0.
constexpr Matrix XyzToLms{{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix LmsToOklab{{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix OklabToLms{{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
constexpr Matrix LmsToXyz{{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};

// The D50 white as CSS gives it, from its chromaticity.
constexpr Triple D50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
// Where the cube root of Lab gives way to a straight line. Both branches give 6/29 at this point,
// so there is no jump, and Kappa * Epsilon is 8, the same point as a lightness.
constexpr double Epsilon = 216.0 / 24389.0;
constexpr double Kappa = 24389.0 / 27.0;

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// fmod keeps the sign of its argument, so negative hues need a turn added: 750 gives 30, and -30
// gives 330.
double normalisedHue(double hue)
{
    const double h = std::fmod(hue, 360.0);
    return h < 0 ? h + 360 : h;
}

// Straight-line distance, so both colours must be rectangular OKLab. Polar ones have to pass
// through RectangularFromPolar first.
double deltaEOK(const Triple &a, const Triple &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

Triple clipped(const Triple &srgb)
{
    return {std::clamp(srgb[0], 0.0, 1.0), std::clamp(srgb[1], 0.0, 1.0),
            std::clamp(srgb[2], 0.0, 1.0)};
}

// Each component through a transfer function written for 0 and above,
// negative ones by symmetry.
template <typename Transfer>
Triple symmetric(const Triple &encoded, Transfer transfer)
{
    // The sign is taken off before the transfer and put back after it, because std::pow of a
    // negative base with a fractional exponent is NaN. Components below 0 do occur for colours
    // outside the gamut.
    Triple linear{};
    for (int i = 0; i < 3; ++i)
        linear[i] = std::copysign(transfer(std::abs(encoded[i])), encoded[i]);
    return linear;
}

// No tolerance here, unlike InSrgbGamut: MapIntoSrgb's search uses it to tell whether clipping
// would change the colour at all.
bool strictlyInGamut(const Triple &srgb)
{
    return std::all_of(srgb.begin(), srgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

} // namespace

// 0.04045 / 12.92 is 0.0031308, the threshold of EncodedFromLinear, so the two functions switch
// branches at the same colour. An encoded 128 / 255 gives about 0.216.
double LinearFromEncoded(double encoded)
{
    const double a = std::abs(encoded);
    const double l = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(l, encoded);
}

double EncodedFromLinear(double linear)
{
    const double a = std::abs(linear);
    const double e = a <= 0.0031308 ? a * 12.92 : 1.055 * std::pow(a, 1 / 2.4) - 0.055;
    return std::copysign(e, linear);
}

Triple LinearFromEncoded(const Triple &encoded)
{
    return {LinearFromEncoded(encoded[0]), LinearFromEncoded(encoded[1]),
            LinearFromEncoded(encoded[2])};
}

Triple EncodedFromLinear(const Triple &linear)
{
    return {EncodedFromLinear(linear[0]), EncodedFromLinear(linear[1]),
            EncodedFromLinear(linear[2])};
}

Triple SrgbOf(const Rgb &color)
{
    return {color.red / 255.0, color.green / 255.0, color.blue / 255.0};
}

Rgb RoundedSrgb(const Triple &srgb)
{
    // A component that is exactly a half step (hwb(0 0% 10%): 229.5) comes
    // out of binary arithmetic a hair to either side of it; within a
    // billionth of a step it is the half step, and rounds up as CSS rounds.
    constexpr double Hair = 1e-9;
    // Clamping before scaling keeps the result within 0 to 255: 1.0 becomes 255.5 and a little,
    // whose floor is 255.
    const auto to8 = [](double c) {
        return static_cast<int>(std::floor(std::clamp(c, 0.0, 1.0) * 255 + 0.5 + Hair));
    };
    return {to8(srgb[0]), to8(srgb[1]), to8(srgb[2])};
}

Triple XyzFromLinearSrgb(const Triple &linear)
{
    return times(LinearSrgbToXyz, linear);
}

Triple LinearSrgbFromXyz(const Triple &xyz)
{
    return times(XyzToLinearSrgb, xyz);
}

// Expects linear light, so the caller decodes first, whereas the A98, ProPhoto and Rec. 2020
// functions below take encoded components and decode them themselves.
Triple XyzFromLinearDisplayP3(const Triple &linear)
{
    return times(LinearP3ToXyz, linear);
}

Triple XyzFromA98Rgb(const Triple &encoded)
{
    return times(LinearA98RgbToXyz,
                 symmetric(encoded, [](double c) { return std::pow(c, 563.0 / 256); }));
}

Triple XyzD50FromProPhotoRgb(const Triple &encoded)
{
    return times(LinearProPhotoToXyzD50, symmetric(encoded, [](double c) {
                     // The two pieces meet at 16 / 512: 0.03125 / 16 and 0.03125 to the power 1.8
                     // are both 0.001953125.
                     return c <= 16.0 / 512 ? c / 16 : std::pow(c, 1.8);
                 }));
}

// Rec. 2020 as CSS now defines it: the display's pure 2.4 gamma of
// BT.1886, not the camera's curve of BT.2020 itself.
Triple XyzFromRec2020(const Triple &encoded)
{
    return times(LinearRec2020ToXyz, symmetric(encoded, [](double c) { return std::pow(c, 2.4); }));
}

Triple XyzD50FromXyzD65(const Triple &xyz)
{
    return times(D65ToD50, xyz);
}

Triple XyzD65FromXyzD50(const Triple &xyz)
{
    return times(D50ToD65, xyz);
}

// The input must already be relative to D50. Each component is divided by the white's, so white
// itself gives f = 1 three times and thus L = 100, a = b = 0.
Triple LabFromXyzD50(const Triple &xyz)
{
    Triple f{};
    for (int i = 0; i < 3; ++i) {
        const double t = xyz[i] / D50White[i];
        f[i] = t > Epsilon ? std::cbrt(t) : (Kappa * t + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

Triple XyzD50FromLab(const Triple &lab)
{
    // Undoes LabFromXyzD50 from the middle outwards: L alone gives f1, and a and b are offsets
    // from it.
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = f0 * f0 * f0 > Epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / Kappa;
    // Lightness can be tested directly against 8, while x and z are tested by the cube, which is
    // the ratio to white that the forward direction compared with Epsilon.
    const double y = lab[0] > Kappa * Epsilon ? f1 * f1 * f1 : lab[0] / Kappa;
    const double z = f2 * f2 * f2 > Epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / Kappa;
    return {x * D50White[0], y * D50White[1], z * D50White[2]};
}

Triple OklabFromXyz(const Triple &xyz)
{
    Triple lms = times(XyzToLms, xyz);
    // cbrt accepts the negative values that colours outside the gamut can produce, and the cube in
    // XyzFromOklab restores their sign.
    for (double &c : lms)
        c = std::cbrt(c);
    return times(LmsToOklab, lms);
}

Triple XyzFromOklab(const Triple &oklab)
{
    Triple lms = times(OklabToLms, oklab);
    for (double &c : lms)
        c = c * c * c;
    return times(LmsToXyz, lms);
}

// Serves OKLab and CSS Lab alike, as lightness passes through. atan2 gives -180 to 180 degrees, so
// a = 0, b = -0.1 comes out as -90 and is turned into 270.
Triple PolarFromRectangular(const Triple &lab)
{
    return {lab[0], std::hypot(lab[1], lab[2]), normalisedHue(degrees(std::atan2(lab[2], lab[1])))};
}

Triple RectangularFromPolar(const Triple &lch)
{
    const double h = radians(lch[2]);
    return {lch[0], lch[1] * std::cos(h), lch[1] * std::sin(h)};
}

Triple SrgbFromHsl(const Triple &hsl)
{
    const double h = normalisedHue(hsl[0]), s = hsl[1] / 100, l = hsl[2] / 100;
    // One formula serves all three channels, shifted around a hue circle of 12 parts. For hsl(120
    // 100% 50%), a is 0.5 and k is 4, 0 and 8 for red, green and blue, which gives 0, 1, 0.
    const auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12.0);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {f(0), f(8), f(4)};
}

Triple SrgbFromHwb(const Triple &hwb)
{
    double w = hwb[1] / 100, b = hwb[2] / 100;
    // Whiteness and blackness that fill the whole leave no room for the hue, and only their ratio
    // counts: 60% and 60% give a grey of 0.5.
    if (w + b >= 1) {
        const double grey = w / (w + b);
        return {grey, grey, grey};
    }
    Triple rgb = SrgbFromHsl({hwb[0], 100, 50});
    // Squeezes the pure hue between w and 1 - b: with w = 0.2 and b = 0.3 a component of 1 becomes
    // 0.7 and one of 0 becomes 0.2.
    for (double &c : rgb)
        c = c * (1 - w - b) + w;
    return rgb;
}

Triple HslFromSrgb(const Triple &srgb)
{
    const double r = srgb[0], g = srgb[1], b = srgb[2];
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double d = max - min, l = (max + min) / 2;
    double h = 0, s = 0;
    if (d > 0) {
        // Components outside 0 to 1 can differ and still average to 0 or 1, where the divisor
        // would be zero.
        s = l == 0 || l == 1 ? 0 : (max - l) / std::min(l, 1 - l);
        // Comparing doubles exactly works because max is a copy of one of the three. For 220, 20,
        // 60 red is largest: (20 - 60) / 200 is -0.2, plus 6 is 5.8, times 60 is 348.
        if (max == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (max == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
    }
    return {normalisedHue(h), s * 100, l * 100};
}

Triple HwbFromSrgb(const Triple &srgb)
{
    const double white = std::min({srgb[0], srgb[1], srgb[2]});
    const double black = 1 - std::max({srgb[0], srgb[1], srgb[2]});
    return {HslFromSrgb(srgb)[0], white * 100, black * 100};
}

Triple OklabFromSrgb(const Triple &srgb)
{
    return OklabFromXyz(XyzFromLinearSrgb(LinearFromEncoded(srgb)));
}

// The result is not clamped. MapIntoSrgb relies on seeing components outside 0 to 1 to recognise a
// colour that does not fit.
Triple SrgbFromOklab(const Triple &oklab)
{
    return EncodedFromLinear(LinearSrgbFromXyz(XyzFromOklab(oklab)));
}

Triple CssLabFromSrgb(const Triple &srgb)
{
    return LabFromXyzD50(XyzD50FromXyzD65(XyzFromLinearSrgb(LinearFromEncoded(srgb))));
}

bool InSrgbGamut(const Triple &srgb)
{
    // The tolerance matches rounding to 8 bits: a component up to half a step outside still rounds
    // to 0 or 255. The upper bound is exclusive because 255.5 would round up to 256.
    constexpr double HalfStep = 0.5 / 255;
    return std::all_of(srgb.begin(), srgb.end(),
                       [](double c) { return c >= -HalfStep && c < 1 + HalfStep; });
}

// Both arguments must describe the same colour, srgb unclamped. A colour that does not fit keeps
// its OKLab lightness and hue while chroma is lowered, until clipping the rest changes it by less
// than Jnd. Every path returns components within 0 to 1.
GamutMapped MapIntoSrgb(const Triple &srgb, const Triple &oklab)
{
    const bool outside = !InSrgbGamut(srgb);
    if (oklab[0] >= 1)
        return {{1, 1, 1}, outside};
    if (oklab[0] <= 0)
        return {{0, 0, 0}, outside};
    if (!outside)
        return {clipped(srgb), false};
    const Triple origin = PolarFromRectangular(oklab);
    constexpr double Jnd = 0.02, Tolerance = 0.0001;
    Triple current = origin;
    const auto clip = [](const Triple &lch) {
        return clipped(SrgbFromOklab(RectangularFromPolar(lch)));
    };
    const auto delta = [](const Triple &clippedSrgb, const Triple &lch) {
        return deltaEOK(OklabFromSrgb(clippedSrgb), RectangularFromPolar(lch));
    };
    // If clipping alone already stays below the just noticeable difference, the full chroma is
    // kept and no search is needed.
    Triple clip0 = clip(current);
    if (delta(clip0, current) < Jnd)
        return {clip0, true};
    double low = 0, high = origin[1];
    // True while low is known to be inside the gamut. Once a chroma outside it has become low, all
    // later candidates are higher than that one, so the gamut test is skipped and only the
    // clipping distance decides.
    bool lowInGamut = true;
    // The interval halves on each pass, so a starting chroma of 0.3 takes at most 12 passes to get
    // below Tolerance.
    while (high - low > Tolerance) {
        const double chroma = (low + high) / 2;
        current[1] = chroma;
        if (lowInGamut && strictlyInGamut(SrgbFromOklab(RectangularFromPolar(current)))) {
            low = chroma;
            continue;
        }
        clip0 = clip(current);
        const double e = delta(clip0, current);
        if (e < Jnd) {
            // Close enough under the limit to stop: e = 0.01995 is accepted, while e = 0.019 moves
            // low up to try for more chroma.
            if (Jnd - e < Tolerance)
                return {clip0, true};
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return {clip0, true};
}

} // namespace catalog
