// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowtable.h"

#include "platform/controls.h"
#include "platform/tscrollbox.h"

QList<QWidget *> ColourRow::controls() const
{
    return {identifier, swatch, onWhite, onBlack, value};
}

QRect ColourRow::band() const
{
    // The swatch starts highest; the labels reach lowest.
    const QRect swatchArea = swatch->geometry();
    return {identifier->x(), swatchArea.top(), value->geometry().right() + 1 - identifier->x(),
            BandHeight};
}

void RowTable::recordLastRow(int entry, const platform::TScrollBox &box)
{
    const int first = box.ControlCount() - ColourRow::ControlCount;
    if (first < 0)
        return;
    ColourRow made;
    made.row = count() + 1;
    made.entry = entry;
    made.identifier = qobject_cast<platform::TLabel *>(box.Controls(first));
    made.swatch = qobject_cast<platform::TShape *>(box.Controls(first + 1));
    made.onWhite = qobject_cast<platform::TLabel *>(box.Controls(first + 2));
    made.onBlack = qobject_cast<platform::TLabel *>(box.Controls(first + 3));
    made.value = qobject_cast<platform::TLabel *>(box.Controls(first + 4));
    if (made.whole())
        m_rows.append(made);
}

const ColourRow *RowTable::row(int row) const
{
    return row >= 1 && row <= count() && m_rows[row - 1].whole() ? &m_rows[row - 1] : nullptr;
}

int RowTable::rowOfEntry(int entry) const
{
    for (const ColourRow &r : m_rows)
        if (r.entry == entry)
            return r.row;
    return 0;
}

int RowTable::rowOfControl(const QWidget *control) const
{
    if (!control)
        return 0;
    for (const ColourRow &r : m_rows)
        if (control == r.identifier || control == r.swatch || control == r.onWhite ||
            control == r.onBlack || control == r.value)
            return r.row;
    return 0;
}
