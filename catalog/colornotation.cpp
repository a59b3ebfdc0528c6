// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colornotation.h"

#include "colorspaces.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

namespace catalog {

namespace {

// A hue rounded to 360 is 0 again; a powerless one is 0.
std::string hueText(double hue, bool powerless)
{
    if (powerless)
        return "0";
    std::string text = DecimalText(hue, 2);
    return text == "360" ? "0" : text;
}

// A value rounded to a few places as a whole number of their units, the
// sign apart: -47.8812 to 2 places is 4788, negative.
struct Rounded
{
    bool negative;
    std::uint64_t digits;

    // As to_chars writes it: the sign even of a value that rounds to
    // zero, at least one digit before the point.
    std::string text(int places) const
    {
        char buffer[32];
        char *end = std::end(buffer);
        char *at = end;
        std::uint64_t rest = digits;
        for (int i = 0; i < places; ++i, rest /= 10)
            *--at = static_cast<char>('0' + rest % 10);
        if (places > 0)
            *--at = '.';
        do {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative)
            *--at = '-';
        return std::string(at, end);
    }
};

// to_chars rounds the exact binary value, and its general algorithm costs
// as much as all the colour arithmetic of a notation, a dozen times for
// each of --list's 140 constants. For the notations' few places and small
// values the product by a power of ten is within a ten-millionth of the
// exact one, so away from halfway both round to the same whole number;
// near halfway (2.675, 0.125) the caller asks to_chars.
std::optional<Rounded> roundedQuickly(double value, int places)
{
    constexpr double Powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (places < 0 || places >= static_cast<int>(std::size(Powers)))
        return std::nullopt;
    const double scaled = std::abs(value) * Powers[places]; // exact power: one rounding
    if (!(scaled < 1e9))                                    // NaN as well
        return std::nullopt;
    const double nearest = std::round(scaled);
    if (std::abs(std::abs(scaled - nearest) - 0.5) < 1e-6)
        return std::nullopt;
    return Rounded{std::signbit(value), static_cast<std::uint64_t>(nearest)};
}

} // namespace

std::string FixedText(double value, int places)
{
    if (const std::optional<Rounded> r = roundedQuickly(value, places))
        return r->text(places);
    // to_chars, not printf: the C locale's point whatever locale the
    // process runs under (Qt sets the user's).
    char text[400];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    if (error != std::errc())
        return "0";
    return std::string(text, end);
}

std::string DecimalText(double value, int places)
{
    if (std::optional<Rounded> r = roundedQuickly(value, places)) {
        while (places > 0 && r->digits % 10 == 0) {
            r->digits /= 10;
            --places;
        }
        if (r->digits == 0)
            return "0";
        return r->text(places);
    }
    std::string result = FixedText(value, places);
    if (result.find('.') != result.npos) {
        while (result.back() == '0')
            result.pop_back();
        if (result.back() == '.')
            result.pop_back();
    }
    if (result == "-0")
        result = "0";
    return result;
}

Notations NotationsOf(const Rgb &color)
{
    const Triple srgb = SrgbOf(color);
    const bool grey = color.red == color.green && color.green == color.blue;
    const Triple hsl = HslFromSrgb(srgb);
    const Triple hwb = HwbFromSrgb(srgb);
    // OKLab and CSS Lab both start from the same linear light and XYZ:
    // worked out once, as OklabFromSrgb and CssLabFromSrgb each would.
    const Triple xyz = XyzFromLinearSrgb(LinearFromEncoded(srgb));
    const Triple oklch = PolarFromRectangular(OklabFromXyz(xyz));
    const Triple lab = LabFromXyzD50(XyzD50FromXyzD65(xyz));
    Notations n;
    n.hslHue = hueText(hsl[0], grey);
    n.hslSaturation = DecimalText(hsl[1], 1);
    n.hslLightness = DecimalText(hsl[2], 1);
    n.hwbHue = hueText(hwb[0], grey);
    n.hwbWhiteness = DecimalText(hwb[1], 1);
    n.hwbBlackness = DecimalText(hwb[2], 1);
    n.oklchLightness = DecimalText(oklch[0], 4);
    n.oklchChroma = DecimalText(oklch[1], 4);
    // A grey's chroma is rounding noise and its hue has no meaning.
    n.oklchHue = hueText(oklch[2], grey || n.oklchChroma == "0");
    n.labLightness = DecimalText(lab[0], 2);
    n.labA = DecimalText(grey ? 0 : lab[1], 2);
    n.labB = DecimalText(grey ? 0 : lab[2], 2);
    return n;
}

namespace {

// A CSS function of three components, as CSS Color 4 writes them, the last
// two in unit (the percent of hsl() and hwb()).
std::string cssFunction(std::string_view name, std::string_view a, std::string_view b,
                        std::string_view c, std::string_view unit = {})
{
    std::string text;
    text.reserve(name.size() + a.size() + b.size() + c.size() + 2 * unit.size() + 4);
    text.append(name).append(1, '(').append(a).append(1, ' ').append(b).append(unit);
    text.append(1, ' ').append(c).append(unit).append(1, ')');
    return text;
}

} // namespace

std::string HslText(const Notations &n)
{
    return cssFunction("hsl", n.hslHue, n.hslSaturation, n.hslLightness, "%");
}

std::string HwbText(const Notations &n)
{
    return cssFunction("hwb", n.hwbHue, n.hwbWhiteness, n.hwbBlackness, "%");
}

std::string OklchText(const Notations &n)
{
    return cssFunction("oklch", n.oklchLightness, n.oklchChroma, n.oklchHue);
}

std::string LabText(const Notations &n)
{
    return cssFunction("lab", n.labLightness, n.labA, n.labB);
}

std::string HslText(const Rgb &color)
{
    return HslText(NotationsOf(color));
}

std::string HwbText(const Rgb &color)
{
    return HwbText(NotationsOf(color));
}

std::string OklchText(const Rgb &color)
{
    return OklchText(NotationsOf(color));
}

std::string LabText(const Rgb &color)
{
    return LabText(NotationsOf(color));
}

std::string RgbText(const Rgb &color)
{
    return cssFunction("rgb", std::to_string(color.red), std::to_string(color.green),
                       std::to_string(color.blue));
}

std::string TColorText(const Rgb &color)
{
    char text[16];
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", color.blue, color.green, color.red);
    return text;
}

std::string LchText(const Rgb &color)
{
    const bool grey = color.red == color.green && color.green == color.blue;
    const Triple lch = PolarFromRectangular(CssLabFromSrgb(SrgbOf(color)));
    const std::string chroma = DecimalText(grey ? 0 : lch[1], 2);
    return cssFunction("lch", DecimalText(lch[0], 2), chroma, hueText(lch[2], chroma == "0"));
}

std::string OklabText(const Rgb &color)
{
    const bool grey = color.red == color.green && color.green == color.blue;
    const Triple oklab = OklabFromSrgb(SrgbOf(color));
    return cssFunction("oklab", DecimalText(oklab[0], 4), DecimalText(grey ? 0 : oklab[1], 4),
                       DecimalText(grey ? 0 : oklab[2], 4));
}

} // namespace catalog
