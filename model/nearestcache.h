// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The catalogue's nearest-colour search, worked out the first time it is
// asked for: the lookup and the pane share one, and a window never asked
// for a nearest colour never works it out.
#pragma once

#include <memory>

namespace catalog {
class ColorCatalog;
class NearestColors;
} // namespace catalog

class NearestCache
{
public:
    explicit NearestCache(const catalog::ColorCatalog &colors);
    ~NearestCache();
    NearestCache(const NearestCache &) = delete;
    NearestCache &operator=(const NearestCache &) = delete;

    const catalog::NearestColors &get();

private:
    const catalog::ColorCatalog &m_colors;
    std::unique_ptr<catalog::NearestColors> m_nearest;
};
