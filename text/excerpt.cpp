// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "excerpt.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace text {

namespace {

// The length of the UTF-8 sequence at text's start, 0 if there is none.
std::size_t sequenceLength(std::string_view text, char32_t *code)
{
    // Plain char may be signed, and 0xE2 would then compare below 0x80; the cast keeps the lead
    // tests right. The caller must pass a text that is not empty, since byte(0) is read unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the text's end is refused here, before the loop could read past it.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 80 A6 goes 0x2, 0x80, 0x2026.
        value = value << 6 | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are no text.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Least is indexed by length: E0 80 80 decodes to 0, under the 0x800 a three-byte form must
    // reach.
    if (value < Least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    *code = value;
    return length;
}

struct CodeRange
{
    char32_t first, last;
};

// Inclusive ranges in ascending order without overlap, which the binary search in ShownAsEscape
// relies on.
constexpr CodeRange HiddenRanges[] = {
#include "hiddencharacters.inc"
};

std::string escaped(char32_t code)
{
    switch (code) {
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case 0x1B:
        return "\\e";
    default:
        break;
    }
    // Room for the longest escape, \U and eight digits, with its terminating zero: 11 bytes.
    char text[12];
    if (code < 0x80)
        std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned>(code));
    else if (code <= 0xFFFF)
        std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(code));
    else
        std::snprintf(text, sizeof text, "\\U%08X", static_cast<unsigned>(code));
    return text;
}

} // namespace

bool ShownAsEscape(char32_t code)
{
    const auto after =
        std::upper_bound(std::begin(HiddenRanges), std::end(HiddenRanges), code,
                         [](char32_t c, const CodeRange &range) { return c < range.first; });
    // Only the last range that starts at or before the code can hold it. When the search stops at
    // the first range there is none before it, so prev must not run.
    return after != std::begin(HiddenRanges) && code <= std::prev(after)->last;
}

std::string VisibleExcerpt(std::string_view text, std::size_t maxCharacters)
{
    std::string shown;
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested only while text remains, so a text of exactly maxCharacters gets no ellipsis.
        if (characters == maxCharacters) {
            shown += "\u2026";
            break;
        }
        char32_t code = 0;
        const std::size_t length = sequenceLength(text, &code);
        if (length == 0) {
            char byte[5];
            std::snprintf(byte, sizeof byte, "\\x%02X", static_cast<unsigned char>(text[0]));
            shown += byte;
            // One byte only, so decoding picks up again at the next: C3 41 shows as \xC3A.
            text.remove_prefix(1);
        } else {
            if (ShownAsEscape(code))
                shown += escaped(code);
            else
                shown += text.substr(0, length);
            text.remove_prefix(length);
        }
        // An escape counts as one character however long it is written, so the cut never splits
        // one.
        ++characters;
    }
    return shown;
}

} // namespace text
