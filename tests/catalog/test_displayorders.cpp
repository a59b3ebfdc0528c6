// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "catalog/displayorders.h"
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace catalog;

namespace {

// The entries in the sequence an order hands them over, checking row numbers.
std::vector<int> handedOver(ColorCatalog &c, const std::string &order)
{
    std::vector<int> entries;
    const PlaceAction collect = [&](int entry, int row) {
        // The row is compared before the entry is stored, so the first call, with nothing
        // collected yet, must bring row 1.
        EXPECT_EQ(row, static_cast<int>(entries.size()) + 1) << "row numbers have no gaps";
        EXPECT_EQ(c.Placed(entry), 1) << "placed before the action runs";
        entries.push_back(entry);
    };
    // Text other than Name goes through as a channel, so a bad channel surfaces as the exception
    // of OrderByChannel.
    if (order == "Name")
        OrderByName(c, collect);
    else
        OrderByChannel(c, order, collect);
    return entries;
}

std::vector<std::string> identifiers(const ColorCatalog &c, const std::vector<int> &entries,
                                     std::size_t first, std::size_t count)
{
    std::vector<std::string> names;
    // Stops at the end of the list as well as at the count, so a short list gives fewer names
    // instead of a read past the end.
    for (std::size_t i = first; i < first + count && i < entries.size(); ++i)
        names.push_back(c.Identifier(entries[i]).str());
    return names;
}

class EveryOrderTest : public testing::TestWithParam<std::string>
{
};

// Each result is a permutation of all entries, ordered by its key, with the
// stated tie-break.
TEST_P(EveryOrderTest, IsAPermutationOrderedByItsKeyWithItsTieBreak)
{
    ColorCatalog c = builtInCatalog();
    // Extra entries make ties in every key, names above the old start value
    // included.
    c.AddColor("clAliceblue", "$00ffffff");
    // Black packs to key 0 in each channel and ties with clBlack, as the white above ties with
    // clWhite, so the tie-break is tried at both ends of a channel order.
    c.AddColor("zzzzzzzzz", "$00000000");
    c.AddColor("zzzzzzzz", "$001e90ff");
    const std::string order = GetParam();
    const std::vector<int> entries = handedOver(c, order);

    // Sorted, the entries must be exactly 1 to Count(), which rules out a gap, a repeat and a
    // stray number in one comparison.
    std::vector<int> sorted = entries;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(c.Count());
    for (int n = 1; n <= c.Count(); ++n)
        all[n - 1] = n;
    ASSERT_EQ(sorted, all);

    // Checking neighbours is enough, since order between neighbours carries through the whole
    // list.
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int a = entries[i - 1], b = entries[i];
        if (order == "Name") {
            ASSERT_LE(c.Identifier(a), c.Identifier(b)) << "row " << i;
            if (c.Identifier(a) == c.Identifier(b)) {
                EXPECT_LT(a, b) << "equal identifiers: lowest entry number first";
            }
        } else {
            // The tie-break runs the other way from the one for names: the added white, entry 141,
            // comes before clWhite, entry 137, while the added clAliceblue comes after the
            // built-in one.
            ASSERT_LE(ChannelKey(c, a, order), ChannelKey(c, b, order)) << "row " << i;
            if (ChannelKey(c, a, order) == ChannelKey(c, b, order)) {
                EXPECT_GT(a, b) << "equal keys: highest entry number first";
            }
        }
    }
    for (int n = 1; n <= c.Count(); ++n)
        EXPECT_EQ(c.Placed(n), 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, EveryOrderTest, testing::Values("Name", "R", "G", "B"));

struct PrefixCase
{
    const char *order;
    std::vector<std::string> first;
};

// GoogleTest finds this by argument-dependent lookup and prints the order in failure messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const PrefixCase &c, std::ostream *os)
{
    *os << c.order;
}

class OrderPrefixTest : public testing::TestWithParam<PrefixCase>
{
};

TEST_P(OrderPrefixTest, BeginsAndEndsAsShown)
{
    ColorCatalog c = builtInCatalog();
    const PrefixCase &p = GetParam();
    const std::vector<int> entries = handedOver(c, p.order);
    // Has to stop the test on a wrong size, because back() on an empty vector is undefined.
    ASSERT_EQ(entries.size(), 140u);
    EXPECT_EQ(identifiers(c, entries, 0, p.first.size()), p.first);
    // White has the largest key, 255255255, whichever channel leads, so the three channel orders
    // share their last entry.
    const std::string last = std::string(p.order) == "Name" ? "clYellowGreen" : "clWhite";
    EXPECT_EQ(c.Identifier(entries.back()).str(), last);
}

INSTANTIATE_TEST_SUITE_P(
    BuiltIn, OrderPrefixTest,
    testing::Values(PrefixCase{"Name",
                               {"clAliceblue", "clAntiquewhite", "clAqua", "clAquamaria", "clAzure",
                                "clBeige", "clBlack", "clBlue"}},
                    PrefixCase{"R",
                               {"clBlack", "clNavy", "clDkBlue", "clMediumBlue", "clBlue",
                                "clDkGreen", "clGreen"}},
                    PrefixCase{"G",
                               {"clBlack", "clNavy", "clDkBlue", "clMediumBlue", "clBlue",
                                "clLtMagenta", "clIndigo"}},
                    PrefixCase{"B",
                               {"clBlack", "clDkGreen", "clGreen", "clLime", "clLawnGreen",
                                "clChartreuse"}}),
    [](const auto &info) { return std::string(info.param.order); });

TEST(NameOrderTest, DiffersFromTheTableOrderIn43Places)
{
    ColorCatalog c = builtInCatalog();
    const std::vector<int> entries = handedOver(c, "Name");
    int moved = 0;
    // Row i + 1 holding entry i + 1 counts as unmoved, so the table order itself would give 0.
    for (std::size_t i = 0; i < entries.size(); ++i)
        moved += entries[i] != static_cast<int>(i) + 1;
    EXPECT_EQ(moved, 43);

    auto rowOf = [&](const std::string &name) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (c.Identifier(entries[i]).str() == name)
                return static_cast<int>(i) + 1;
        return 0;
    };
    // Plain character order decides: e before k, i before t, and in the last pair d before t.
    EXPECT_LT(rowOf("clDeepPink"), rowOf("clDkBlue"));
    EXPECT_LT(rowOf("clLime"), rowOf("clLtBlue"));
    EXPECT_LT(rowOf("clVioledRed"), rowOf("clViolet"));
}

class EqualKeysTest : public testing::TestWithParam<const char *>
{
};

TEST_P(EqualKeysTest, HigherEntryComesImmediatelyBefore)
{
    ColorCatalog c = builtInCatalog();
    const std::vector<int> entries = handedOver(c, GetParam());
    auto rowOf = [&](int entry) {
        return static_cast<int>(std::find(entries.begin(), entries.end(), entry) -
                                entries.begin()) +
               1;
    };
    EXPECT_EQ(rowOf(39) + 1, rowOf(37)) << "clDodgerBlue, then clDeepSkyBlue";
    EXPECT_EQ(rowOf(87) + 1, rowOf(85)) << "clMediumSpringGreen, then clMediumSeaGreen";
    // The neighbouring rows are required in each channel, their absolute positions only when red
    // leads.
    if (std::string(GetParam()) == "R") {
        EXPECT_EQ(rowOf(39), 16);
        EXPECT_EQ(rowOf(37), 17);
        EXPECT_EQ(rowOf(87), 23);
        EXPECT_EQ(rowOf(85), 24);
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, EqualKeysTest, testing::Values("R", "G", "B"));

struct KeyCase
{
    const char *name;
    int entry;
    const char *channel;
    // The largest key, 255255255, fits well within 32 signed bits.
    std::int32_t key;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChannelKeyTest : public testing::TestWithParam<KeyCase>
{
};

// The key is leading * 1000000 + middle * 1000 + last. The middle is green when red leads and red
// otherwise, so entry 1 with 240, 248, 255 gives 248240255 for G and 255240248 for B. No component
// reaches 1000, so comparing keys compares the components in that order.
TEST_P(ChannelKeyTest, PutsTheSecondaryChannelInTheMiddle)
{
    const ColorCatalog c = builtInCatalog();
    EXPECT_EQ(ChannelKey(c, GetParam().entry, GetParam().channel), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Keys, ChannelKeyTest,
                         testing::Values(KeyCase{"aliceRed", 1, "R", 240248255},
                                         KeyCase{"aliceGreenHasRedSecond", 1, "G", 248240255},
                                         KeyCase{"aliceBlueHasRedSecond", 1, "B", 255240248},
                                         KeyCase{"navyGreen", 95, "G", 128},
                                         KeyCase{"maroonGreen", 79, "G", 128000},
                                         KeyCase{"limeBlue", 76, "B", 255},
                                         KeyCase{"maroonBlue", 79, "B", 128000},
                                         KeyCase{"whiteAtTheLargestKey", 137, "R", 255255255}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(NameOrderTest, HandsOverIdentifiersAboveEveryOldStartValue)
{
    // The byte 0xff is negative where char is signed, so it comes last only if identifiers are
    // compared as unsigned bytes.
    for (const char *extra : {"zzzzzzzz", "zzzzzzzzz", "\xff"}) {
        ColorCatalog c = builtInCatalog();
        c.AddColor(extra, "$00123456");
        const std::vector<int> entries = handedOver(c, "Name");
        ASSERT_EQ(entries.size(), 141u) << extra;
        EXPECT_EQ(entries.back(), 141) << extra;
    }
}

TEST(OrderTest, EmptyCatalogueRunsNoAction)
{
    ColorCatalog c;
    int calls = 0;
    OrderByName(c, [&](int, int) { ++calls; });
    for (const char *channel : {"R", "G", "B"})
        OrderByChannel(c, channel, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(OrderTest, EachRunStartsAfresh)
{
    ColorCatalog c = builtInCatalog();
    const std::vector<int> first = handedOver(c, "G");
    // This run leaves the placed flags set, so the second G order matches the first only if a run
    // clears or ignores what the last one left.
    handedOver(c, "Name");
    EXPECT_EQ(handedOver(c, "G"), first);
}

class UnknownChannelTest : public testing::TestWithParam<const char *>
{
};

TEST_P(UnknownChannelTest, IsRejectedBeforeAnythingChanges)
{
    ColorCatalog c = builtInCatalog();
    // A complete order first sets each flag to 1, so a reset made before the channel is checked
    // would show in the last loop.
    handedOver(c, "R");
    int calls = 0;
    EXPECT_THROW(OrderByChannel(c, GetParam(), [&](int, int) { ++calls; }), UnknownChannelError);
    EXPECT_THROW(ChannelKey(c, 1, GetParam()), UnknownChannelError);
    EXPECT_EQ(calls, 0);
    for (int n = 1; n <= c.Count(); ++n)
        EXPECT_EQ(c.Placed(n), 1) << "flags of the last order untouched";
}

// The match is exact: an empty text, lower case, a longer text, another letter and a leading space
// are each refused.
INSTANTIATE_TEST_SUITE_P(Texts, UnknownChannelTest, testing::Values("", "r", "RG", "Y", " R"));

} // namespace
