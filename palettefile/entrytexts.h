// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the palette files write of a constant beyond its own values: its
// texts in the CSS notations and its CSS counterpart. For the built-in
// constants they are worked out when the program is built, as a file of
// all 140 would otherwise spend most of its time on them; for a constant
// the catalogue holds otherwise, they are worked out from its colour.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colornotation.h"
#include "catalog/colortext.h"
#include "catalog/webnames.h"

#include <memory>
#include <string>
#include <string_view>

// The texts as worked out from the catalogue's entry, what the built-in
// table is made of.
struct ComputedEntryTexts
{
    std::string hsl, hwb, lab, oklch;
    catalog::CssCounterpart css;
};

inline ComputedEntryTexts computeEntryTexts(const catalog::ColorCatalog &colors, int entry)
{
    const catalog::Notations n = catalog::NotationsOf(catalog::RgbOf(colors, entry));
    return {catalog::HslText(n), catalog::HwbText(n), catalog::LabText(n), catalog::OklchText(n),
            catalog::CounterpartOf(colors, entry)};
}

class EntryTexts
{
public:
    EntryTexts(const catalog::ColorCatalog &colors, int entry);

    std::string_view hsl, hwb, lab, oklch;
    catalog::CssStatus cssStatus;
    std::string_view cssName; // empty for none
    catalog::Rgb cssColor;
    double cssDeltaE; // for a CSS colour that differs

private:
    // What the views look at where the table had no such constant.
    std::unique_ptr<const ComputedEntryTexts> m_computed;
};
