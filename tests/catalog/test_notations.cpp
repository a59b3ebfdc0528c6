// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Each constant in the notations of CSS Color 4, against published values
// (CSS Color 4's own for red, white and grey; the for clCrimson)
// and the CSS formulas worked by hand; and copy templates.
#include "catalog/colornotation.h"
#include "catalog/colortemplate.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

using namespace catalog;

namespace {

// Checks how a colour is turned into text: the CSS notations by exact comparison of whole strings,
// the decimal formatter beneath such numbers against the C library's printf, and copy templates by
// what they expand to or how they are refused. The table-driven tests share one shape: a struct
// holds a row, a fixture class carries it as its parameter, and a TEST_P body compares the results
// with the row's texts. Catalogue entries are numbered from 1, so the loops run up to and
// including Count() and 0 can stand for not found. Template refusals arrive as TemplateError,
// whose field and reason are checked apart from its whole text.
struct NotationCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    Rgb color;
    // Compared in full, so spacing, the number of decimals and dropped zeros all count.
    const char *hsl, *hwb, *oklch, *lab;
};

class NotationTest : public testing::TestWithParam<NotationCase>
{
};

// EXPECT rather than ASSERT, so that one wrong notation does not hide the result of the other
// three.
TEST_P(NotationTest, GivesEachNotation)
{
    const NotationCase &c = GetParam();
    EXPECT_EQ(HslText(c.color), c.hsl);
    EXPECT_EQ(HwbText(c.color), c.hwb);
    EXPECT_EQ(OklchText(c.color), c.oklch);
    EXPECT_EQ(LabText(c.color), c.lab);
}

// Crimson's HSL by hand: the largest component is 220 and the smallest 20, so lightness is
// 240/2/255 = 47.1%, saturation 200/240 = 83.3%, and hue 60 * (20 - 60)/200 = -12, which wraps to
// 348. For gray, whiteness is 128/255 = 50.2% and blackness 127/255 = 49.8%.
INSTANTIATE_TEST_SUITE_P(
    Published, NotationTest,
    testing::Values(
        // hwb: whiteness 20/255, blackness 1 - 220/255.
        NotationCase{"crimson",
                     {220, 20, 60},
                     "hsl(348 83.3% 47.1%)",
                     "hwb(348 7.8% 13.7%)",
                     "oklch(0.5712 0.2219 20.09)",
                     "lab(47.88 71.28 35.48)"},
        NotationCase{"red",
                     {255, 0, 0},
                     "hsl(0 100% 50%)",
                     "hwb(0 0% 0%)",
                     "oklch(0.628 0.2577 29.23)",
                     "lab(54.29 80.8 69.89)"},
        // Greys: no hue, and never a -0 from rounding noise.
        NotationCase{"white",
                     {255, 255, 255},
                     "hsl(0 0% 100%)",
                     "hwb(0 100% 0%)",
                     "oklch(1 0 0)",
                     "lab(100 0 0)"},
        NotationCase{
            "black", {0, 0, 0}, "hsl(0 0% 0%)", "hwb(0 0% 100%)", "oklch(0 0 0)", "lab(0 0 0)"},
        NotationCase{"gray",
                     {128, 128, 128},
                     "hsl(0 0% 50.2%)",
                     "hwb(0 50.2% 49.8%)",
                     "oklch(0.5999 0 0)",
                     "lab(53.59 0 0)"},
        // Navy: hue 240 exactly, a negative b.
        NotationCase{"navy",
                     {0, 0, 128},
                     "hsl(240 100% 25.1%)",
                     "hwb(240 0% 49.8%)",
                     "oklch(0.2711 0.1879 264.05)",
                     "lab(11.34 40.96 -67.2)"}),
    [](const testing::TestParamInfo<NotationCase> &info) { return std::string(info.param.name); });

// The notations --describe adds, against an independent model of CSS
// Color 4's sample code (sRGB to XYZ D65, Bradford to D50, CIE Lab and its
// polar form; OKLab by its two published matrices), rounded as above.
struct MoreNotationCase
{
    const char *name;
    Rgb color;
    // The lch and oklab texts restate the lab and oklch of the table above in the other
    // coordinates, so a changed value there usually means a change here too.
    const char *rgb, *lch, *oklab;
};

class MoreNotationTest : public testing::TestWithParam<MoreNotationCase>
{
};

TEST_P(MoreNotationTest, GivesEachNotation)
{
    const MoreNotationCase &c = GetParam();
    EXPECT_EQ(RgbText(c.color), c.rgb);
    EXPECT_EQ(LchText(c.color), c.lch);
    EXPECT_EQ(OklabText(c.color), c.oklab);
}

// The polar form can be checked from the Lab values above. Crimson's a 71.28 and b 35.48 give
// chroma sqrt(71.28² + 35.48²) = 79.62 and hue atan2(35.48, 71.28) = 26.46. Navy's a 40.96 and b
// -67.2 give an angle of -58.64, and adding 360 makes it 301.36.
INSTANTIATE_TEST_SUITE_P(
    Modelled, MoreNotationTest,
    testing::Values(
        MoreNotationCase{"crimson",
                         {220, 20, 60},
                         "rgb(220 20 60)",
                         "lch(47.88 79.62 26.46)",
                         "oklab(0.5712 0.2084 0.0762)"},
        MoreNotationCase{"red",
                         {255, 0, 0},
                         "rgb(255 0 0)",
                         "lch(54.29 106.84 40.86)",
                         "oklab(0.628 0.2249 0.1258)"},
        // A hue past 180 and negative a and b.
        MoreNotationCase{"navy",
                         {0, 0, 128},
                         "rgb(0 0 128)",
                         "lch(11.34 78.7 301.36)",
                         "oklab(0.2711 -0.0195 -0.1869)"},
        // Greys: no hue, and never a -0 from rounding noise.
        MoreNotationCase{
            "white", {255, 255, 255}, "rgb(255 255 255)", "lch(100 0 0)", "oklab(1 0 0)"},
        MoreNotationCase{
            "gray", {128, 128, 128}, "rgb(128 128 128)", "lch(53.59 0 0)", "oklab(0.5999 0 0)"},
        MoreNotationCase{"black", {0, 0, 0}, "rgb(0 0 0)", "lch(0 0 0)", "oklab(0 0 0)"}),
    [](const testing::TestParamInfo<MoreNotationCase> &info) {
        return std::string(info.param.name);
    });

struct DecimalCase
{
    const char *name;
    double value;
    // The most digits after the point; the text has fewer where trailing zeros are dropped.
    int places;
    const char *text;
};

class DecimalTest : public testing::TestWithParam<DecimalCase>
{
};

// Rounding comes before the clean-up: -0.00001 to two places is first -0.00, and only then do the
// zeros and the sign go.
TEST_P(DecimalTest, DropsTrailingZerosAndNeverPrintsMinusZero)
{
    EXPECT_EQ(DecimalText(GetParam().value, GetParam().places), GetParam().text);
}

// A decimal literal is seldom exact in binary, so the double decides the direction and not the
// digits typed. 0.125 and 0.375 are exact halves and go to the even digit, 0.12 and 0.38, while
// 2.675 is stored a little low and gives 2.67.
INSTANTIATE_TEST_SUITE_P(Edges, DecimalTest,
                         testing::Values(DecimalCase{"negativeNoise", -0.00001, 2, "0"},
                                         DecimalCase{"negativeZero", -0.0, 4, "0"},
                                         DecimalCase{"whole", 348, 2, "348"},
                                         DecimalCase{"trailingZero", 20.10, 2, "20.1"},
                                         DecimalCase{"rounded", 0.57119, 4, "0.5712"},
                                         DecimalCase{"negative", -67.2049, 2, "-67.2"},
                                         DecimalCase{"roundsUp", 47.06, 1, "47.1"},
                                         // Halfway in binary too: to the even digit.
                                         DecimalCase{"exactHalfDown", 0.125, 2, "0.12"},
                                         DecimalCase{"exactHalfUp", 0.375, 2, "0.38"},
                                         DecimalCase{"exactHalfWhole", 2.5, 0, "2"},
                                         // 2.67499999999999982..., 1.00499999999999989...
                                         // and 0.11250000000000000111... as doubles.
                                         DecimalCase{"justBelowHalf", 2.675, 2, "2.67"},
                                         DecimalCase{"justBelowHalfToWhole", 1.005, 2, "1"},
                                         DecimalCase{"justAboveHalf", 0.1125, 3, "0.113"},
                                         DecimalCase{"negativeHalf", -0.125, 2, "-0.12"},
                                         DecimalCase{"large", 123456789.125, 2, "123456789.12"}),
                         [](const testing::TestParamInfo<DecimalCase> &info) {
                             return std::string(info.param.name);
                         });

// The C library's printf, which rounds the exact binary value as to_chars
// does, with the trailing zeros and a "-0" dropped.
std::string printfDecimal(double value, int places)
{
    // Room enough for the sweep below: its largest magnitude is about 4000 * 997 = 3988000,
    // printed without decimals.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    std::string result = text;
    // Zeros are dropped only after a point; without this test 4000 to no places would shrink to 4.
    if (result.find('.') != std::string::npos) {
        // 20.10 becomes 20.1, while 348.00 becomes "348." and loses its point in the next step.
        result.erase(result.find_last_not_of('0') + 1);
        if (result.back() == '.')
            result.pop_back();
    }
    // Tested last, because -0.00 turns into -0 only once its zeros and point are gone.
    return result == "-0" ? "0" : result;
}

// Every few units of each notation's places, and the values a few bits
// either side of each halfway point, where rounding is decided.
TEST(DecimalSweep, RoundsAsPrintfDoes)
{
    // printf takes its decimal point from the locale; one that writes a comma would make the
    // comparisons fail.
    std::setlocale(LC_NUMERIC, "C");
    int differing = 0;
    for (const int places : {0, 1, 2, 4}) {
        // The value of the last digit kept: 0.01 for two places.
        const double unit = std::pow(10.0, -places);
        // Three starting values for each n: a multiple of the unit, the halfway point after it,
        // and a multiple much farther out, where doubles lie wider apart. For n = 12 and two
        // places these are 0.12, 0.125 and 119.64.
        for (int n = -4000; n <= 4000; ++n)
            for (const double base : {n * unit, (n + 0.5) * unit, n * 997 * unit}) {
                // Four doubles down from the base, then nine values upwards, so the base itself is
                // the fifth and has four neighbours on either side.
                double value = base;
                for (int i = 0; i < 4; ++i)
                    value = std::nextafter(value, -HUGE_VAL);
                for (int step = 0; step < 9; ++step, value = std::nextafter(value, HUGE_VAL)) {
                    char fixed[64];
                    std::snprintf(fixed, sizeof fixed, "%.*f", places, value);
                    // DecimalText is held to the shortened text and FixedText to printf's own,
                    // zeros and sign included. Just below zero at two places, DecimalText must
                    // give 0 but FixedText -0.00.
                    if (DecimalText(value, places) != printfDecimal(value, places) ||
                        FixedText(value, places) != fixed) {
                        // The sweep makes over 800000 comparisons, so only the first ten
                        // differences are described, the value in hexadecimal to show its exact
                        // bits. The rest are still counted and fail the check at the end.
                        if (++differing <= 10)
                            ADD_FAILURE() << std::hexfloat << value << " to " << places
                                          << " places: " << DecimalText(value, places) << ", "
                                          << FixedText(value, places) << " for " << fixed;
                    }
                }
            }
    }
    EXPECT_EQ(differing, 0);
}

// The rounding of a computed hue or a near-zero axis depends on the colour, so the whole catalogue
// is run and not just a few samples.
TEST(NotationsOfTheCatalogue, NeverMinusZeroNorAHueOf360)
{
    const ColorCatalog colors = builtInCatalog();
    for (int entry = 1; entry <= colors.Count(); ++entry) {
        const Rgb c = RgbOf(colors, entry);
        for (const std::string &text :
             {HslText(c), HwbText(c), OklchText(c), LabText(c), LchText(c), OklabText(c)}) {
            // The character after the 0 matters: a blank or a closing bracket ends the number, so
            // a proper value such as -0.0195 is not caught.
            EXPECT_EQ(text.find("-0 "), std::string::npos) << text;
            EXPECT_EQ(text.find("-0)"), std::string::npos) << text;
            // Hue comes first in hsl and hwb and last in lch and oklch, hence two patterns. An
            // angle of 359.996 is below 360 but rounds to it at two places, and must then be
            // written as 0.
            EXPECT_EQ(text.find("(360 "), std::string::npos) << text;
            EXPECT_EQ(text.find(" 360)"), std::string::npos) << text;
        }
    }
}

// n copies of a text.
std::string times(std::string_view text, std::size_t n)
{
    // The count is of copies, not bytes: 600 copies of the two-byte é make 1200 bytes. Zero copies
    // give an empty text.
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += text;
    return out;
}

// "é" is two bytes and one character; U+1F600 four bytes and, as a text
// field counts, two characters.
const std::string sixHundredAcute = times("\u00e9", 600);
// These strings stand on either side of the length limit. With the 1024 that the refusal names,
// 1024 acutes fit though they take 2048 bytes, and 1025 do not; 512 astral characters count as
// 1024 and fit, and 513 count as 1026. The case tables keep bare c_str() pointers into them, so
// they must outlive the tests, as they do at namespace scope.
const std::string maxAcute = times("\u00e9", MaxTemplateLength);
const std::string maxPlusOneAcute = times("\u00e9", MaxTemplateLength + 1);
const std::string halfMaxAstral = times("\U0001F600", MaxTemplateLength / 2);
const std::string halfMaxPlusOneAstral = times("\U0001F600", MaxTemplateLength / 2 + 1);

struct TemplateCase
{
    const char *name;
    const char *text;
    const char *expanded; // for clCrimson
};

// Holds the catalogue as well as the parameter. GoogleTest makes a new fixture object for each
// test, so no state passes from one case to the next.
class TemplateTest : public testing::TestWithParam<TemplateCase>
{
protected:
    ColorCatalog colors = builtInCatalog();
    // Searches by identifier, so the tests do not depend on where the constant stands in the
    // catalogue. Returns 0, which is no entry, if it is absent.
    int crimson() const
    {
        for (int entry = 1; entry <= colors.Count(); ++entry)
            if (colors.Identifier(entry).str() == "clCrimson")
                return entry;
        return 0;
    }
};

TEST_P(TemplateTest, FillsInEveryField)
{
    EXPECT_EQ(ExpandTemplate(GetParam().text, colors, crimson()), GetParam().expanded);
}

// A field is the whole run of letters after the percent sign, so braces are needed where a letter
// follows directly: %{r}px gives 220px. Fractions are the component over 255, 220/255 = 0.863, and
// %number is the hex value in decimal, 220 * 65536 + 20 * 256 + 60 = 14423100.
INSTANTIATE_TEST_SUITE_P(
    Fields, TemplateTest,
    testing::Values(
        TemplateCase{"qcolor", "QColor(%r, %g, %b)", "QColor(220, 20, 60)"},
        TemplateCase{"argbHex", "Color(0xFF%HEX)", "Color(0xFFDC143C)"},
        TemplateCase{"identifierAndHex", "%id = #%hex", "clCrimson = #dc143c"},
        TemplateCase{"hsl", "hsl(%h %s%% %l%%)", "hsl(348 83.3% 47.1%)"},
        TemplateCase{"oklch", "oklch(%L %C %H)", "oklch(0.5712 0.2219 20.09)"},
        TemplateCase{"valueAndNumber", "%value %number", "$00dc143c 14423100"},
        TemplateCase{"fractions", "vec3(%rf, %gf, %bf)", "vec3(0.863, 0.078, 0.235)"},
        TemplateCase{"bracesBeforeLetters", "%{r}px %{hex}ff", "220px dc143cff"},
        TemplateCase{"literalPercent", "100%%", "100%"},
        TemplateCase{"noFields", "plain text", "plain text"}, TemplateCase{"empty", "", ""},
        TemplateCase{"percentBeforeAField", "%%%r", "%220"},
        // 220, 20, 60 in hex.
        TemplateCase{"channelHex", "%rx %gx %bx", "dc 14 3c"},
        TemplateCase{"channelHexUpper", "%RX%GX%BX", "DC143C"},
        // TColor's published layout: $00BBGGRR, red in the
        // lowest byte.
        TemplateCase{"tcolor", "TColor(%tcolor)", "TColor($003C14DC)"},
        TemplateCase{"tcolorByChannels", "TColor($00%BX%GX%RX)", "TColor($003C14DC)"},
        TemplateCase{"cssName", "var(--%css)", "var(--crimson)"},
        TemplateCase{"wholeHsl", "%hsl", "hsl(348 83.3% 47.1%)"},
        TemplateCase{"wholeOklch", "color: %oklch;", "color: oklch(0.5712 0.2219 20.09);"},
        TemplateCase{"sixHundredAcute", sixHundredAcute.c_str(), sixHundredAcute.c_str()},
        TemplateCase{"maxAcute", maxAcute.c_str(), maxAcute.c_str()},
        TemplateCase{"halfMaxAstral", halfMaxAstral.c_str(), halfMaxAstral.c_str()}),
    [](const testing::TestParamInfo<TemplateCase> &info) { return std::string(info.param.name); });

struct BadTemplate
{
    const char *name;
    const char *text;
    // Empty where the text as a whole is refused, for its length, a control character or malformed
    // UTF-8, and no field is to blame.
    const char *field; // as named in the error
};

// One character over the limit in plain ASCII, where bytes and characters agree. The round
// brackets matter: braces would ask for a string made of the listed characters.
const std::string longTemplate(MaxTemplateLength + 1, 'x');

class BadTemplateTest : public testing::TestWithParam<BadTemplate>
{
};

// The same text must be refused both when expanded and when only checked, so the two entry points
// cannot drift apart.
TEST_P(BadTemplateTest, IsRefusedWithTheFieldNamed)
{
    const ColorCatalog colors = builtInCatalog();
    try {
        // Entry 1 serves as an ordinary constant, since the refusals tested here come from the
        // text and not from the colour.
        const std::string expanded = ExpandTemplate(GetParam().text, colors, 1);
        FAIL() << "expanded to " << expanded;
    } catch (const TemplateError &error) {
        EXPECT_EQ(error.field(), GetParam().field);
        // An empty field would be found in any message, so the search is made only where there is
        // a name to look for.
        if (*GetParam().field) {
            EXPECT_NE(std::string(error.what()).find(GetParam().field), std::string::npos)
                << error.what();
        }
    }
    EXPECT_THROW(CheckTemplate(GetParam().text), TemplateError);
}

// The malformed sequences sit at different edges of UTF-8: a lead byte with nothing after it, a
// slash spelt in two bytes, a surrogate half, and the first value past U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Unknown, BadTemplateTest,
    testing::Values(
        BadTemplate{"unknownLetter", "QColor(%r, %g, %x)", "%x"},
        // Not %r and "ed": a field is the whole run of letters.
        BadTemplate{"longerThanAField", "%red", "%red"},
        BadTemplate{"hexagon", "%hexagon", "%hexagon"}, BadTemplate{"loneAtTheEnd", "50%", "%"},
        BadTemplate{"beforeABlank", "% r", "%"}, BadTemplate{"unknownInBraces", "%{rgb}", "%{rgb}"},
        BadTemplate{"unclosedBrace", "%{r", "%{"}, BadTemplate{"controlCharacter", "%r\n%g", ""},
        BadTemplate{"tooLong", longTemplate.c_str(), ""}, BadTemplate{"tab", "%r\t%g", ""},
        BadTemplate{"delete", "%r\x7f", ""}, BadTemplate{"c1NextLine", "%r\u0085", ""},
        BadTemplate{"notUtf8", "\xff%r", ""}, BadTemplate{"truncatedUtf8", "%r\xc3", ""},
        BadTemplate{"overlongSlash", "\xc0\xaf", ""}, BadTemplate{"surrogate", "\xed\xa0\x80", ""},
        BadTemplate{"beyondUnicode", "\xf4\x90\x80\x80", ""},
        BadTemplate{"tooManyAcute", maxPlusOneAcute.c_str(), ""},
        BadTemplate{"tooManyAstral", halfMaxPlusOneAstral.c_str(), ""}),
    [](const testing::TestParamInfo<BadTemplate> &info) { return std::string(info.param.name); });

// The limit and its message count one thing: characters.
TEST(TemplateLength, IsSaidInTheCharactersItCounts)
{
    // The text is 1025 characters but 2050 bytes, so a limit or message counted in bytes would not
    // fit it.
    try {
        CheckTemplate(maxPlusOneAcute);
        FAIL() << "passed";
    } catch (const TemplateError &error) {
        EXPECT_EQ(error.reason(), "the template is longer than 1024 characters");
    }
}

// Where the list of fields is shown already (the dialog), the reason
// alone; the command line's line has the list.
TEST(TemplateError, ListsTheFieldsOnlyInItsWholeText)
{
    try {
        CheckTemplate("%x");
        FAIL() << "passed";
    } catch (const TemplateError &error) {
        EXPECT_EQ(error.reason(), "the template's field %x is unknown");
        // %tcolor is not in the template, so it can only have come from the list of fields.
        EXPECT_NE(std::string(error.what()).find("%tcolor"), std::string::npos) << error.what();
    }
}

// Every field the list offers is one a template may hold, and each
// appears in the list of fields with its meaning.
TEST(TemplateFields, AreTheOnesATemplateTakes)
{
    const std::string list = TemplateFieldList();
    for (const std::string_view name :
         {"r",   "g",  "b",  "rf",  "gf",  "bf", "rx",    "gx",     "bx",
          "RX",  "GX", "BX", "hex", "HEX", "id", "value", "number", "tcolor",
          "css", "h",  "s",  "l",   "L",   "C",  "H",     "hsl",    "oklch"}) {
        const std::string field = "%" + std::string(name);
        EXPECT_NO_THROW(CheckTemplate(field)) << field;
        // The blank after the name keeps a short field from being found inside a longer one: %h
        // also begins %hex and %hsl.
        EXPECT_NE(list.find(field + " "), std::string::npos) << field << " in " << list;
    }
    // Equal to the number of names above, so a field added to the program but not to this test
    // fails here.
    EXPECT_EQ(TemplateFields().size(), 27u);
}

// A constant without a CSS counterpart is refused for %css, with its
// identifier and the field named; its other fields still work.
TEST(TemplateCss, IsRefusedWhereThereIsNoCssName)
{
    const ColorCatalog colors = builtInCatalog();
    int ltRed = 0;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        if (colors.Identifier(entry).str() == "clLtRed")
            ltRed = entry;
    // ASSERT and not EXPECT, since 0 is no entry and the expansions below need a real one.
    ASSERT_NE(ltRed, 0);
    // The check sees no colour, so it accepts %css; only expansion for a particular constant can
    // find that the name is lacking.
    EXPECT_NO_THROW(CheckTemplate("%css"));
    EXPECT_EQ(ExpandTemplate("%id", colors, ltRed), "clLtRed");
    try {
        const std::string expanded = ExpandTemplate("--%css: #%hex;", colors, ltRed);
        FAIL() << "expanded to " << expanded;
    } catch (const TemplateError &error) {
        EXPECT_EQ(error.field(), "%css");
        EXPECT_NE(error.reason().find("clLtRed"), std::string::npos) << error.reason();
    }
}

} // namespace
