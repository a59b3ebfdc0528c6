// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The web's names for colours: read wherever a colour is read, after the
// constants' identifiers, CSS before X11; and each constant's CSS
// counterpart.
#include "catalog/colortext.h"
#include "catalog/webnames.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace catalog;

namespace {

// Checks how names stand for colours: reading a typed name, relating the constants to their CSS
// counterparts, and filtering the catalogue by text. Reading is driven by a table of texts and
// expected components, while the counterpart and filter tests walk the catalogue from entry 1 to
// Count(). Results gathered from such a walk are sorted before they are compared, so the
// expectations do not depend on the order of the entries. The tests build their own catalogue and
// share no changing state.
struct NameCase
{
    const char *name;
    const char *text;
    Rgb color;
};

class NameTest : public testing::TestWithParam<NameCase>
{
};

// The components alone tell which list answered, so a case about precedence needs a name to which
// the lists give different colours.
TEST_P(NameTest, ReadsAsItsColor)
{
    const ColorCatalog colors = builtInCatalog();
    EXPECT_EQ(ReadColorText(GetParam().text, colors), GetParam().color);
}

// For mediumpurple the constant is 09370d and CSS has 9370db; for grey CSS has 128 and X11 190. A
// swapped order of lookup would therefore show as a different colour, not as an error.
INSTANTIATE_TEST_SUITE_P(
    Precedence, NameTest,
    testing::Values(
        // The constant wins over CSS mediumpurple #9370db.
        NameCase{"constant_before_css", "mediumpurple", {0x09, 0x37, 0x0d}},
        NameCase{"css_only", "rebeccapurple", {0x66, 0x33, 0x99}},
        // Blanks ignored for every kind of name, so the
        // precedence holds however a name is written.
        NameCase{"constant_with_a_blank", "medium purple", {0x09, 0x37, 0x0d}},
        NameCase{"constant_in_capitals_with_blanks", "MEDIUM PURPLE", {0x09, 0x37, 0x0d}},
        NameCase{"css_with_a_blank", "rebecca purple", {0x66, 0x33, 0x99}},
        // X11 gray is 190: CSS's 128 wins with blanks too.
        NameCase{"css_before_x11_with_blanks", "dim grey", {105, 105, 105}},
        NameCase{"css_web_gray_before_x11", "gr ey", {128, 128, 128}},
        NameCase{"css_in_capitals", "REBECCAPURPLE", {0x66, 0x33, 0x99}},
        // CSS grey is 128, X11's 190.
        NameCase{"css_before_x11", "grey", {128, 128, 128}},
        NameCase{"x11_with_spaces", "navajo white", {255, 222, 173}},
        NameCase{"x11_in_camel_case", "NavajoWhite", {255, 222, 173}},
        NameCase{"x11_only", "light goldenrod", {238, 221, 130}},
        NameCase{"x11_numbered", "SlateBlue3", {105, 89, 205}}),
    [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(WebNames, UnknownNamesAreNoColor)
{
    const ColorCatalog colors = builtInCatalog();
    // Without its blanks this is navajowhites, one letter more than a known name: a name must
    // match whole, not by its beginning.
    EXPECT_THROW(ReadColorText("navajo  whites", colors), ColorTextError);
    // The named colours of CSS Color 4, with gray and grey spellings counted separately.
    EXPECT_EQ(CssColors().size(), 148u);
}

TEST(CssCounterparts, CountAndNameEachKind)
{
    const ColorCatalog colors = builtInCatalog();
    // Looking up a status that no entry has gives an empty list, so a missing kind fails its
    // expectation below rather than throwing.
    std::map<CssStatus, std::vector<std::string>> byStatus;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        byStatus[CounterpartOf(colors, entry).status].push_back(colors.Identifier(entry).str());
    for (auto &[status, identifiers] : byStatus)
        std::sort(identifiers.begin(), identifiers.end());
    // The four kinds add up to the whole catalogue: 123 + 5 + 8 + 4 = 140. A constant that changes
    // kind therefore upsets two of these expectations.
    EXPECT_EQ(byStatus[CssStatus::Same].size(), 123u);
    EXPECT_EQ(byStatus[CssStatus::Differs],
              (std::vector<std::string>{"clDeepSkyBlue", "clMediumOrchid", "clMediumPurple",
                                        "clMediumSpringGreen", "clSilver"}));
    EXPECT_EQ(byStatus[CssStatus::SameValue].size(), 8u);
    EXPECT_EQ(byStatus[CssStatus::None],
              (std::vector<std::string>{"clLtMagenta", "clLtRed", "clMaroonII", "clVioledRed"}));
}

TEST(CssCounterparts, GiveTheNameValueAndDifference)
{
    const ColorCatalog colors = builtInCatalog();
    // An identifier that is not in the catalogue gives a default counterpart, which then fails the
    // expectation on its name.
    auto of = [&](const char *identifier) {
        for (int entry = 1; entry <= colors.Count(); ++entry)
            if (colors.Identifier(entry) == identifier)
                return CounterpartOf(colors, entry);
        return CssCounterpart{};
    };
    const CssCounterpart purple = of("clMediumPurple");
    EXPECT_EQ(purple.name, "mediumpurple");
    // The web's colour, not the constant's own 09370d; the difference below is measured between
    // the two.
    EXPECT_EQ(purple.color, (Rgb{0x93, 0x70, 0xdb}));
    // Half a unit of the second decimal, so the value must round to 53.90.
    EXPECT_NEAR(purple.deltaE, 53.90, 0.005);
    EXPECT_EQ(of("clCrimson").name, "crimson");
    // The identifier's spelling matches no CSS name, so this counterpart is found by its value.
    EXPECT_EQ(of("clThstle").status, CssStatus::SameValue);
    EXPECT_EQ(of("clThstle").name, "thistle");
    EXPECT_EQ(of("clDkBlue").status, CssStatus::Same); // dk read as dark
    EXPECT_EQ(of("clDkBlue").name, "darkblue");
    EXPECT_EQ(CssStatusName(CssStatus::SameValue), "same-value");
}

} // namespace

namespace {

// Runs the filter over the whole catalogue and returns the identifiers it lets through, sorted, so
// that two results can be compared directly.
std::vector<std::string> matching(const ColorCatalog &colors, const std::string &text)
{
    std::vector<std::string> found;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        if (MatchesFilter(colors, entry, text))
            found.push_back(colors.Identifier(entry).str());
    std::sort(found.begin(), found.end());
    return found;
}

bool has(const std::vector<std::string> &names, const char *name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// In clTan the letters l and T meet only where the prefix ends, so lt must not find it. In
// clLtBlue they stand together after the prefix.
TEST(Filter, NeverMatchesAcrossTheClPrefix)
{
    const ColorCatalog colors = builtInCatalog();
    const std::vector<std::string> lt = matching(colors, "lt");
    for (const char *name : {"clTan", "clTeal", "clThstle", "clTomato", "clTurquoise"})
        EXPECT_FALSE(has(lt, name)) << name;
    for (const char *name : {"clLtBlue", "clLtGray", "clLtSalmon"})
        EXPECT_TRUE(has(lt, name)) << name;
}

// With the prefix typed, the text is matched from the identifier's first letter: clt finds clTan
// but not clLtBlue, which goes on with another l. The bare prefix begins all 140 identifiers.
TEST(Filter, ATextStartingWithClMatchesFromTheIdentifiersStart)
{
    const ColorCatalog colors = builtInCatalog();
    EXPECT_EQ(matching(colors, "clt"),
              (std::vector<std::string>{"clTan", "clTeal", "clThstle", "clTomato", "clTurquoise"}));
    EXPECT_EQ(matching(colors, "CLCRIM"), (std::vector<std::string>{"clCrimson"}));
    EXPECT_EQ(matching(colors, "cl").size(), 140u);
}

TEST(Filter, GreyFindsWhatGrayFinds)
{
    const ColorCatalog colors = builtInCatalog();
    const std::vector<std::string> gray = matching(colors, "gray");
    for (const char *name : {"clGray", "clDkGray", "clDimGray", "clLtGray", "clSlateGray"})
        EXPECT_TRUE(has(gray, name)) << name;
    // The whole lists are compared, so grey may find neither fewer nor more than gray.
    EXPECT_EQ(matching(colors, "grey"), gray);
    EXPECT_EQ(matching(colors, "GREY"), gray);
    EXPECT_EQ(matching(colors, "slategrey"), matching(colors, "slategray"));
}

TEST(Filter, BlanksAndCaseAreIgnored)
{
    const ColorCatalog colors = builtInCatalog();
    EXPECT_TRUE(has(matching(colors, "medium purple"), "clMediumPurple"));
    EXPECT_EQ(matching(colors, "Medium Purple"), matching(colors, "mediumpurple"));
    // An empty text filters nothing out.
    EXPECT_EQ(matching(colors, "").size(), 140u);
}

} // namespace
