// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "displayorders.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

UnknownChannelError::UnknownChannelError(std::string_view channel)
    : std::invalid_argument("unknown colour channel '" + std::string(channel) +
                            "': expected \"R\", \"G\" or \"B\"")
{
}

namespace {

enum class Scan
{
    Downward,
    Upward
};

// A candidate replaces the running minimum on equal keys too, so the last
// entry a pass visits among equals wins: that is where the tie-breaks come
// from. The first unplaced entry a pass visits is always taken, so no key
// is too large to be handed over.
template <typename KeyOf>
void repeatedSelection(ColorCatalog &catalog, Scan scan, KeyOf keyOf, const PlaceAction &action)
{
    const int count = catalog.Count();
    // Keys cannot change while an order runs, so each is worked out once
    // instead of once per pass.
    std::vector<decltype(keyOf(1))> keys;
    keys.reserve(count);
    // The flags are read from a copy beside the keys, as each pass reads
    // every one: the catalogue's own are written as before, and nothing
    // else changes them while an order runs.
    std::vector<unsigned char> placed(static_cast<std::size_t>(count), 0);
    for (int entry = 1; entry <= count; ++entry) {
        catalog.SetPlaced(entry, 0);
        keys.push_back(keyOf(entry));
    }

    for (int row = 1;; ++row) {
        bool selected = false;
        int candidate = 0;
        decltype(keyOf(1)) minimum{};
        auto visit = [&](int entry) {
            if (placed[static_cast<std::size_t>(entry - 1)] != 0)
                return;
            const auto &key = keys[entry - 1];
            if (!selected || key <= minimum) {
                minimum = key;
                candidate = entry;
                selected = true;
            }
        };
        if (scan == Scan::Downward) {
            for (int entry = count; entry >= 1; --entry)
                visit(entry);
        } else {
            for (int entry = 1; entry <= count; ++entry)
                visit(entry);
        }
        if (!selected)
            return;
        catalog.SetPlaced(candidate, 1);
        placed[static_cast<std::size_t>(candidate - 1)] = 1;
        action(candidate, row);
    }
}

enum class Channel
{
    Red,
    Green,
    Blue
};

Channel parseChannel(std::string_view channel)
{
    if (channel == "R")
        return Channel::Red;
    if (channel == "G")
        return Channel::Green;
    if (channel == "B")
        return Channel::Blue;
    throw UnknownChannelError(channel);
}

std::int32_t channelKey(const ColorEntry &e, Channel channel)
{
    switch (channel) {
    case Channel::Red:
        return e.Red * 1000000 + e.Green * 1000 + e.Blue;
    case Channel::Green:
        return e.Green * 1000000 + e.Red * 1000 + e.Blue;
    case Channel::Blue:
        return e.Blue * 1000000 + e.Red * 1000 + e.Green;
    }
    return 0;
}

} // namespace

void OrderByName(ColorCatalog &catalog, const PlaceAction &action)
{
    // Each pass compares every unplaced identifier, ten thousand text
    // comparisons for the 140: each identifier's rank among them orders
    // the same way, equal ones equal, so the passes compare whole numbers
    // and pick the same entries in the same order.
    const int count = catalog.Count();
    std::vector<std::string_view> sorted;
    sorted.reserve(static_cast<std::size_t>(count));
    for (int entry = 1; entry <= count; ++entry)
        sorted.push_back(catalog.Identifier(entry).view());
    std::sort(sorted.begin(), sorted.end());
    repeatedSelection(
        catalog, Scan::Downward,
        [&catalog, &sorted](int entry) {
            return std::lower_bound(sorted.begin(), sorted.end(),
                                    catalog.Identifier(entry).view()) -
                   sorted.begin();
        },
        action);
}

void OrderByChannel(ColorCatalog &catalog, std::string_view channel, const PlaceAction &action)
{
    const Channel parsed = parseChannel(channel);
    repeatedSelection(
        catalog, Scan::Upward,
        [&catalog, parsed](int entry) { return channelKey(catalog.Entry(entry), parsed); }, action);
}

std::int32_t ChannelKey(const ColorCatalog &catalog, int entry, std::string_view channel)
{
    return channelKey(catalog.Entry(entry), parseChannel(channel));
}

} // namespace catalog
