// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Text from outside the program (a paste, a drop, an argument) as it may
// be shown: one line, cut short, every control and invisible character
// visible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// What an excerpt keeps of a longer text, in characters.
inline constexpr std::size_t ExcerptLength = 60;

// Whether an excerpt writes the code point as an escape: by its Unicode
// category (Qt's data), every control (Cc), format character (Cf: the
// bidirectional controls, zero widths, joiners, the word joiner, the byte
// order mark, the soft hyphen, tags), line and paragraph separator (Zl,
// Zp), surrogate (Cs), private-use (Co) and unassigned (Cn) code point.
bool ShownAsEscape(char32_t code);

// The UTF-8 text with each character ShownAsEscape says written as an
// escape (\n, \t, \r, \e, \xNN for the other C0 codes and DEL, \uNNNN up
// to U+FFFF and \UNNNNNNNN beyond), and every byte that is not UTF-8 as
// \xNN; longer than maxCharacters, it is cut there and ends in "…".
std::string VisibleExcerpt(std::string_view text, std::size_t maxCharacters = ExcerptLength);

} // namespace text
