// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowtable.h"

// Numbers follow from the count, so row n sits at index n - 1. A record that fails whole() leaves
// no gap, as the next one takes its number; lookups answer a miss with null or 0.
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
    // Without this, null would match any record holding a null control.
    if (!control)
        return 0;
    for (const ColorRow &r : m_rows)
        if (control == r.identifier || control == r.swatch || control == r.onWhite ||
            control == r.onBlack || control == r.value)
            return r.row;
    return 0;
}
