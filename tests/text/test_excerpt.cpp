// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Outside text as it may be shown: one line, short, no control or
// invisible character left to act or hide, and valid UTF-8 whatever came
// in.
#include "text/excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of inputs through VisibleExcerpt and compares the result byte for byte. Each row
// becomes a test of its own, named after its first field, so a new case needs just a new row.
struct ExcerptCase
{
    const char *name;
    // A std::string, not a char pointer, so that a case can hold a NUL in the middle; such a case
    // must give its length, as nul_and_delete does.
    std::string text;
    // Counts characters of the input, not bytes, and leaves out the ellipsis: 61 letters with a
    // limit of 60 give 60 letters and the ellipsis after them.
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
        // By Unicode category (the Unicode Character Database's): format
        // characters (Cf), separators (Zl, Zp), private use (Co) and
        // unassigned code points (Cn) escaped; marks, spaces and symbols
        // shown.
        ExcerptCase{"cf_zero_width_space", "crimson\u200B", 60, "crimson\\u200B"},
        ExcerptCase{"cf_zero_width_joiners", "a\u200Cb\u200Dc", 60, "a\\u200Cb\\u200Dc"},
        ExcerptCase{"cf_word_joiner", "a\u2060b", 60, "a\\u2060b"},
        ExcerptCase{"cf_byte_order_mark", "\uFEFFred", 60, "\\uFEFFred"},
        ExcerptCase{"cf_soft_hyphen", "cr\u00ADimson", 60, "cr\\u00ADimson"},
        ExcerptCase{"cf_mongolian_vowel_separator", "a\u180Eb", 60, "a\\u180Eb"},
        ExcerptCase{"cf_interlinear_annotation", "\uFFF9a\uFFFAb\uFFFB", 60,
                    "\\uFFF9a\\uFFFAb\\uFFFB"},
        ExcerptCase{"cf_language_tag", "a\U000E0001\U000E0041b", 60, "a\\U000E0001\\U000E0041b"},
        ExcerptCase{"cf_musical_beam", "a\U0001D173b", 60, "a\\U0001D173b"},
        ExcerptCase{"zp_paragraph_separator", "a\u2029b", 60, "a\\u2029b"},
        ExcerptCase{"co_private_use", "a\uE000\uF8FFb", 60, "a\\uE000\\uF8FFb"},
        ExcerptCase{"co_supplementary_private_use", "\U000F0000\U0010FFFD", 60,
                    "\\U000F0000\\U0010FFFD"},
        ExcerptCase{"cn_unassigned", "a\u0378b", 60, "a\\u0378b"},
        ExcerptCase{"cn_noncharacters", "\uFDD0\uFFFF\U0010FFFF", 60, "\\uFDD0\\uFFFF\\U0010FFFF"},
        ExcerptCase{"zs_no_break_space_kept", "a\u00A0b\u3000c", 60, "a\u00A0b\u3000c"},
        ExcerptCase{"mn_combining_mark_kept", "e\u0301", 60, "e\u0301"},
        ExcerptCase{"so_emoji_kept", "\U0001F600", 60, "\U0001F600"},
        // An escape counts as the one character it stands for.
        ExcerptCase{"escape_counts_once", "\u200B\u200B\u200B\u200B", 2,
                    "\\u200B\\u200B" + Ellipsis},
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
