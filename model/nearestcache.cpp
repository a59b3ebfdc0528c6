// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "nearestcache.h"

#include "catalog/colordistance.h"

// Holds the catalogue by reference, so the catalogue must outlive this object.
NearestCache::NearestCache(const catalog::ColorCatalog &colors) : m_colors(colors) {}

// Defined here, where NearestColors is complete, as unique_ptr's deleter needs.
NearestCache::~NearestCache() = default;

const catalog::NearestColors &NearestCache::get()
{
    if (!m_nearest)
        m_nearest = std::make_unique<catalog::NearestColors>(m_colors);
    return *m_nearest;
}
