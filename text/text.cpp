// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "text.h"

#include "excerpt.h"

#include <algorithm>
#include <limits>

namespace text {

// Keeps short texts within their capacity and converts between texts and integers. Joining takes
// only as much of the tail as still fits; the stored text never exceeds Capacity, so the
// subtraction cannot wrap. Parsing strips blanks, reads a prefix, then gathers digits in 64 bits
// and checks the bound before narrowing; a refusal throws ConvertError with the untrimmed input.
// The functions share no state and need no order of calls.
ShortString &ShortString::operator+=(std::string_view tail)
{
    m_text.append(tail.substr(0, Capacity - m_text.size()));
    return *this;
}

// The message quotes the escaped, shortened excerpt, while m_text keeps the whole input.
ConvertError::ConvertError(std::string_view text)
    : std::invalid_argument("'" + VisibleExcerpt(text) + "' is not a valid integer value"),
      m_text(text)
{
}

ShortString Copy(std::string_view text, int start, int count)
{
    if (count < 1)
        return {};
    const std::size_t first = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
    // substr throws for a position past the end, so that case returns first. A count that is too
    // large is clipped: Copy("12345", 4, 9) gives "45".
    if (first >= text.size())
        return {};
    return text.substr(first, static_cast<std::size_t>(count));
}

namespace {

int digitValue(char c, int base)
{
    // 36 is no digit in any base up to 36, so other characters fail the test below, as "F" (15)
    // does in base 10.
    int value = 36;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'z')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // For "  42 " first is 2 and the last non-blank is 3, giving two characters.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    std::string_view rest = trimBlanks(text);
    int base = 10;
    bool negative = false;
    // A dollar sign and a sign exclude each other: in "$-1" the minus is then read as a digit and
    // refused.
    if (!rest.empty() && rest.front() == '$') {
        base = 16;
        rest.remove_prefix(1);
    } else if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Catches a blank text as well as a lone "$", "+" or "-".
    if (rest.empty())
        throw ConvertError(text);

    // Hexadecimal is a 32-bit pattern; decimal is bounded by the sign.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                : negative ? 0x80000000ull
                                           : 0x7FFFFFFFull;
    std::uint64_t value = 0;
    for (char c : rest) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            throw ConvertError(text);
        value = value * base + static_cast<unsigned>(digit);
        // Checked after each digit, so value is within limit before the next multiplication and 64
        // bits cannot overflow, however long the text.
        if (value > limit)
            throw ConvertError(text);
    }
    if (base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    // Negated in 64 bits because 0x80000000, allowed for "-2147483648", has no positive 32-bit
    // counterpart.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                    : static_cast<std::int32_t>(value);
}

ShortString IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

ShortString FormatNumber(std::string_view picture, std::int64_t value)
{
    if (picture.empty() ||
        std::any_of(picture.begin(), picture.end(), [](char c) { return c != '0'; }))
        throw std::invalid_argument("unsupported number picture '" + std::string(picture) + "'");
    // Magnitude as unsigned so the most negative number formats too.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // The sign is not counted in the width: "000" turns -7 into "-007", and 1234 stays whole.
    if (digits.size() < picture.size())
        digits.insert(0, picture.size() - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

} // namespace text
