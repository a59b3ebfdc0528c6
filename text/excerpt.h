// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Text from outside the program (a paste, a drop, an argument) as it may
// be shown: one line, cut short, every control character visible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// What an excerpt keeps of a longer text, in characters.
inline constexpr std::size_t ExcerptLength = 60;

// The UTF-8 text with each control character written as an escape (\n,
// \t, \r, \e, \xNN for the other C0 codes and DEL, \uNNNN for C1 controls,
// the line and paragraph separators and every bidirectional control: marks,
// embeddings, overrides, isolates), and every byte that is not UTF-8 as
// \xNN; longer than maxCharacters, it is cut there and ends in "…".
std::string VisibleExcerpt(std::string_view text, std::size_t maxCharacters = ExcerptLength);

} // namespace text
