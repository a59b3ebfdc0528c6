// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "catalog/colortext.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using catalog::ReadColorText;
using catalog::Rgb;

namespace {

struct GoodText
{
    const char *name;
    const char *text;
    Rgb color;
};

std::ostream &operator<<(std::ostream &out, const GoodText &c)
{
    return out << c.name;
}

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
};

class GoodTextTest : public ::testing::TestWithParam<GoodText>
{
protected:
    catalog::ColorCatalog colors = builtInCatalog();
};

TEST_P(GoodTextTest, GivesItsColour)
{
    EXPECT_EQ(ReadColorText(GetParam().text, colors), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Forms, GoodTextTest, ::testing::ValuesIn(goodTexts),
                         [](const auto &info) { return std::string(info.param.name); });

struct BadText
{
    const char *name;
    const char *text;
};

std::ostream &operator<<(std::ostream &out, const BadText &c)
{
    return out << c.name;
}

const BadText badTexts[] = {
    {"empty", ""},
    {"blanksOnly", "   "},
    {"webNotHex", "#ggg"},
    {"webFourDigits", "#abcd"},
    {"webNoDigits", "#"},
    {"cssComponentTooLarge", "rgb(256,0,0)"},
    {"cssTwoComponents", "rgb(1,2)"},
    {"cssNegative", "rgb(-1,0,0)"},
    {"tripleFourComponents", "1,2,3,4"},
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

TEST_P(BadTextTest, IsATypedErrorThatNamesTheTextAndTheForms)
{
    try {
        ReadColorText(GetParam().text, colors);
        FAIL() << "read as a colour";
    } catch (const catalog::ColorTextError &error) {
        EXPECT_EQ(error.text(), GetParam().text);
        const std::string what = error.what();
        EXPECT_NE(what.find('"' + std::string(GetParam().text) + '"'), std::string::npos);
        for (const char *form : {"#rrggbb", "rgb(r, g, b)", "$00rrggbb", "clCrimson"})
            EXPECT_NE(what.find(form), std::string::npos) << form;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BadTextTest, ::testing::ValuesIn(badTexts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(WebColorTest, IsLowerCaseHex)
{
    EXPECT_EQ(catalog::WebColor({220, 20, 60}), "#dc143c");
    EXPECT_EQ(catalog::WebColor({0, 0, 0}), "#000000");
}

} // namespace
