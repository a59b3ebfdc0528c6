// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colortext.h"

#include "text/excerpt.h"
#include "webnames.h"

#include <algorithm>
#include <cstdio>

namespace catalog {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// All hexadecimal digits, at most six of them: their value; otherwise -1.
long hexNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 6)
        return -1;
    long value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

// Larger than any colour number, as decimalNumber gives it.
constexpr long TooLarge = 0x1000000;

// All decimal digits, leading zeros as many as there are: their value, or
// TooLarge from there on; otherwise -1.
long decimalNumber(std::string_view digits)
{
    if (digits.empty())
        return -1;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = std::min(TooLarge, value * 10 + (c - '0'));
    }
    return value;
}

Rgb fromNumber(long number)
{
    return {static_cast<int>(number >> 16 & 0xFF), static_cast<int>(number >> 8 & 0xFF),
            static_cast<int>(number & 0xFF)};
}

// Three components 0 to 255, separated by commas, blanks around each.
bool readTriple(std::string_view text, Rgb *color)
{
    int components[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = i < 2 ? text.find(',') : text.size();
        if (comma == std::string_view::npos || (i == 2 && text.find(',') != text.npos))
            return false;
        const long value = decimalNumber(trimmed(text.substr(0, comma)));
        if (value < 0 || value > 255)
            return false;
        components[i] = static_cast<int>(value);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    *color = {components[0], components[1], components[2]};
    return true;
}

} // namespace

ColorTextError::ColorTextError(std::string_view text)
    : std::invalid_argument("\"" + platform::VisibleExcerpt(text) +
                            "\" is not a colour; give #rgb, #rrggbb, rgb(r, g, b), r,g,b, "
                            "$00rrggbb, a colour number from 0 to 16777215 or an identifier "
                            "such as clCrimson"),
      m_text(text)
{
}

Rgb ReadColorText(std::string_view original, const ColorCatalog &colors)
{
    const std::string_view text = trimmed(original);
    // No colour text is longer: a megabyte pasted by mistake is refused at
    // once rather than compared with every identifier.
    if (text.size() > MaxColorTextLength)
        throw ColorTextError(original);
    Rgb color;
    if (!text.empty() && text.front() == '#') {
        const std::string_view digits = text.substr(1);
        const long value = hexNumber(digits);
        if (value >= 0 && digits.size() == 6)
            return fromNumber(value);
        if (value >= 0 && digits.size() == 3)
            return {hexDigit(digits[0]) * 17, hexDigit(digits[1]) * 17, hexDigit(digits[2]) * 17};
        throw ColorTextError(original);
    }
    if (text.size() == 9 && text.substr(0, 3) == "$00") {
        const long value = hexNumber(text.substr(3));
        if (value >= 0)
            return fromNumber(value);
        throw ColorTextError(original);
    }
    const std::string folded = FoldCase(text);
    if (folded.size() > 5 && folded.substr(0, 4) == "rgb(" && folded.back() == ')') {
        if (readTriple(text.substr(4, text.size() - 5), &color))
            return color;
        throw ColorTextError(original);
    }
    if (text.find(',') != text.npos) {
        if (readTriple(text, &color))
            return color;
        throw ColorTextError(original);
    }
    if (const long number = decimalNumber(text); number >= 0) {
        if (number <= 0xFFFFFF)
            return fromNumber(number);
        throw ColorTextError(original);
    }
    if (!folded.empty()) {
        for (int entry = 1; entry <= colors.Count(); ++entry) {
            const std::string identifier = FoldCase(colors.Identifier(entry).view());
            if (identifier == folded || (identifier.size() > 2 && identifier.substr(0, 2) == "cl" &&
                                         identifier.substr(2) == folded))
                return RgbOf(colors, entry);
        }
        // After the constants, so that a constant wins over a web colour of
        // its name (mediumpurple is clMediumPurple).
        if (const std::optional<Rgb> css = CssColour(folded))
            return *css;
        if (const std::optional<Rgb> x11 = X11Colour(folded))
            return *x11;
    }
    throw ColorTextError(original);
}

Rgb RgbOf(const ColorCatalog &colors, int entry)
{
    return {colors.Red(entry), colors.Green(entry), colors.Blue(entry)};
}

std::string FoldCase(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return result;
}

std::string WebColor(const Rgb &color)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red & 0xFF, color.green & 0xFF,
                  color.blue & 0xFF);
    return text;
}

} // namespace catalog
