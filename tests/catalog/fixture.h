// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include "catalog/builtincolors.h"
#include "catalog/colorcatalog.h"

inline catalog::ColorCatalog builtInCatalog()
{
    catalog::ColorCatalog c;
    for (const auto &color : catalog::BuiltInColors)
        c.AddColor(color.identifier, color.valueText);
    return c;
}
