// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The caption of a row's value label, "RGB=240,248,255    $00f0f8ff    15792383":
// the triple at characters 5 to 15, the value text at 20 to 28, the colour
// number in decimal from 33 on. The copy ranges rely on those places.
#pragma once

#include "catalog/colorcatalog.h"

#include <string>

namespace catalog {

// The entry's colour number: its value text read as a number. Throws
// text::ConvertError for a value text that is none.
std::int32_t ColorNumber(const ColorEntry &entry);

// "000,000,128": each component to three digits.
ShortString ComponentTriple(const ColorEntry &entry);

// The number is the entry's ColorNumber.
ShortString ValueCaption(const ColorEntry &entry, std::int32_t colorNumber);

// The texts a user copies of an entry, one a field.
enum class Field
{
    Identifier, // clCrimson
    Triple,     // 220,020,060
    ValueText,  // $00dc143c
    Decimal,    // 14423100
    WebColor,   // #dc143c
    // The CSS name of the same value (crimson); empty where there is none.
    CssName
};

std::string FieldText(const ColorCatalog &colors, int entry, Field field);

} // namespace catalog
