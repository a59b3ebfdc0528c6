// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A row as a screen reader finds it: an item of the rows' list.
#pragma once

#include "platform/tscrollbox.h"
#include "rowaccessibility.h"
#include "rowtable.h"

#include <QAccessibleInterface>
#include <QPointer>

// One row, by its place in the display order; what it shows changes with
// each sort, the item stays.
class AccessibleRow : public QAccessibleInterface
{
public:
    AccessibleRow(platform::TScrollBox *box, int index) : m_box(box), m_index(index) {}

    // An item outlives a filter that shortens the list: it is invalid while its place has no row,
    // and valid again when one returns.
    bool isValid() const override { return shown() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_box);
    }
    int childCount() const override { return isValid() ? ColorRow::ControlCount : 0; }
    QAccessibleInterface *child(int index) const override
    {
        const ColorRow *row = shown();
        if (!row || index < 0 || index >= ColorRow::ControlCount)
            return nullptr;
        // The control's own interface is asked for by widget, so rowFactory decides what it is and
        // Qt keeps one for each control.
        return QAccessible::queryAccessibleInterface(row->controls().at(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const ColorRow *row = shown();
        // Controls are matched by their widget; an interface without an object, such as another
        // row's item, cannot be one of them.
        if (!row || !child || !child->object())
            return -1;
        return static_cast<int>(row->controls().indexOf(child->object()));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        const RowAccessibility *feature = isValid() ? RowAccessibility::of(m_box) : nullptr;
        // Items count from 0 and rows from 1, so item 0 is named by row 1.
        return feature && t == QAccessible::Name ? feature->rowName(m_index + 1) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        QRect area;
        // A row has no widget of its own, so its area is the union of its controls' screen
        // rectangles. An invalid row has no children and gives an empty one.
        for (int i = 0; i < childCount(); ++i)
            area |= child(i)->rect();
        return area;
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        const RowAccessibility *feature = isValid() ? RowAccessibility::of(m_box) : nullptr;
        if (!feature) {
            state.invalid = true;
            return state;
        }
        // currentRow() is 0 when there is none, which matches no item, as the first compares with
        // 1.
        const bool current = feature->currentRow() == m_index + 1;
        // Focus needs the scroll box to have the keyboard; selection follows the current row
        // regardless.
        state.focused = current && m_box->hasFocus();
        state.selected = current;
        // rect() is in screen coordinates, so its corner is mapped back before the comparison with
        // the viewport; the size is the same in both.
        if (!m_box->viewport()->rect().intersects(
                QRect(m_box->viewport()->mapFromGlobal(rect().topLeft()), rect().size())))
            state.offscreen = true;
        return state;
    }

private:
    // The table is looked up afresh at each call, so a sort or a filter needs no update here. A
    // null from any step, the box, its table or the row, makes the item invalid.
    const ColorRow *shown() const
    {
        const RowTable *rows = m_box ? RowAccessibility::rowsOf(m_box) : nullptr;
        return rows ? rows->row(m_index + 1) : nullptr;
    }

    // Becomes null when the box is destroyed, which an interface held by Qt may outlive.
    QPointer<platform::TScrollBox> m_box;
    int m_index;
};
