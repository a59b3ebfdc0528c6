// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Colours as people write them: #rgb and #rrggbb, rgb(r, g, b), a triple
// r,g,b (the captions' own 220,020,060 among them), the value text
// $00rrggbb, a decimal colour number, or an identifier of the catalogue.
#pragma once

#include "catalog/colorcatalog.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace catalog {

struct Rgb
{
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Thrown for a text that is none of the forms; names the text and lists
// the forms that are accepted.
class ColorTextError : public std::invalid_argument
{
public:
    explicit ColorTextError(std::string_view text);
    const std::string &text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// The longest text ReadColorText reads, blanks around it aside.
inline constexpr std::size_t MaxColorTextLength = 256;

// Blanks around the text are ignored; letters may be of either case, and
// an identifier may be written with or without its "cl". The error's text
// shows an excerpt of the text, control characters made visible.
Rgb ReadColorText(std::string_view text, const ColorCatalog &colors);

// #rrggbb, lower case.
std::string WebColor(const Rgb &color);

// A catalogue entry's components as a colour.
Rgb RgbOf(const ColorCatalog &colors, int entry);

// Lower case in ASCII, whatever the locale: under a Turkish one,
// std::tolower would make "I" a dotless i, and no name would match.
std::string FoldCase(std::string_view text);

} // namespace catalog
