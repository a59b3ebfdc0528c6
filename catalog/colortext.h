// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Colours as people write them: #rgb, #rgba, #rrggbb and #rrggbbaa, the
// functions of CSS Color Module Level 4 (rgb(), rgba(), hsl(), hsla(),
// hwb(), lab(), lch(), oklab(), oklch(), and color() in each of its
// spaces: srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, rec2020,
// xyz, xyz-d50 and xyz-d65), its keyword transparent (black, alpha 0), a
// triple r,g,b (the captions' own 220,020,060 among them), the value text
// $00rrggbb, a decimal colour number, or a name: an identifier of the
// catalogue, a CSS name or an X11 name, in that precedence. currentcolor
// is refused with its reason: a palette has no text around a colour.
#pragma once

#include "catalog/colorcatalog.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

struct Rgb
{
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Every form a colour text may take, as a list a message can end with.
std::string ColorTextForms();

// Thrown for a text that is none of the forms; names the text and lists
// the forms that are accepted.
class ColorTextError : public std::invalid_argument
{
public:
    explicit ColorTextError(std::string_view text);
    // A notation recognised but malformed: the reason names it, as in
    // "hsl(): the hue must be a number or an angle".
    ColorTextError(std::string_view text, const std::string &reason);
    const std::string &text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// The longest text ReadColorText reads, blanks around it aside.
inline constexpr std::size_t MaxColorTextLength = 256;

// What a colour text says beyond its colour.
struct ColorReading
{
    Rgb color;
    // The opacity the text gave, 0 to 1; the palette has no transparency,
    // so it plays no part in the colour.
    std::optional<double> alpha;
    // The text named a colour outside sRGB, brought into it by CSS Color
    // 4's gamut mapping.
    bool mapped = false;
};

// Blanks around the text are ignored; letters may be of either case, and
// names may be written with blanks and with or without their "cl". The
// CSS functions clamp their components as CSS does (rgb(300 0 0) is red);
// the bare triple takes 0 to 255 only. A number too small for a double is
// 0 (rgb(1e-400 0 0) is black), one beyond a million is refused. The error's text shows an excerpt
// of the text, control and invisible characters made visible.
ColorReading ReadColor(std::string_view text, const ColorCatalog &colors);
// ReadColor's colour alone.
Rgb ReadColorText(std::string_view text, const ColorCatalog &colors);

// "alpha 50% ignored" for a reading with an alpha below 1, otherwise
// empty.
std::string AlphaNote(const ColorReading &reading);

// #rrggbb, lower case.
std::string WebColor(const Rgb &color);

// A catalogue entry's components as a colour.
Rgb RgbOf(const ColorCatalog &colors, int entry);

// Lower case in ASCII, whatever the locale: under a Turkish one,
// std::tolower would make "I" a dotless i, and no name would match.
std::string FoldCase(std::string_view text);

} // namespace catalog
