// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "valuecaption.h"

#include "catalog/colortext.h"
#include "catalog/webnames.h"

namespace catalog {

using text::FormatNumber;

// The value text carries the number in hexadecimal: "$00dc143c" gives 14423100, which is 220 *
// 65536 + 20 * 256 + 60.
std::int32_t ColorNumber(const ColorEntry &entry)
{
    return text::StrToInt(entry.ValueText.view());
}

// Padding to three digits makes 11 characters of components from 0 to 255, a width ValueCaption
// counts on.
ShortString ComponentTriple(const ColorEntry &entry)
{
    return FormatNumber("000", entry.Red) + "," + FormatNumber("000", entry.Green) + "," +
           FormatNumber("000", entry.Blue);
}

// Four characters of "RGB=", 11 of the triple, four blanks, nine of the value text and four blanks
// put the number at character 33.
ShortString ValueCaption(const ColorEntry &entry, std::int32_t colorNumber)
{
    return "RGB=" + ComponentTriple(entry) + "    " + entry.ValueText + "    " +
           text::IntToStr(colorNumber);
}

std::string FieldText(const ColorCatalog &colors, int entry, Field field)
{
    const ColorEntry &e = colors.Entry(entry);
    switch (field) {
    case Field::Identifier:
        return std::string(e.Identifier.view());
    case Field::Triple:
        return std::string(ComponentTriple(e).view());
    case Field::ValueText:
        return std::string(e.ValueText.view());
    case Field::Decimal:
        return std::string(text::IntToStr(ColorNumber(e)).view());
    case Field::WebColor:
        return WebColor({e.Red, e.Green, e.Blue});
    case Field::CssName: {
        // A counterpart that only shares the name (Differs) gives an empty text here.
        const CssCounterpart css = CounterpartOf(colors, entry);
        const bool sameValue = css.status == CssStatus::Same || css.status == CssStatus::SameValue;
        return sameValue ? css.name : std::string();
    }
    }
    return {};
}

} // namespace catalog
