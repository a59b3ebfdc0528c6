// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The four sequences in which the catalogue is shown: by identifier, and
// red-, green- or blue-first. Each is a repeated selection: every pass takes
// the unplaced entry with the smallest key, marks it placed in the catalogue
// and hands it to the action with its row number (1, 2, 3 ...) before the
// next pass starts. The entries themselves never move.
#pragma once

#include "colorcatalog.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace catalog {

// Receives the entry number and the row number. It must not add entries or
// touch the Placed flags.
using PlaceAction = std::function<void(int entry, int row)>;

// Thrown for a channel text other than "R", "G" or "B".
class UnknownChannelError : public std::invalid_argument
{
public:
    explicit UnknownChannelError(std::string_view channel);
};

// Bytewise identifier order; equal identifiers lowest entry number first.
void OrderByName(ColorCatalog &catalog, const PlaceAction &action);

// By ChannelKey; equal keys highest entry number first.
void OrderByChannel(ColorCatalog &catalog, std::string_view channel, const PlaceAction &action);

// Primary component x 1000000 + secondary x 1000 + tertiary: "R" is red,
// green, blue; "G" green, red, blue; "B" blue, red, green.
std::int32_t ChannelKey(const ColorCatalog &catalog, int entry, std::string_view channel);

} // namespace catalog
