// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include "catalog/colorcatalog.h"

#include <array>
#include <string_view>

namespace catalog {

struct NamedColor
{
    std::string_view identifier;
    std::string_view valueText;
};

inline constexpr int BuiltInColorCount = 140;

// Fed to ColorCatalog::AddColor in table order, so that an entry's number is
// its place here counted from 1.
extern const std::array<NamedColor, BuiltInColorCount> BuiltInColors;

// The catalogue of the built-in constants, filled in table order.
ColorCatalog BuiltInCatalog();

} // namespace catalog
