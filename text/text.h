// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Counted texts and the small text conversions the palette is written in
// terms of. No Qt here: the colour catalogue builds on these alone.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// A text of at most 255 characters. Storing a longer one keeps its first 255
// characters, and joining keeps at most 255 characters of the result.
class ShortString
{
public:
    static constexpr std::size_t Capacity = 255;

    ShortString() = default;
    ShortString(std::string_view text) : m_text(text.substr(0, Capacity)) {}
    ShortString(const char *text) : ShortString(std::string_view(text)) {}
    ShortString(const std::string &text) : ShortString(std::string_view(text)) {}

    const std::string &str() const noexcept { return m_text; }
    std::string_view view() const noexcept { return m_text; }
    std::size_t length() const noexcept { return m_text.size(); }
    bool empty() const noexcept { return m_text.empty(); }

    ShortString &operator+=(std::string_view tail);
    friend ShortString operator+(ShortString head, const ShortString &tail)
    {
        return head += tail.view();
    }

    // Byte by byte on unsigned codes, no locale: std::char_traits<char>
    // compares as unsigned char, and a prefix sorts first.
    friend bool operator==(const ShortString &, const ShortString &) = default;
    friend std::strong_ordering operator<=>(const ShortString &a, const ShortString &b)
    {
        return a.view() <=> b.view();
    }

private:
    std::string m_text;
};

// Thrown by StrToInt for a text that is not a number; quotes the text.
class ConvertError : public std::invalid_argument
{
public:
    explicit ConvertError(std::string_view text);
    const std::string &text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// Substring by 1-based start and count, clipped to the text: a count below 1
// or a start past the end gives the empty text, a start below 1 counts as 1
// without shortening the count.
ShortString Copy(std::string_view text, int start, int count);

// Blanks around the text are ignored. "$" makes the rest hexadecimal, digits
// in either case, up to 32 bits, read as a bit pattern ("$FFFFFFFF" is -1);
// otherwise an optional sign and decimal digits within the 32-bit range.
// Anything else throws ConvertError.
std::int32_t StrToInt(std::string_view text);

// Decimal, no leading zeros or blanks.
ShortString IntToStr(std::int64_t value);

// Number by a picture of zero digits ("000"): at least that many digits,
// padded with leading zeros, a minus sign in front of negative numbers.
ShortString FormatNumber(std::string_view picture, std::int64_t value);

} // namespace text
