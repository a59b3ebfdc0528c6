// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include "catalog/builtincolors.h"
#include "catalog/colorcatalog.h"

inline catalog::ColorCatalog builtInCatalog()
{
    return catalog::BuiltInCatalog();
}
