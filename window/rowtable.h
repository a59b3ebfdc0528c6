// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the last rebuild made, one record a row in display order: the
// catalogue entry the row shows and its five controls. The sort commands
// fill it as they create the rows; whatever works on the rows (the
// keyboard, the screen reader's view, the colour lookup) reads it, so
// none of them has to find rows among the scroll box's children.
#pragma once

#include "platform/controls.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <optional>

class QWidget;
namespace platform {
class TScrollBox;
} // namespace platform

struct ColorRow
{
    static constexpr int ControlCount = 5;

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

    // The only writer of a row's colours: the swatch and both samples in
    // sample, and the identifier and value in caption, or in the colours
    // they were made with where there is none.
    void setColors(const QColor &sample, const std::optional<QColor> &caption = {}) const;
};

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
