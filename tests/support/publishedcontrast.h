// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// WCAG 2.x's contrast ratio of two colours and the built-in constants that
// reach a ratio on a background, worked out from the constants' value texts
// and the published relative luminance, not by the program's functions.
#pragma once

#include "publishedvision.h"

#include <QRgb>
#include <QString>

#include <algorithm>
#include <string_view>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/builtincolors.h"
#endif

namespace published {

inline double wcagContrast(QRgb a, QRgb b)
{
    const double x = luminance({qRed(a), qGreen(a), qBlue(a)});
    const double y = luminance({qRed(b), qGreen(b), qBlue(b)});
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A value text $00bbggrr... is written rrggbb after the $00 here.
inline QRgb builtInValue(std::string_view valueText)
{
    return QString::fromLatin1(valueText.data() + 3, 6).toUInt(nullptr, 16);
}

// The constants whose identifier contains filter (case ignored; empty: all)
// and that reach the ratio on the background (0: every one).
inline int legibleCount(QRgb background, double ratio, const QString &filter = {})
{
    int count = 0;
    for (const auto &c : catalog::BuiltInColors) {
        const QString id = QString::fromLatin1(c.identifier.data(), qsizetype(c.identifier.size()));
        if (!filter.isEmpty() && !id.contains(filter, Qt::CaseInsensitive))
            continue;
        if (wcagContrast(builtInValue(c.valueText), background) >= ratio)
            ++count;
    }
    return count;
}

} // namespace published
