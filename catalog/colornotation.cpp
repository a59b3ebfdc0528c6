// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colornotation.h"

#include "colorspaces.h"

#include <charconv>
#include <cmath>
#include <cstdio>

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

} // namespace

std::string FixedText(double value, int places)
{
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
    const Triple oklch = PolarFromRectangular(OklabFromSrgb(srgb));
    const Triple lab = CssLabFromSrgb(srgb);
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

// A CSS function of three components, as CSS Color 4 writes them.
std::string cssFunction(const char *name, const std::string &a, const std::string &b,
                        const std::string &c)
{
    return name + ('(' + a + ' ' + b + ' ' + c + ')');
}

} // namespace

std::string HslText(const Notations &n)
{
    return cssFunction("hsl", n.hslHue, n.hslSaturation + '%', n.hslLightness + '%');
}

std::string HwbText(const Notations &n)
{
    return cssFunction("hwb", n.hwbHue, n.hwbWhiteness + '%', n.hwbBlackness + '%');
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
