// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The colour literals of one text, found by the recogniser of its language
// and read in that language's own order and alpha convention: CSS's
// #rrggbbaa, Qt's and Android's #aarrggbb, Pascal's $00bbggrr, Swift's
// fractions.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"
#include "scan/language.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace scan {

struct Literal
{
    qsizetype begin = 0, end = 0; // UTF-16 offsets into the text given, [begin, end)
    QString text;                 // as written
    catalog::Rgb color;           // read in its language's own order and alpha convention
    std::optional<double> alpha;  // 0..1 where the literal gave one
    bool systemColor = false;     // e.g. a Pascal $FF000005: reported as such, never matched
    bool definition = false;      // CSS custom property, SCSS/Less variable, Pascal const ...
    bool ignored = false; // colorpalette-ignore on its line, colorpalette-ignore-file near the top
};

struct RecogniseOptions
{
    bool cssNames = false; // the CSS family's names (red, crimson) as literals too
};

// In text order. Comments are never read, apart from the ignore marks; a
// literal the language would not read as a colour (a selector #bad, a
// string outside a colour's context) is not one.
std::vector<Literal> recognise(Language, QStringView text, const catalog::ColorCatalog &,
                               const RecogniseOptions & = {});

// How many of the first lines colorpalette-ignore-file is looked for in.
inline constexpr int IgnoreFileLines = 10;

} // namespace scan
