// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Colour as seen with a colour-vision deficiency, worked from the published
// definitions and not by the program's functions, for tests to compare
// with: the matrices of Machado, Oliveira and Fernandes (2009), applied to
// linear sRGB as the sRGB standard (IEC 61966-2-1) decodes it, from the
// published table (MACHADO2009_MATRICES names the file); achromatopsia as
// the grey of the same relative luminance (WCAG 2.x's), the linear colour
// moved that far towards it below full severity.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace published {

struct Rgb
{
    int red, green, blue;
};

inline double linear(int channel)
{
    const double x = channel / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

inline int encoded(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}

inline double luminance(const Rgb &c)
{
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// "deutan 0.5" and so on: the published rows, m11 to m33.
inline const std::map<QString, std::array<double, 9>> &machadoMatrices()
{
    static const auto table = [] {
        std::map<QString, std::array<double, 9>> read;
        QFile file(QStringLiteral(MACHADO2009_MATRICES));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        while (!file.atEnd()) {
            const QList<QByteArray> cells = file.readLine().trimmed().split(',');
            if (cells.size() != 11 || cells[0].startsWith('#') || cells[0] == "type")
                continue;
            std::array<double, 9> m;
            for (std::size_t i = 0; i < 9; ++i)
                m[i] = cells[int(i) + 2].toDouble();
            read[QString::fromLatin1(cells[0]) + u' ' +
                 QString::number(cells[1].toDouble(), 'f', 1)] = m;
        }
        return read;
    }();
    return table;
}

// vision: "protan", "deutan", "tritan" or "achromat"; tenths 0 to 10.
inline Rgb simulated(const Rgb &c, const QString &vision, int tenths = 10)
{
    const double r = linear(c.red), g = linear(c.green), b = linear(c.blue);
    if (vision == u"achromat") {
        const double y = luminance(c), t = tenths / 10.0;
        return {encoded(r + t * (y - r)), encoded(g + t * (y - g)), encoded(b + t * (y - b))};
    }
    const auto &m = machadoMatrices().at(vision + u' ' + QString::number(tenths / 10.0, 'f', 1));
    return {encoded(m[0] * r + m[1] * g + m[2] * b), encoded(m[3] * r + m[4] * g + m[5] * b),
            encoded(m[6] * r + m[7] * g + m[8] * b)};
}

} // namespace published
