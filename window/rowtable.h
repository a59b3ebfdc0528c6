// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the last rebuild made, one record a row in display order: the
// catalogue entry the row shows and its five controls. The sort commands
// fill it as they create the rows; the keyboard navigation, the screen
// reader's view and the colour lookup read it, so none of them has to
// find rows among the scroll box's children by their names.
#pragma once

#include "platform/controls.h"

#include <QList>
#include <QPointer>
#include <QRect>

class QWidget;
namespace platform {
class TScrollBox;
} // namespace platform

struct ColourRow
{
    static constexpr int ControlCount = 5;
    // The band a row's controls cover, from its reference line: 10 pixels
    // above it to 20 below, so rows one pitch apart tile without a gap.
    static constexpr int BandTop = -10;
    static constexpr int BandHeight = 30;

    int row = 0;   // 1-based, in display order
    int entry = 0; // the catalogue entry, 1-based
    // Guarded: whoever destroys the controls outside a rebuild leaves a
    // record that says so rather than one that points at nothing.
    QPointer<platform::TLabel> identifier;
    QPointer<platform::TShape> swatch;
    QPointer<platform::TLabel> onWhite;
    QPointer<platform::TLabel> onBlack;
    QPointer<platform::TLabel> value;

    // All five controls still exist.
    bool whole() const { return identifier && swatch && onWhite && onBlack && value; }

    // In the order they were created.
    QList<QWidget *> controls() const;
    // Where the row's controls lie, in the coordinates of the scroll box's
    // client area.
    QRect band() const;
};

class RowTable
{
public:
    void clear() { m_rows.clear(); }
    // Records the row whose controls were created last in box, as showing
    // entry; a row not made whole is not recorded.
    void recordLastRow(int entry, const platform::TScrollBox &box);

    int count() const { return static_cast<int>(m_rows.size()); }
    const QList<ColourRow> &rows() const { return m_rows; }
    // The record of a row by its 1-based number, or null, also where its
    // controls are gone.
    const ColourRow *row(int row) const;
    // 0 where no row shows it or holds it.
    int rowOfEntry(int entry) const;
    int rowOfControl(const QWidget *control) const;

private:
    QList<ColourRow> m_rows;
};
