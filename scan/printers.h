// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Each format's printer, made by makePrinter.
#pragma once

#include "scan/printer.h"

namespace scan {

std::unique_ptr<Printer> makeTextPrinter(const catalog::ColorCatalog &);
std::unique_ptr<Printer> makeJsonLinesPrinter(const catalog::ColorCatalog &);
std::unique_ptr<Printer> makeSarifPrinter(const catalog::ColorCatalog &);

// Pieces of JSON the two JSON printers share.
void appendJsonField(QByteArray &out, const char *key, const QByteArray &json, bool first = false);
QByteArray jsonText(const QByteArray &utf8);
QByteArray jsonText(const QString &text);

} // namespace scan
