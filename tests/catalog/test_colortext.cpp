// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "catalog/colortext.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using catalog::ReadColorText;
using catalog::Rgb;

namespace {

// A text that must be read, with the 8-bit colour expected from it. Alpha and gamut mapping are
// left to ReadingCase.
struct GoodText
{
    const char *name;
    const char *text;
    Rgb color;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case name.
std::ostream &operator<<(std::ostream &out, const GoodText &c)
{
    return out << c.name;
}

// Short web digits are doubled, so "#fa0" is ff, aa, 00 or 255, 170, 0. A plain decimal packs the
// components: 14423100 is 220 * 65536 + 20 * 256 + 60. Fractions are rounded only at the end:
// hsl(120 100% 25%) has a green of 0.5, which is 127.5 of 255 and becomes 128. In hwb(), white and
// black adding up to more than 100% are scaled down to a grey: 100 / (100 + 100) is again 0.5.
// Inside rgb() a component out of range is clamped, while badTexts has the bare triple "256,0,0"
// refused.
const GoodText goodTexts[] = {
    {"webLong", "#dc143c", {220, 20, 60}},
    {"webLongUpperCase", "#DC143C", {220, 20, 60}},
    {"webShort", "#fa0", {255, 170, 0}},
    {"webBlack", "#000", {0, 0, 0}},
    {"webWhite", "#ffffff", {255, 255, 255}},
    {"cssFunction", "rgb(220, 20, 60)", {220, 20, 60}},
    {"cssFunctionUpperCaseNoBlanks", "RGB(0,0,255)", {0, 0, 255}},
    {"triple", "220,20,60", {220, 20, 60}},
    {"captionTriple", "220,020,060", {220, 20, 60}},
    {"tripleEdges", "0, 255 ,0", {0, 255, 0}},
    {"valueText", "$00dc143c", {220, 20, 60}},
    {"valueTextUpperCase", "$00C6C6C6", {198, 198, 198}},
    {"decimal", "14423100", {220, 20, 60}},
    {"decimalZero", "0", {0, 0, 0}},
    {"decimalLargest", "16777215", {255, 255, 255}},
    {"identifier", "clCrimson", {220, 20, 60}},
    {"identifierAnyCase", "CLCRIMSON", {220, 20, 60}},
    {"identifierWithoutCl", "crimson", {220, 20, 60}},
    {"blanksAround", "  \t#dc143c \n", {220, 20, 60}},
    // CSS Color 4: its examples and the published values of the named
    // colours.
    {"webWithAlpha", "#dc143c80", {220, 20, 60}},
    {"webShortWithAlpha", "#f008", {255, 0, 0}},
    {"cssSpaceSyntax", "rgb(220 20 60 / 50%)", {220, 20, 60}},
    {"cssPercentages", "rgb(100% 50% 0%)", {255, 128, 0}},
    {"cssMixedModern", "rgb(100% 128 0)", {255, 128, 0}},
    {"cssFractional", "rgb(219.6 20.4 60)", {220, 20, 60}},
    {"cssClampedHigh", "rgb(300 0 0)", {255, 0, 0}},
    {"cssClampedLegacy", "rgb(256,0,0)", {255, 0, 0}},
    {"cssClampedNegative", "rgb(-1,0,0)", {0, 0, 0}},
    {"cssNone", "rgb(none 20 60)", {0, 20, 60}},
    {"cssRgbaLegacy", "rgba(0, 0, 255, 0.5)", {0, 0, 255}},
    {"cssExponent", "rgb(2.2e2 2e1 6E1)", {220, 20, 60}},
    {"hslDegrees", "hsl(120deg 100% 25%)", {0, 128, 0}},
    {"hslNumberHue", "hsl(120 100% 25%)", {0, 128, 0}},
    {"hslTurn", "hsl(0.5turn 100% 50%)", {0, 255, 255}},
    {"hslGrad", "hsl(200grad 100% 50%)", {0, 255, 255}},
    {"hslRad", "hsl(3.14159265rad 100% 50%)", {0, 255, 255}},
    {"hslNegativeHue", "hsl(-240 100% 50%)", {0, 255, 0}},
    {"hslCrimson", "hsl(348 83.3% 47.1%)", {220, 20, 60}},
    {"hslLegacyAlpha", "hsla(240, 100%, 50%, 0.3)", {0, 0, 255}},
    {"hslNumbersModern", "hsl(240 100 50)", {0, 0, 255}},
    {"hslSaturationClamped", "hsl(0 -50% 50%)", {128, 128, 128}},
    {"hwbGreen", "hwb(120 0% 49.8%)", {0, 128, 0}},
    {"hwbGreyWhenOver100", "hwb(0 100% 100%)", {128, 128, 128}},
    {"oklchCrimson", "oklch(0.5712 0.2219 20.09)", {220, 20, 60}},
    {"oklchRedPercent", "oklch(62.8% 0.2577 29.23)", {255, 0, 0}},
    {"oklchCapitals", "OKLCH(62.8% 0.2577 29.23deg)", {255, 0, 0}},
    {"oklchNoneHue", "oklch(1 0 none)", {255, 255, 255}},
    {"oklabRed", "oklab(0.6279554 0.2248631 0.1258463)", {255, 0, 0}},
    {"labRed", "lab(54.29 80.8 69.89)", {255, 0, 0}},
    {"labWhite", "lab(100% 0 0)", {255, 255, 255}},
    {"lchRed", "lch(54.29 106.84 40.85)", {255, 0, 0}},
    {"colorSrgb", "color(srgb 1 0.5 0)", {255, 128, 0}},
    {"colorSrgbPercent", "color(srgb 100% 50% 0% / 0.5)", {255, 128, 0}},
    {"colorDisplayP3White", "color(display-p3 1 1 1)", {255, 255, 255}},
    // Each RGB space's white is its white point (ProPhoto's D50, adapted);
    // XYZ's whites as CIE publishes them.
    {"colorA98White", "color(a98-rgb 1 1 1)", {255, 255, 255}},
    {"colorProPhotoWhite", "color(prophoto-rgb 100% 100% 100%)", {255, 255, 255}},
    {"colorRec2020White", "color(rec2020 1 1 1)", {255, 255, 255}},
    {"colorRec2020Black", "color(rec2020 0 0 0)", {0, 0, 0}},
    {"colorSrgbLinearRed", "color(srgb-linear 1 0 0)", {255, 0, 0}},
    {"colorXyzD65White", "color(xyz-d65 0.95047 1 1.08883)", {255, 255, 255}},
    {"colorXyzIsD65", "color(xyz 0.95047 1 1.08883)", {255, 255, 255}},
    {"colorXyzD50White", "color(XYZ-D50 0.96422 1 0.82521)", {255, 255, 255}},
    // An exact half step rounds up, however binary arithmetic comes to it:
    // 0.9 of 255 is 229.5; at -8.8375turn (58.5 degrees) the green is
    // 0.975 * 0.4 + 0.31 = 0.7 of 255, 178.5.
    {"hwbHalfStep", "hwb(0 0% 10%)", {230, 0, 0}},
    {"hwbNegativeTurnHalfStep", "hwb(-8.8375turn 31% 29%)", {181, 179, 79}},
    {"hslNegativeTurnHalfStep", "hsl(-1.5turn 100% 45%)", {0, 230, 230}},
    {"rgbHalfStep", "rgb(50% 0 0)", {128, 0, 0}},
    // Numbers at the edges of a double: too small is 0, as CSS reads it.
    {"underflowIsZero", "rgb(1e-400 0 0)", {0, 0, 0}},
    {"negativeUnderflowIsZero", "rgb(255 -1e-400 1E-999%)", {255, 0, 0}},
    {"negativeZero", "rgb(-0 -0% 255)", {0, 0, 255}},
    {"denormal", "rgb(4.9e-324 2.2e-308 255)", {0, 0, 255}},
    {"underflowingHue", "hsl(1e-400turn 100% 50%)", {255, 0, 0}},
    {"largestTaken", "rgb(1e6 0 0)", {255, 0, 0}},
    // Names: blanks ignored, the constant first however written.
    {"identifierWithBlanks", "medium purple", {0x09, 0x37, 0x0d}},
    {"identifierWithBlanksAndCl", "cl Medium Purple", {0x09, 0x37, 0x0d}},
};

class GoodTextTest : public ::testing::TestWithParam<GoodText>
{
protected:
    // Reading needs a catalogue because a text may name one of its constants. GoogleTest makes a
    // new fixture for each case, so the cases share no state.
    catalog::ColorCatalog colors = builtInCatalog();
};

TEST_P(GoodTextTest, GivesItsColor)
{
    EXPECT_EQ(ReadColorText(GetParam().text, colors), GetParam().color);
}

// The case name becomes part of the test name, so a new row needs a unique one made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Forms, GoodTextTest, ::testing::ValuesIn(goodTexts),
                         [](const auto &info) { return std::string(info.param.name); });

// A text that fits no notation at all. Texts in a recognised CSS notation with a fault inside
// belong in NotationError, whose message is different.
struct BadText
{
    const char *name;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const BadText &c)
{
    return out << c.name;
}

// Several rows sit just past a limit: 16777216 is one more than 0xffffff, "#abcde" has a digit
// count between the accepted four and six, and "$00dc143" lacks one digit. "$01dc143c" has the
// right length but does not start with "$00". "cl" alone is a prefix without a name.
const BadText badTexts[] = {
    {"empty", ""},
    {"blanksOnly", "   "},
    {"webNotHex", "#ggg"},
    {"webFiveDigits", "#abcde"},
    {"webNoDigits", "#"},
    {"unknownFunction", "cmyk(0 0 0 0)"},
    {"tripleFourComponents", "1,2,3,4"},
    {"tripleTooLarge", "256,0,0"},
    {"tripleEmptyComponent", "1,,3"},
    {"decimalTooLarge", "16777216"},
    {"decimalSigned", "-1"},
    {"valueTextShort", "$00dc143"},
    {"valueTextNotZeroZero", "$01dc143c"},
    {"unknownIdentifier", "clNoSuchColour"},
    {"onlyCl", "cl"},
};

class BadTextTest : public ::testing::TestWithParam<BadText>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

// Checks the error's two parts: the offending text, and a message that quotes it and shows
// examples of the accepted forms.
TEST_P(BadTextTest, IsATypedErrorThatNamesTheTextAndTheForms)
{
    try {
        ReadColorText(GetParam().text, colors);
        FAIL() << "read as a colour";
    } catch (const catalog::ColorTextError &error) {
        // The text must come back exactly as given. For the row of three blanks that means
        // untrimmed, although blanks around a good text are ignored.
        EXPECT_EQ(error.text(), GetParam().text);
        const std::string what = error.what();
        EXPECT_NE(what.find('"' + std::string(GetParam().text) + '"'), std::string::npos);
        // Only one sample of each of these four forms is looked for, so the wording around them
        // can change without breaking the test.
        for (const char *form : {"#rrggbb", "rgb(r, g, b)", "$00rrggbb", "clCrimson"})
            EXPECT_NE(what.find(form), std::string::npos) << form;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BadTextTest, ::testing::ValuesIn(badTexts),
                         [](const auto &info) { return std::string(info.param.name); });

// A notation recognised but malformed: the error names it and says what
// is wrong, after the text.
struct NotationError
{
    const char *name;
    const char *text;
    // Only the part of the message after "is not a colour: ". The test puts the quoted text and
    // those words in front of it.
    const char *reason;
};

std::ostream &operator<<(std::ostream &out, const NotationError &c)
{
    return out << c.name;
}

const NotationError notationErrors[] = {
    {"hueNotAnAngle", "hsl(red 50% 50%)", "hsl(): the hue must be a number or an angle"},
    {"hueAPercentage", "hsl(50% 50% 50%)", "hsl(): the hue must be a number or an angle"},
    {"twoComponents", "rgb(1,2)", "rgb(): give three components and an optional alpha"},
    {"fourComponentsNoSlash", "rgb(1 2 3 4)", "rgb(): give three components and an optional alpha"},
    {"legacyMixed", "rgb(10%, 20, 30)",
     "rgb(): give the components all as numbers or all as percentages"},
    {"legacyNone", "rgb(1, 2, none)", "rgb(): the blue must be a number or a percentage"},
    {"legacyHslNumber", "hsl(120, 50, 50%)", "hsl(): the saturation must be a percentage"},
    {"commasInLab", "lab(50, 20, 30)", "lab(): separate the components with blanks, not commas"},
    {"angleAsChroma", "lch(50 20deg 30)", "lch(): the chroma must be a number or a percentage"},
    {"angleAsAlpha", "oklch(0.5 0.1 20 / 50deg)",
     "oklch(): the alpha must be a number or a percentage"},
    {"unknownSpace", "color(rec2100-pq 1 0 0)",
     "color(): the colour space must be srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, "
     "rec2020, xyz, xyz-d50 or xyz-d65"},
    {"xyzComponentNamed", "color(xyz 0.5 red 0.5)",
     "color(): the Y must be a number or a percentage"},
    {"currentColor", "currentColor",
     "currentcolor is the colour of the text around it, and a palette has none"},
    {"noClosingParenthesis", "hwb(10 20% 30%", "hwb(): the closing parenthesis is missing"},
    {"slashWithoutAlpha", "rgb(1 2 3 / )",
     "rgb(): give three components, then the alpha after the slash"},
    {"twoSlashes", "rgb(1 2 / 3 / 4)", "rgb(): give one slash, before the alpha"},
    {"unknownUnit", "hsl(10px 50% 50%)", "hsl(): the hue must be a number or an angle"},
    {"pointWithoutDigits", "rgb(1. 2 3)", "rgb(): the red must be a number or a percentage"},
    {"empty", "oklab()", "oklab(): give three components and an optional alpha"},
    {"beyondAMillion", "rgb(1e7 0 0)", "rgb(): the red is beyond a million"},
    {"beyondDoubles", "lab(50 1e999% 0)", "lab(): the a is beyond a million"},
    {"beyondDoublesNegative", "rgb(-1e400 0 0)", "rgb(): the red is beyond a million"},
    {"beyondAMillionByAHair", "rgb(1000000.5 0 0)", "rgb(): the red is beyond a million"},
    {"beyondWithAnyUnit", "hsl(1e400px 0% 0%)", "hsl(): the hue is beyond a million"},
    {"alphaBeyondAMillion", "rgb(0 0 0 / 1e9)", "rgb(): the alpha is beyond a million"},
    {"underflowWithAnUnknownUnit", "hsl(1e-400px 0% 0%)",
     "hsl(): the hue must be a number or an angle"},
};

class NotationErrorTest : public ::testing::TestWithParam<NotationError>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

// Compares the whole message, not just parts of it, so a change to the wording in the reader has
// to be repeated in notationErrors.
TEST_P(NotationErrorTest, NamesTheNotationAndTheFault)
{
    try {
        ReadColorText(GetParam().text, colors);
        FAIL() << "read as a colour";
    } catch (const catalog::ColorTextError &error) {
        // The std::string on the right makes this a comparison of contents, not of pointers. It
        // has to be built before the additions, because a character added to a plain C string
        // would only move the pointer.
        EXPECT_EQ(error.what(),
                  '"' + std::string(GetParam().text) + "\" is not a colour: " + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(Css, NotationErrorTest, ::testing::ValuesIn(notationErrors),
                         [](const auto &info) { return std::string(info.param.name); });

// What a reading says besides its colour: the alpha, reported and
// ignored, and whether the colour was brought into sRGB.
struct ReadingCase
{
    const char *name;
    const char *text;
    Rgb color;
    // Empty when the text gives no alpha, which is not the same as a given alpha of 1.
    std::optional<double> alpha;
    // True when the colour was brought into sRGB by gamut mapping. Clamping the components of
    // rgb() does not count.
    bool mapped;
    // What AlphaNote must say. It is empty both without an alpha and with an alpha of 1, since
    // then nothing was ignored.
    const char *note;
};

std::ostream &operator<<(std::ostream &out, const ReadingCase &c)
{
    return out << c.name;
}

// Alpha from hexadecimal digits is a fraction of 255: 80 is 128 / 255, noted as 50.2%, and the
// single 8 of "#f008" is doubled to 88, so 136 / 255 or 53.3%. An alpha of 150% is clamped to 1
// and leaves no note. "none" counts as 0, which does leave one.
const ReadingCase readingCases[] = {
    {"noAlpha", "#dc143c", {220, 20, 60}, std::nullopt, false, ""},
    {"alphaPercent", "rgb(220 20 60 / 50%)", {220, 20, 60}, 0.5, false, "alpha 50% ignored"},
    {"alphaHex", "#dc143c80", {220, 20, 60}, 128 / 255.0, false, "alpha 50.2% ignored"},
    {"alphaShortHex", "#f008", {255, 0, 0}, 136 / 255.0, false, "alpha 53.3% ignored"},
    {"alphaOne", "hsl(0 100% 50% / 1)", {255, 0, 0}, 1.0, false, ""},
    {"alphaClamped", "rgb(0 0 0 / 150%)", {0, 0, 0}, 1.0, false, ""},
    {"alphaNone", "rgb(0 0 0 / none)", {0, 0, 0}, 0.0, false, "alpha 0% ignored"},
    {"legacyAlpha", "rgba(0, 0, 255, 0.25)", {0, 0, 255}, 0.25, false, "alpha 25% ignored"},
    // Clamped as CSS clamps rgb(), not mapped.
    {"clampedIsNotMapped", "rgb(300 0 0)", {255, 0, 0}, std::nullopt, false, ""},
    {"inGamutOklch", "oklch(0.5712 0.2219 20.09)", {220, 20, 60}, std::nullopt, false, ""},
    // Beyond sRGB: mapped by chroma reduction, the lightness kept (the
    // colours as the independent model of CSS Color 4 gives them).
    {"displayP3Red", "color(display-p3 1 0 0)", {255, 11, 12}, std::nullopt, true, ""},
    {"srgbBeyondOne", "color(srgb 1.2 0 0)", {255, 105, 86}, std::nullopt, true, ""},
    {"lightnessAboveOne", "oklch(1.2 0.3 40)", {255, 255, 255}, std::nullopt, true, ""},
    {"wholeLightness", "oklch(1 0.3 40)", {255, 255, 255}, std::nullopt, true, ""},
    {"zeroLightness", "lch(0 90 120)", {0, 0, 0}, std::nullopt, true, ""},
    // CSS Color 4's gamut mapping (13.2) decides by the OKLCH lightness of
    // the colour as written, before anything else: 100% or more is white,
    // 0 or less black, even in gamut at 8 bits as oklch(0 0.1 0) is.
    {"oklchWholeLightnessWithChroma", "oklch(100% 0.1 0)", {255, 255, 255}, std::nullopt, true, ""},
    {"oklabBeyondLightness", "oklab(1.0933 -63.1% 84.7%)", {255, 255, 255}, std::nullopt, true, ""},
    {"oklchNoLightnessWithChroma", "oklch(0 0.1 0)", {0, 0, 0}, std::nullopt, false, ""},
    // CIE Lab's L=100 is not OKLab's 1: lab(100 20 0) lies at OKLab
    // lightness 1.006 and is white, lab(100 -20 30) at 0.991 and is mapped
    // (the colour the independent model gives).
    {"labWholeLightnessAboveOne", "lab(100 20 0)", {255, 255, 255}, std::nullopt, true, ""},
    {"labWholeLightnessBelowOne", "lab(100 -20 30)", {237, 255, 209}, std::nullopt, true, ""},
    {"transparent", "Transparent", {0, 0, 0}, 0.0, false, "alpha 0% ignored"},
};

class ReadingTest : public ::testing::TestWithParam<ReadingCase>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

// Uses ReadColor, which returns the whole reading, where ReadColorText gives the colour alone.
TEST_P(ReadingTest, ReportsAlphaAndMapping)
{
    const catalog::ColorReading r = catalog::ReadColor(GetParam().text, colors);
    EXPECT_EQ(r.color, GetParam().color);
    // Fatal, because the block below dereferences both optionals after testing only one of them.
    ASSERT_EQ(r.alpha.has_value(), GetParam().alpha.has_value());
    if (r.alpha) {
        // The alpha is a computed fraction such as 128 / 255, so it is compared with a tolerance
        // that allows for rounding in the last digits.
        EXPECT_NEAR(*r.alpha, *GetParam().alpha, 1e-12);
    }
    EXPECT_EQ(r.mapped, GetParam().mapped);
    // The note is made from the reading just obtained, so this also covers its percentage format:
    // one decimal where needed (50.2%) and none for whole numbers (50%).
    EXPECT_EQ(catalog::AlphaNote(r), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Css, ReadingTest, ::testing::ValuesIn(readingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GamutMappingTest, KeepsOutOfGamutColorsCloseInOklch)
{
    // display-p3 green is far outside sRGB: the mapped colour keeps its
    // lightness and hue, only less chroma, and lies in sRGB.
    const catalog::ColorCatalog colors = builtInCatalog();
    // In sRGB this green has a red component below 0, so the mapped colour is expected at the
    // edge, with red exactly 0. The green is held only to a lower bound.
    const catalog::ColorReading r = catalog::ReadColor("color(display-p3 0 1 0)", colors);
    EXPECT_TRUE(r.mapped);
    EXPECT_EQ(r.color.red, 0);
    EXPECT_GT(r.color.green, 240);
}

// A grey in each RGB space of color() is a grey in sRGB, since every one
// has D65 for white (ProPhoto D50, adapted): its sRGB value follows from
// the space's published transfer function and sRGB's, with no matrix.
struct GreyCase
{
    const char *name;
    const char *space;
    // Turns an encoded component from 0 to 1 into linear light. A plain function pointer is enough
    // because the lambdas in greyCases capture nothing.
    double (*linear)(double);
};

std::ostream &operator<<(std::ostream &out, const GreyCase &c)
{
    return out << c.name;
}

// Display P3 uses the same curve as sRGB, so its greys keep their value: 0.25 comes back as 0.25,
// or 64 of 255. The other curves shift them: 0.5 in srgb-linear is encoded as about 0.735, which
// gives 188.
const GreyCase greyCases[] = {
    {"srgbLinear", "srgb-linear", [](double c) { return c; }},
    {"displayP3", "display-p3",
     [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }},
    {"a98Rgb", "a98-rgb", [](double c) { return std::pow(c, 563.0 / 256); }},
    {"proPhoto", "prophoto-rgb", [](double c) { return c < 1.0 / 32 ? c / 16 : std::pow(c, 1.8); }},
    {"rec2020", "rec2020", [](double c) { return std::pow(c, 2.4); }},
};

class GreyTest : public ::testing::TestWithParam<GreyCase>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

// Works out the expected grey in three steps: the space's own curve to linear light, sRGB's curve
// back to an encoded value, then rounding to 8 bits. The reader must reach the same number by its
// own route.
TEST_P(GreyTest, IsTheSameGreyInSrgb)
{
    // 0.02 is there for the straight segment near black that some curves have. For ProPhoto it is
    // below 1/32, so it gives 0.02 / 16 = 0.00125; that is also below sRGB's 0.0031308, and 12.92
    // * 0.00125 * 255 rounds to 4. The larger levels take the power branch of the space's curve.
    for (const double level : {0.02, 0.1, 0.25, 0.5, 0.8}) {
        const double l = GetParam().linear(level);
        const double srgb = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
        const int expected = static_cast<int>(std::lround(255 * srgb));
        // std::to_string writes six decimals, as in "0.020000", which is exact for these levels. A
        // level with more decimals would be read as a slightly different number than the one used
        // for the expected value.
        const std::string text = "color(" + std::string(GetParam().space) + " " +
                                 std::to_string(level) + " " + std::to_string(level) + " " +
                                 std::to_string(level) + ")";
        const catalog::ColorReading r = catalog::ReadColor(text, colors);
        EXPECT_EQ(r.color, (Rgb{expected, expected, expected})) << text;
        // A grey between black and white lies inside sRGB, so a mapping reported here would mean
        // that the conversion pushed it out.
        EXPECT_FALSE(r.mapped) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(ColorSpaces, GreyTest, ::testing::ValuesIn(greyCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Two texts the web platform's CSS Color tests publish as one colour.
struct SameColor
{
    const char *name;
    const char *text;
    const char *same;
};

std::ostream &operator<<(std::ostream &out, const SameColor &c)
{
    return out << c.name;
}

// The texts need to agree only after rounding to 8 bits: 99.993% of 255 is 254.98 and becomes 255,
// the same as full white. In the first row both colours lie outside sRGB, so that row compares
// them after gamut mapping as well.
const SameColor sameColors[] = {
    {"displayP3GreenInProPhoto", "color(prophoto-rgb 0.42444 0.934918 0.190922)",
     "color(display-p3 0 1 0)"},
    {"a98WhiteIsSrgbWhite", "color(a98-rgb 1 1 1)", "rgb(99.993% 100% 100%)"},
    {"lchInDisplayP3", "color(display-p3 0.465377 0.532768 0.317713)",
     "rgb(44.8436% 53.537% 28.8112%)"},
};

class SameColorTest : public ::testing::TestWithParam<SameColor>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

// Both sides go through the reader, so this shows that two notations agree, not that either gives
// a particular colour. Fixed values are checked by GoodTextTest and ReadingTest.
TEST_P(SameColorTest, ReadsAsOneColor)
{
    EXPECT_EQ(ReadColorText(GetParam().text, colors), ReadColorText(GetParam().same, colors));
}

INSTANTIATE_TEST_SUITE_P(Published, SameColorTest, ::testing::ValuesIn(sameColors),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WebColorTest, IsLowerCaseHex)
{
    EXPECT_EQ(catalog::WebColor({220, 20, 60}), "#dc143c");
    // Black shows that each component is padded to two digits; without the padding it would come
    // out as "#000".
    EXPECT_EQ(catalog::WebColor({0, 0, 0}), "#000000");
}

} // namespace
