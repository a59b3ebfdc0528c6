// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "entrytexts.h"

#include <iterator>

namespace {

struct BuiltInTexts
{
    std::string_view identifier;
    catalog::Rgb color;
    std::string_view hsl, hwb, lab, oklch;
    catalog::CssStatus cssStatus;
    std::string_view cssName;
    catalog::Rgb cssColor;
    double cssDeltaE;
};

// The built-in catalogue's constants in its order, written by
// builtinentrytexts when the program is built.
constexpr BuiltInTexts BuiltIn[] = {
#include "builtinentrytexts.inc"
};

// The table's row for the entry where the catalogue holds the built-in
// constant there, with the same identifier and colour.
const BuiltInTexts *builtInRow(const catalog::ColorCatalog &colors, int entry)
{
    if (entry < 1 || entry > static_cast<int>(std::size(BuiltIn)))
        return nullptr;
    const BuiltInTexts &row = BuiltIn[entry - 1];
    if (row.identifier != colors.Identifier(entry).view() ||
        row.color != catalog::RgbOf(colors, entry))
        return nullptr;
    return &row;
}

} // namespace

EntryTexts::EntryTexts(const catalog::ColorCatalog &colors, int entry)
{
    if (const BuiltInTexts *row = builtInRow(colors, entry)) {
        hsl = row->hsl;
        hwb = row->hwb;
        lab = row->lab;
        oklch = row->oklch;
        cssStatus = row->cssStatus;
        cssName = row->cssName;
        cssColor = row->cssColor;
        cssDeltaE = row->cssDeltaE;
        return;
    }
    m_computed = std::make_unique<const ComputedEntryTexts>(computeEntryTexts(colors, entry));
    const ComputedEntryTexts &c = *m_computed;
    hsl = c.hsl;
    hwb = c.hwb;
    lab = c.lab;
    oklch = c.oklch;
    cssStatus = c.css.status;
    cssName = c.css.name;
    cssColor = c.css.color;
    cssDeltaE = c.css.deltaE;
}
