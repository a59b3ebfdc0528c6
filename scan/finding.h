// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a literal is nearest to among the constants, by CIEDE2000 as the
// rest of the program names colours, and what a fix may put in its place.
#pragma once

#include "catalog/colordistance.h"
#include "scan/language.h"
#include "scan/literal.h"

#include <QHash>
#include <QString>

#include <optional>

namespace scan {

struct Finding
{
    Literal literal;
    int entry = -1;     // nearest catalogue entry by CIEDE2000 (-1 for a system colour)
    double delta = 0;   // its ΔE 2000
    bool exact = false; // the same 8-bit triple
    bool tie = false;   // another constant is exactly as near
    QString cssName;    // the CSS name of the entry's colour, empty where none
};

Finding analyse(const Literal &, const catalog::ColorCatalog &, const catalog::NearestColors &);

// "#dc143d is clCrimson, ΔE 0.27" (the text after "path:line:col: ").
QString findingMessage(const Finding &, const catalog::ColorCatalog &);

// The literal's colour as text: #rrggbb, or the system colour's value.
QString colorText(const Finding &);

// --fix-template LANG=TEMPLATE: the copy format's fields, and %css for the
// CSS name (the hex colour where the constant has none).
struct FixTemplates
{
    QHash<Language, QString> templates;
};

// Whether a template can be filled in; the reason where it cannot.
std::optional<QString> templateError(const QString &fixTemplate);

// The replacement text --fix writes and the language server's quick fix
// offers; nullopt where none is certain: alpha below 1, a system colour, a
// near literal beyond maxDelta or tied with another constant, or a
// language with no spelling of its own and no template.
std::optional<QString> replacementFor(const Finding &, Language, const catalog::ColorCatalog &,
                                      const FixTemplates &, double maxDelta);

} // namespace scan
