// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorcatalog.h"

#include <string>
#include <utility>

namespace catalog {

using text::Copy;
using text::StrToInt;

CatalogFullError::CatalogFullError(int capacity)
    : std::length_error("the colour catalogue is full: it holds at most " +
                        std::to_string(capacity) + " entries"),
      m_capacity(capacity)
{
}

namespace {

std::int32_t component(const ShortString &valueText, int position)
{
    return StrToInt(("$" + Copy(valueText.view(), position, 2)).view());
}

} // namespace

void ColorCatalog::AddColor(const ShortString &identifier, const ShortString &valueText)
{
    if (m_count == Capacity)
        throw CatalogFullError(Capacity);

    // Everything that can fail runs before the entry is written, so a bad
    // value text leaves no half-filled entry behind.
    ColorEntry entry{identifier,
                     valueText,
                     component(valueText, 4),
                     component(valueText, 6),
                     component(valueText, 8),
                     0};
    m_entries[m_count] = std::move(entry);
    ++m_count;
}

const ColorEntry &ColorCatalog::at(int entry) const
{
    if (entry < 1 || entry > m_count)
        throw std::out_of_range("colour entry " + std::to_string(entry) + " does not exist (1 to " +
                                std::to_string(m_count) + ")");
    return m_entries[entry - 1];
}

ColorEntry &ColorCatalog::at(int entry)
{
    return const_cast<ColorEntry &>(std::as_const(*this).at(entry));
}

} // namespace catalog
