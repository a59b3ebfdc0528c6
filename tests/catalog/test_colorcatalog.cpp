// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using namespace catalog;

namespace {

// One expected catalogue row. The components stand beside the value text as separate decimal
// numbers, so the parsing is checked against figures that were not derived from it: "$001e90ff"
// must give 30, 144, 255.
struct EntryCase
{
    int entry;
    const char *identifier;
    const char *valueText;
    int red, green, blue;
};

// GoogleTest finds this function through the parameter's namespace and prints a failing case by
// its identifier.
void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.identifier;
}

class BuiltInEntryTest : public testing::TestWithParam<EntryCase>
{
protected:
    static const ColorCatalog &catalog()
    {
        // Built on the first call and shared by the cases of this suite. It is const, so no case
        // can change what a later one reads.
        static const ColorCatalog c = builtInCatalog();
        return c;
    }
};

TEST_P(BuiltInEntryTest, HoldsTextsAndComponents)
{
    const EntryCase &e = GetParam();
    const ColorCatalog &c = catalog();
    EXPECT_EQ(c.Identifier(e.entry).str(), e.identifier);
    EXPECT_EQ(c.ValueText(e.entry).str(), e.valueText);
    EXPECT_EQ(c.Red(e.entry), e.red);
    EXPECT_EQ(c.Green(e.entry), e.green);
    EXPECT_EQ(c.Blue(e.entry), e.blue);
}

// The rows cover the first and last entries (1 and 140), both pairs with a shared value (37 and
// 39, 85 and 87) and value texts with upper-case digits (68 and 122). The identifier becomes the
// test name, so it must be unique here and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Edges, BuiltInEntryTest,
    testing::Values(EntryCase{1, "clAliceblue", "$00f0f8ff", 240, 248, 255},
                    EntryCase{6, "clBlack", "$00000000", 0, 0, 0},
                    EntryCase{37, "clDeepSkyBlue", "$001e90ff", 30, 144, 255},
                    EntryCase{39, "clDodgerBlue", "$001e90ff", 30, 144, 255},
                    EntryCase{68, "clLtRed", "$00CC0000", 204, 0, 0},
                    EntryCase{84, "clMediumPurple", "$0009370d", 9, 55, 13},
                    EntryCase{85, "clMediumSeaGreen", "$003cb371", 60, 179, 113},
                    EntryCase{87, "clMediumSpringGreen", "$003cb371", 60, 179, 113},
                    EntryCase{122, "clSilver", "$00C6C6C6", 198, 198, 198},
                    EntryCase{137, "clWhite", "$00ffffff", 255, 255, 255},
                    EntryCase{140, "clYellowGreen", "$009acd32", 154, 205, 50}),
    [](const auto &info) { return std::string(info.param.identifier); });

TEST(BuiltInListTest, FillsAllEntriesConsistently)
{
    const ColorCatalog c = builtInCatalog();
    ASSERT_EQ(c.Count(), 140);
    std::set<std::string> valueTexts;
    for (int n = 1; n <= c.Count(); ++n) {
        const std::string text = c.ValueText(n).str();
        // Fatal, because the lines below rely on a "$" followed by eight digits.
        ASSERT_EQ(text.size(), 9u) << n;
        // Without its "$" the text is one hexadecimal number: "$00f0f8ff" gives 15792383, which is
        // 240 * 65536 + 248 * 256 + 255. The three components cannot add up to more than 0xffffff,
        // so this also requires the two leading digits to be zero.
        const long number = std::stol(text.substr(1), nullptr, 16);
        EXPECT_EQ(number, c.Red(n) * 65536L + c.Green(n) * 256L + c.Blue(n)) << text;
        valueTexts.insert(text);
    }
    EXPECT_EQ(valueTexts.size(), 138u) << "exactly two pairs share a value text";
}

TEST(ColorCatalogTest, StartsEmpty)
{
    const ColorCatalog c;
    EXPECT_EQ(c.Count(), 0);
    // Entries are numbered from 1, so in an empty catalogue even entry 1 is out of range.
    EXPECT_THROW(c.Identifier(1), std::out_of_range);
}

TEST(ColorCatalogTest, CutsLongTextsTo255Characters)
{
    ColorCatalog c;
    const std::string name = "cl" + std::string(300, 'N');
    // The value text is 309 characters long here. The cut removes only trailing blanks, and the
    // components in the first nine characters survive it.
    c.AddColor(name, "$00102030" + std::string(300, ' '));
    EXPECT_EQ(c.Identifier(1).str(), name.substr(0, 255));
    EXPECT_EQ(c.ValueText(1).length(), 255u);
    EXPECT_EQ(c.Blue(1), 0x30);
}

TEST(ColorCatalogTest, EntryNumbersOutsideOneToCountAreRejected)
{
    ColorCatalog c = builtInCatalog();
    EXPECT_THROW(c.Red(0), std::out_of_range);
    EXPECT_THROW(c.Red(141), std::out_of_range);
    // The write access has to refuse a bad number just as the read accesses do.
    EXPECT_THROW(c.SetPlaced(141, 1), std::out_of_range);
}

TEST(ColorCatalogTest, RefusesEntry201AndKeepsTheFirst200)
{
    ColorCatalog c;
    for (int n = 1; n <= ColorCatalog::Capacity; ++n)
        c.AddColor("cl" + std::to_string(n), "$00010203");
    // Caught by hand instead of with EXPECT_THROW, because the exception's capacity and message
    // are checked too.
    try {
        c.AddColor("clOneTooMany", "$00ffffff");
        FAIL() << "entry 201 was accepted";
    } catch (const CatalogFullError &e) {
        EXPECT_EQ(e.capacity(), 200);
        EXPECT_NE(std::string(e.what()).find("200"), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.Count(), 200);
    EXPECT_EQ(c.Identifier(200).str(), "cl200");
}

class BadValueTextTest : public testing::TestWithParam<const char *>
{
};

TEST_P(BadValueTextTest, ThrowsConvertErrorAndLeavesTheCatalogueAsItWas)
{
    ColorCatalog c = builtInCatalog();
    const std::string bad = GetParam();
    try {
        c.AddColor("clBroken", bad);
        FAIL() << "accepted '" << bad << "'";
    } catch (const text::ConvertError &e) {
        // The error carries the piece that failed to convert, and its message must quote it. That
        // piece starts with "$" even when the value text itself is empty.
        EXPECT_NE(std::string(e.what()).find(e.text()), std::string::npos);
        EXPECT_EQ(e.text().substr(0, 1), "$");
    }
    EXPECT_EQ(c.Count(), 140);
    // A failed call must leave no half-filled entry behind that could be read under the next
    // number.
    EXPECT_THROW(c.Identifier(141), std::out_of_range);
    // The next good entry takes the number the bad one would have had.
    c.AddColor("clGood", "$00010203");
    EXPECT_EQ(c.Count(), 141);
    EXPECT_EQ(c.Identifier(141).str(), "clGood");
    EXPECT_EQ(c.Blue(141), 3);
}

INSTANTIATE_TEST_SUITE_P(Malformed, BadValueTextTest,
                         testing::Values("$00g0f8ff",   // red pair not hexadecimal
                                         "$00f0f8fz",   // blue pair not hexadecimal
                                         "$00f0f8",     // too short: no blue pair
                                         "$00",         // no pairs at all
                                         "",            // nothing
                                         "$00f0 8ff")); // blank inside a pair

} // namespace
