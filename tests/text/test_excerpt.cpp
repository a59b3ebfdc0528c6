// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Outside text as it may be shown: one line, short, no control character
// left to act, and valid UTF-8 whatever came in.
#include "text/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExcerptCase
{
    const char *name;
    std::string text;
    std::size_t maxCharacters;
    std::string shown;
};

class ExcerptTest : public testing::TestWithParam<ExcerptCase>
{
};

TEST_P(ExcerptTest, ShowsTheTextVisibly)
{
    const ExcerptCase &c = GetParam();
    EXPECT_EQ(text::VisibleExcerpt(c.text, c.maxCharacters), c.shown);
}

const std::string Ellipsis = "\u2026";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcerptTest,
    testing::Values(
        ExcerptCase{"plain", "#dc143d", 60, "#dc143d"}, ExcerptCase{"empty", "", 60, ""},
        ExcerptCase{"newline_tab_return", "a\nb\tc\rd", 60, "a\\nb\\tc\\rd"},
        ExcerptCase{"terminal_title", "\x1b]0;T\x07", 60, "\\e]0;T\\x07"},
        ExcerptCase{"nul_and_delete", std::string("a\0b\x7f", 4), 60, "a\\x00b\\x7F"},
        ExcerptCase{"c1_control", "a\u0085b", 60, "a\\u0085b"},
        ExcerptCase{"bidirectional_override", "r\u202Eed", 60, "r\\u202Eed"},
        ExcerptCase{"line_separator", "a\u2028b", 60, "a\\u2028b"},
        ExcerptCase{"left_to_right_mark", "a\u200Eb", 60, "a\\u200Eb"},
        ExcerptCase{"right_to_left_mark", "a\u200Fb", 60, "a\\u200Fb"},
        ExcerptCase{"arabic_letter_mark", "a\u061Cb", 60, "a\\u061Cb"},
        ExcerptCase{"bidirectional_isolates", "a\u2067b\u2069c", 60, "a\\u2067b\\u2069c"},
        ExcerptCase{"letters_kept", "Grün ΔE", 60, "Grün ΔE"},
        ExcerptCase{"invalid_byte",
                    "a\xff"
                    "b",
                    60, "a\\xFFb"},
        ExcerptCase{"truncated_sequence", "a\xc3", 60, "a\\xC3"},
        ExcerptCase{"overlong_slash", "\xc0\xaf", 60, "\\xC0\\xAF"},
        ExcerptCase{"surrogate", "\xed\xa0\x80", 60, "\\xED\\xA0\\x80"},
        ExcerptCase{"cut_with_ellipsis", std::string(61, 'x'), 60, std::string(60, 'x') + Ellipsis},
        ExcerptCase{"just_fits", std::string(60, 'x'), 60, std::string(60, 'x')},
        // Characters, not bytes: a two-byte letter is never split.
        ExcerptCase{"cut_between_letters", "ääää", 3, "äää" + Ellipsis}),
    [](const testing::TestParamInfo<ExcerptCase> &info) { return std::string(info.param.name); });

} // namespace
