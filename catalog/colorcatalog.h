// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette's only data: named colours with the red, green and blue
// components read from each value text ("$00RRGGBB"). Entries are numbered
// from 1 in the order they were added and never change afterwards, apart
// from the Placed flags that the display orders keep their bookkeeping in.
#pragma once

#include "text/text.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace catalog {

using text::ShortString;

struct ColorEntry
{
    ShortString Identifier;
    ShortString ValueText;
    std::int32_t Red = 0;
    std::int32_t Green = 0;
    std::int32_t Blue = 0;
    std::int32_t Placed = 0;
};

// Thrown by AddColor when the catalogue already holds Capacity entries.
class CatalogFullError : public std::length_error
{
public:
    explicit CatalogFullError(int capacity);
    int capacity() const noexcept { return m_capacity; }

private:
    int m_capacity;
};

class ColorCatalog
{
public:
    static constexpr int Capacity = 200;

    int Count() const noexcept { return m_count; }

    // Appends one entry. Red comes from characters 4-5 of the value text,
    // green from 6-7 and blue from 8-9, each read as "$" and the pair.
    // Throws CatalogFullError, or text::ConvertError for a pair that is
    // not hexadecimal; either way the catalogue is left as it was.
    void AddColor(const ShortString &identifier, const ShortString &valueText);

    // Entry numbers run from 1 to Count(); others throw std::out_of_range.
    const ShortString &Identifier(int entry) const { return at(entry).Identifier; }
    const ShortString &ValueText(int entry) const { return at(entry).ValueText; }
    std::int32_t Red(int entry) const { return at(entry).Red; }
    std::int32_t Green(int entry) const { return at(entry).Green; }
    std::int32_t Blue(int entry) const { return at(entry).Blue; }
    std::int32_t Placed(int entry) const { return at(entry).Placed; }
    void SetPlaced(int entry, std::int32_t placed) { at(entry).Placed = placed; }

    const ColorEntry &Entry(int entry) const { return at(entry); }

private:
    const ColorEntry &at(int entry) const;
    ColorEntry &at(int entry);

    std::array<ColorEntry, Capacity> m_entries;
    int m_count = 0;
};

} // namespace catalog
