// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "text/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace text;

namespace {

// Pins down substring, integer parsing, short string and number formatting behaviour, edge cases
// included. Most checks are table-driven: a case struct feeds a TEST_P body, and its name member
// becomes the suffix of the test's name, so names must be unique within a suite and hold only
// letters, digits and underscores. The PrintTo overloads make a failure show that name instead of
// the struct's raw bytes. Texts that must not parse have a suite of their own, because there the
// caught ConvertError is checked, not a returned value.
struct CopyCase
{
    const char *name;
    const char *text;
    int start;
    int count;
    const char *expected;
};

void PrintTo(const CopyCase &c, std::ostream *os)
{
    *os << c.name;
}

class CopyTest : public testing::TestWithParam<CopyCase>
{
};

TEST_P(CopyTest, ClipsToTheText)
{
    const CopyCase &c = GetParam();
    EXPECT_EQ(Copy(c.text, c.start, c.count).str(), c.expected);
}

// Positions count from 1: start 4, count 2 in "$00f0f8ff" gives "f0". A start below 1 acts as 1
// and leaves the count whole, so -5 with 2 still gives two characters. In countPastEnd, position
// 33 is the last character, so only one of the 8 asked for comes back.
INSTANTIATE_TEST_SUITE_P(Substring, CopyTest,
                         testing::Values(CopyCase{"middle", "$00f0f8ff", 4, 2, "f0"},
                                         CopyCase{"lastPair", "$00f0f8ff", 8, 2, "ff"},
                                         CopyCase{"countPastEnd",
                                                  "RGB=000,000,000    $00000000    0", 33, 8, "0"},
                                         CopyCase{"startAtEndPlusOne", "abc", 4, 2, ""},
                                         CopyCase{"startFarBeyond", "abc", 100, 1, ""},
                                         CopyCase{"startZeroKeepsCount", "abcdef", 0, 3, "abc"},
                                         CopyCase{"startNegativeKeepsCount", "abcdef", -5, 2, "ab"},
                                         CopyCase{"countZero", "abc", 1, 0, ""},
                                         CopyCase{"countNegative", "abc", 2, -1, ""},
                                         CopyCase{"emptyText", "", 1, 5, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

struct IntCase
{
    const char *name;
    const char *text;
    std::int32_t expected;
};

void PrintTo(const IntCase &c, std::ostream *os)
{
    *os << c.name;
}

class StrToIntTest : public testing::TestWithParam<IntCase>
{
};

TEST_P(StrToIntTest, Reads)
{
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().expected);
}

// Hex digits are read as a 32-bit pattern, so "$FFFFFFFF" is -1, and leading zeros don't count
// towards the limit. The smallest value is written as a subtraction because 2147483648 alone
// doesn't fit an int.
INSTANTIATE_TEST_SUITE_P(
    Valid, StrToIntTest,
    testing::Values(
        IntCase{"hexLower", "$f0", 240}, IntCase{"hexUpper", "$C6", 198},
        IntCase{"hexMixed", "$aB", 171}, IntCase{"hexOneDigit", "$f", 15},
        IntCase{"valueText", "$00f0f8ff", 15792383}, IntCase{"white", "$00ffffff", 16777215},
        IntCase{"hexBitPattern", "$FFFFFFFF", -1}, IntCase{"hexLeadingZeros", "$0000000000ff", 255},
        IntCase{"decimal", "12345", 12345}, IntCase{"plus", "+7", 7}, IntCase{"minus", "-42", -42},
        IntCase{"blanksAround", "  $1e  ", 30}, IntCase{"int32Max", "2147483647", 2147483647},
        IntCase{"int32Min", "-2147483648", -2147483647 - 1}),
    [](const auto &info) { return std::string(info.param.name); });

class StrToIntErrorTest : public testing::TestWithParam<const char *>
{
};

TEST_P(StrToIntErrorTest, ThrowsConvertErrorQuotingTheText)
{
    const std::string text = GetParam();
    try {
        StrToInt(text);
        // Reached only if nothing was thrown; an exception of another type passes the catch below
        // and fails the test as well.
        FAIL() << "no error for '" << text << "'";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.text(), text);
        // Searching for the unescaped text works because the listed cases are short, plain ASCII,
        // which the message shows unchanged.
        EXPECT_NE(std::string(e.what()).find("'" + text + "'"), std::string::npos) << e.what();
    }
}

// A sign can't be combined with "$", and "0x" is no hex prefix. The last three are just out of
// range: one past each end of int32, and a hex value that needs 33 bits.
INSTANTIATE_TEST_SUITE_P(Invalid, StrToIntErrorTest,
                         testing::Values("", "   ", "$", "$ f", "$g0", "$0x", "0x10", "12a", "-",
                                         "+$10", "-$10", "1 2", "2147483648", "-2147483649",
                                         "$100000000"));

// The message quotes the text as every echo of outside text does; the
// error keeps it whole.
TEST(StrToIntErrorTest, QuotesTheTextVisibly)
{
    const std::string text = "1\u200B2\n" + std::string(100, '3');
    try {
        StrToInt(text);
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.text(), text);
        // The quoted part is cut at 60 characters and an escape counts as one: "1", the zero-width
        // space, "2" and the newline make 4, which leaves room for 56 of the 100 threes.
        EXPECT_EQ(std::string(e.what()),
                  "'1\\u200B2\\n" + std::string(56, '3') + "\u2026' is not a valid integer value");
    }
}

TEST(ShortStringTest, StoringKeepsTheFirst255Characters)
{
    const std::string longText(300, 'x');
    EXPECT_EQ(ShortString(longText).length(), 255u);
    EXPECT_EQ(ShortString(std::string(255, 'y')).length(), 255u);
}

TEST(ShortStringTest, JoiningKeepsAtMost255Characters)
{
    const ShortString head(std::string(250, 'a'));
    const ShortString joined = head + "bcdefghij";
    // 250 + 9 characters would make 259, so the last four, "ghij", are dropped without an error.
    EXPECT_EQ(joined.str(), std::string(250, 'a') + "bcdef");
}

TEST(ShortStringTest, ComparesBytesAsUnsignedWithoutLocale)
{
    EXPECT_LT(ShortString("Z"), ShortString("a"));           // upper case first
    EXPECT_LT(ShortString("clDk"), ShortString("clDkBlue")); // prefix first
    // Where char is signed, 0xE9 is -23, and a plain char comparison would put it before "z"
    // (122).
    EXPECT_LT(ShortString("z"), ShortString("\xe9"));        // 0xE9 is above any ASCII code
    EXPECT_EQ(ShortString("clRed"), ShortString("clRed"));
}

struct FormatCase
{
    const char *name;
    std::int64_t value;
    const char *picture;
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class FormatTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatTest, Formats)
{
    const FormatCase &c = GetParam();
    // An empty picture marks a case for IntToStr; FormatNumber would throw on it, as the last test
    // expects.
    if (std::string(c.picture).empty())
        EXPECT_EQ(IntToStr(c.value).str(), c.expected);
    else
        EXPECT_EQ(FormatNumber(c.picture, c.value).str(), c.expected);
}

// The zeros in a picture set a least number of digits, not a width: 1234 keeps all four digits
// under "000", and the minus sign comes on top, so -5 gives "-005".
INSTANTIATE_TEST_SUITE_P(Numbers, FormatTest,
                         testing::Values(FormatCase{"pictureZero", 0, "000", "000"},
                                         FormatCase{"pictureOneDigit", 9, "000", "009"},
                                         FormatCase{"pictureThreeDigits", 255, "000", "255"},
                                         FormatCase{"pictureWider", 1234, "000", "1234"},
                                         FormatCase{"pictureNegative", -5, "000", "-005"},
                                         FormatCase{"decimalZero", 0, "", "0"},
                                         FormatCase{"decimalWhite", 16777215, "", "16777215"},
                                         FormatCase{"decimalNegative", -128, "", "-128"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FormatTest, RejectsPicturesItCannotHonour)
{
    EXPECT_THROW(FormatNumber("#,##0", 1), std::invalid_argument);
    EXPECT_THROW(FormatNumber("", 1), std::invalid_argument);
}

} // namespace
