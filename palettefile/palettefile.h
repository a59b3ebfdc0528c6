// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette as a file for other programs, in the order given: the
// command line's --list formats and the window's export write the same
// bytes. Qt Core only, so the command line loads no graphical library.
#pragma once

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"
#endif

#include "palettefile/jsontext.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

enum class PaletteFormat
{
    Text, // identifier, two blanks, the value caption
    Csv,
    Json,
    Gpl, // a GIMP palette, which GIMP, Inkscape and Krita read
    Css  // custom properties in a :root block
};

// "text", "csv", "json", "gpl", "css".
std::optional<PaletteFormat> paletteFormatNamed(const QString &name);

// The keys every JSON object of a constant has: its identifier, red,
// green, blue, value, decimal, and its hsl, hwb, oklch and lab texts.
JsonObject paletteEntryObject(const catalog::ColorCatalog &colors, int entry);

// CSV: identifier,red,green,blue,value,decimal,hsl,oklch, without the
// line's end.
QByteArray paletteCsvHeader();
QByteArray paletteCsvRow(const catalog::ColorCatalog &colors, int entry);

// The palette's name in the file, after what it holds: "Colour Palette",
// or with the text the entries were filtered by, "Colour Palette (blue)",
// that text cut short and its control and invisible characters made
// visible.
QString paletteName(const QString &filter = {});

// What a file carries beyond each constant's own columns.
struct PaletteColumns
{
    // The text the entries were filtered by, empty for none; the GIMP
    // palette is named after it.
    QString filter;
    // Each constant's WCAG contrast on this background and its grade: at
    // the end of a text line (the ratio to two decimals) and of a CSV row
    // (as JSON writes the number), as the keys "contrast" and "grade" of a
    // JSON object. A GIMP palette and CSS have no place for them.
    std::optional<catalog::Rgb> contrastOn;
};

// JSON is an array of one object a constant: the keys above, its contrast
// on white and on black, and its CSS counterpart.
QByteArray paletteFile(const catalog::ColorCatalog &colors, const std::vector<int> &entries,
                       PaletteFormat format, const PaletteColumns &columns);
// The constants' own columns, for a file filtered by filter.
QByteArray paletteFile(const catalog::ColorCatalog &colors, const std::vector<int> &entries,
                       PaletteFormat format, const QString &filter = {});
