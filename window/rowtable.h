// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the last rebuild made, one record a row in display order: the
// catalogue entry the row shows and its five controls. The sort commands
// fill it as they create the rows; whatever works on the rows (the
// keyboard, the screen reader's view, the colour lookup) reads it, so
// none of them has to find rows among the scroll box's children.
#pragma once

#include "colorrow.h"

#include <QList>

class QWidget;
namespace platform {
class TScrollBox;
} // namespace platform

class RowTable
{
public:
    explicit RowTable(platform::TScrollBox *box) : m_box(box) {}

    // The scroll box the rows stand in.
    platform::TScrollBox *box() const { return m_box; }

    void clear() { m_rows.clear(); }
    // Records made, the next row in display order, as showing entry; a
    // row not made whole is not recorded.
    void record(int entry, ColorRow made);

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<ColorRow> &rows() const { return m_rows; }
    // The record of a row by its 1-based number, or null, also where its
    // controls are gone.
    const ColorRow *row(int row) const;
    // The catalogue entry a row shows, 0 if there is none.
    int entryAt(int row) const;
    // 0 where no row shows it or holds it.
    int rowOfEntry(int entry) const;
    int rowOfControl(const QWidget *control) const;

private:
    platform::TScrollBox *m_box;
    QList<ColorRow> m_rows;
};
