// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The texts a user copies of a constant, one a field, against the
// constants' values and the CSS Color 4 names.
#include "catalog/builtincolors.h"
#include "catalog/valuecaption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compares exactly, case included, and returns the 1-based entry, or 0 when no constant has the
// identifier.
int entryOf(const catalog::ColorCatalog &colors, std::string_view identifier)
{
    for (int entry = 1; entry <= colors.Count(); ++entry)
        if (colors.Identifier(entry).view() == identifier)
            return entry;
    return 0;
}

struct FieldCase
{
    const char *identifier;
    catalog::Field field;
    const char *text;
};

class FieldTextTest : public testing::TestWithParam<FieldCase>
{
};

TEST_P(FieldTextTest, IsWhatTheUserCopies)
{
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const FieldCase &c = GetParam();
    const int entry = entryOf(colors, c.identifier);
    // Stops the test here, so that the 0 of a failed search is never passed on as an entry.
    ASSERT_NE(entry, 0) << c.identifier;
    EXPECT_EQ(catalog::FieldText(colors, entry, c.field), c.text);
}

using F = catalog::Field;
// The triple pads each channel to three digits, so 20 becomes "020". The decimal is the same
// number as the value text: 0xdc143c = 220 * 65536 + 20 * 256 + 60 = 14423100. An empty CSS name
// has two causes: clMediumPurple shares its name with a CSS colour of another value, and clLtRed
// has no counterpart.
INSTANTIATE_TEST_SUITE_P(Fields, FieldTextTest,
                         testing::Values(FieldCase{"clCrimson", F::Identifier, "clCrimson"},
                                         FieldCase{"clCrimson", F::Triple, "220,020,060"},
                                         FieldCase{"clCrimson", F::ValueText, "$00dc143c"},
                                         FieldCase{"clCrimson", F::Decimal, "14423100"},
                                         FieldCase{"clCrimson", F::WebColor, "#dc143c"},
                                         FieldCase{"clCrimson", F::CssName, "crimson"},
                                         // Upper-case digits kept where the value text has them;
                                         // the web colour is always lower case.
                                         FieldCase{"clSilver", F::ValueText, "$00C6C6C6"},
                                         FieldCase{"clSilver", F::WebColor, "#c6c6c6"},
                                         // The CSS name only where it is the same colour.
                                         FieldCase{"clThstle", F::CssName, "thistle"},
                                         FieldCase{"clMediumPurple", F::CssName, ""},
                                         FieldCase{"clLtRed", F::CssName, ""},
                                         FieldCase{"clBlack", F::Decimal, "0"}),
                         [](const testing::TestParamInfo<FieldCase> &info) {
                             // Skips the leading "cl", so every identifier in the table must have
                             // at least those two characters. The index keeps the names unique
                             // where a constant has several rows: Crimson_0, Crimson_1 and so on.
                             return std::string(info.param.identifier + 2) + "_" +
                                    std::to_string(info.index);
                         });

// Pins the number of constants and both ends of the table, so an entry added, lost or moved at
// either end shows up here.
TEST(BuiltInCatalogTest, HoldsTheTableInItsOrder)
{
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    // Must hold before the lines below ask for entry 140, hence an assertion that ends the test.
    ASSERT_EQ(colors.Count(), 140);
    EXPECT_EQ(colors.Identifier(1).view(), "clAliceblue");
    EXPECT_EQ(colors.Identifier(140).view(), "clYellowGreen");
    EXPECT_EQ(colors.ValueText(140).view(), "$009acd32");
}

} // namespace
