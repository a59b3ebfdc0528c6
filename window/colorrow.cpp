// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorrow.h"

#include "rowgeometry.h"

QList<QWidget *> ColorRow::controls() const
{
    return {identifier, swatch, onWhite, onBlack, value};
}

// Reads identifier, swatch and value without testing them, so the row must be whole(). The + 1 is
// there because QRect::right() is the last column inside the rectangle.
QRect ColorRow::band() const
{
    // The swatch starts highest; the labels reach lowest.
    const QRect swatchArea = swatch->geometry();
    return {identifier->x(), swatchArea.top(), value->geometry().right() + 1 - identifier->x(),
            rowgeometry::BandHeight};
}

void ColorRow::setColors(const QColor &sample, const std::optional<QColor> &caption) const
{
    if (!whole())
        return;
    swatch->setBrushColor(sample);
    onWhite->setPenColor(sample);
    onBlack->setPenColor(sample);
    // A default QPalette drops the label's own colours so that it inherits again; labels that
    // never had a palette set are left alone.
    for (platform::TLabel *label : {identifier.data(), value.data()}) {
        if (caption)
            label->setPenColor(*caption);
        else if (label->testAttribute(Qt::WA_SetPalette))
            label->setPalette(QPalette());
    }
}
