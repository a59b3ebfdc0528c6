// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A colour picked in the editor, written as the literal it replaces is
// written. Each row's literal is read as its notation's own definition
// says (CSS Color 4's #rrggbbaa, Qt's #aarrggbb, TColor's $00BBGGRR,
// Android's 0xAARRGGBB); the expected texts are worked out by hand:
// crimson is 220, 20, 60 (#dc143c), its HSL by CSS Color 4's formula
// hsl(348 83.3% 47.1%), and 0.5 of alpha is 128/255, 0x80.
#include "lsp/colorservice.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

struct Row
{
    const char *name;
    const char16_t *literal;
    int literalBlue; // every literal is 220, 20, literalBlue
    std::optional<double> literalAlpha;
    double alpha; // of the picked colour, crimson
    const char16_t *expected;
};

// A row by its name, in the listing and in a failure.
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name;
}

const std::optional<double> none;
const std::optional<double> half = 128 / 255.0;

const Row rows[] = {
    {"hex_upper_case_kept", u"#DC143D", 61, none, 1.0, u"#DC143C"},
    {"hex_lower_case_kept", u"#dc143d", 61, none, 1.0, u"#dc143c"},
    {"css_rrggbbaa", u"#dc143d80", 61, half, 0.5, u"#dc143c80"},
    {"qt_aarrggbb", u"#80dc143d", 61, half, 0.5, u"#80dc143c"},
    {"short_hex_written_out", u"#d14", 0x44, none, 1.0, u"#dc143c"},
    {"tcolor_00bbggrr", u"$003D14DC", 61, none, 1.0, u"$003C14DC"},
    {"android_0xaarrggbb", u"0xFFDC143D", 61, 1.0, 1.0, u"0xFFDC143C"},
    {"c_0xrrggbb", u"0xdc143d", 61, none, 1.0, u"0xdc143c"},
    {"rgb_commas", u"rgb(220, 20, 61)", 61, none, 1.0, u"rgb(220, 20, 60)"},
    {"rgb_slash_alpha", u"rgb(220 20 61 / 50%)", 61, 0.5, 0.5, u"rgb(220 20 60 / 0.5)"},
    {"rgba_legacy", u"rgba(220,20,61,0.5)", 61, 0.5, 0.5, u"rgba(220,20,60,0.5)"},
    {"hsl", u"hsl(348, 83%, 47%)", 61, none, 1.0, u"hsl(348 83.3% 47.1%)"},
    {"hsl_cannot_keep_a_picked_alpha", u"hsl(348, 83%, 47%)", 61, none, 0.5, u""},
    {"a_name_has_no_notation", u"crimson", 60, none, 1.0, u""},
};

class Notation : public testing::TestWithParam<Row>
{
};

TEST_P(Notation, PickedColorInTheLiteralsNotation)
{
    const Row &row = GetParam();
    const catalog::Rgb crimson{220, 20, 60};
    EXPECT_EQ(lsp::inNotationOf(QString::fromUtf16(row.literal), crimson, row.alpha,
                                {220, 20, row.literalBlue}, row.literalAlpha)
                  .toStdString(),
              QString::fromUtf16(row.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Rows, Notation, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row> &info) { return info.param.name; });

} // namespace
