// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "visiontitle.h"

// Turns a vision and its severity in tenths into words, by joining a stem to an ending chosen by
// the severity.
QString visionTitle(std::optional<catalog::Vision> vision, int tenths)
{
    if (!vision)
        return QStringLiteral("Normal vision");
    QString stem;
    switch (*vision) {
    case catalog::Vision::Protan:
        stem = QStringLiteral("Protan");
        break;
    case catalog::Vision::Deutan:
        stem = QStringLiteral("Deuteran");
        break;
    case catalog::Vision::Tritan:
        stem = QStringLiteral("Tritan");
        break;
    case catalog::Vision::Achromat:
        // This title has no form for a severity, so tenths is not looked at.
        return QStringLiteral("Achromatopsia");
    }
    if (tenths >= 10)
        return stem + QStringLiteral("opia");
    return stem + QStringLiteral("omaly, severity 0.%1").arg(tenths);
}
