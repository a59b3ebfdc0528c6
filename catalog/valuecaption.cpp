// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "valuecaption.h"

namespace catalog {

using platform::FormatNumber;

std::int32_t ColorNumber(const ColorEntry &entry)
{
    return platform::StrToInt(entry.ValueText.view());
}

ShortString ComponentTriple(const ColorEntry &entry)
{
    return FormatNumber("000", entry.Red) + "," + FormatNumber("000", entry.Green) + "," +
           FormatNumber("000", entry.Blue);
}

ShortString ValueCaption(const ColorEntry &entry, std::int32_t colorNumber)
{
    return "RGB=" + ComponentTriple(entry) + "    " + entry.ValueText + "    " +
           platform::IntToStr(colorNumber);
}

} // namespace catalog
