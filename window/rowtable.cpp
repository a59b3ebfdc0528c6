// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowtable.h"

#include "platform/controls.h"
#include "rowgeometry.h"

QList<QWidget *> ColorRow::controls() const
{
    return {identifier, swatch, onWhite, onBlack, value};
}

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
    for (platform::TLabel *label : {identifier.data(), value.data()}) {
        if (caption)
            label->setPenColor(*caption);
        else if (label->testAttribute(Qt::WA_SetPalette))
            label->setPalette(QPalette());
    }
}

void RowTable::record(int entry, ColorRow made)
{
    made.row = count() + 1;
    made.entry = entry;
    if (made.whole())
        m_rows.append(made);
}

const ColorRow *RowTable::row(int row) const
{
    return row >= 1 && row <= count() && m_rows[row - 1].whole() ? &m_rows[row - 1] : nullptr;
}

int RowTable::entryAt(int row) const
{
    const ColorRow *shown = this->row(row);
    return shown ? shown->entry : 0;
}

int RowTable::rowOfEntry(int entry) const
{
    for (const ColorRow &r : m_rows)
        if (r.entry == entry)
            return r.row;
    return 0;
}

int RowTable::rowOfControl(const QWidget *control) const
{
    if (!control)
        return 0;
    for (const ColorRow &r : m_rows)
        if (control == r.identifier || control == r.swatch || control == r.onWhite ||
            control == r.onBlack || control == r.value)
            return r.row;
    return 0;
}
