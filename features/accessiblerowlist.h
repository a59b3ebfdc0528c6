// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows' scroll box as a screen reader finds it: a list named "Colours".
#pragma once

#include "accessiblerow.h"
#include "mainunit.h"
#include "rowaccessibility.h"
#include "viewmodel.h"

#include <QAccessibleWidget>

#include <vector>

// The scroll box as a list of rows.
class AccessibleRowList : public QAccessibleWidget
{
public:
    // The list role is fixed here, and the rows below it are made later, as child() is asked for
    // them.
    explicit AccessibleRowList(platform::TScrollBox *box)
        : QAccessibleWidget(box, QAccessible::List)
    {
    }
    ~AccessibleRowList() override
    {
        // Qt's accessibility cache holds the registered rows, so they have to be deleted by id;
        // dropping the vector alone would leave them behind.
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Colours");
        // While a filter narrows the rows, how far; where it leaves none,
        // what the list itself says.
        const RowAccessibility *feature = RowAccessibility::of(widget());
        if (t == QAccessible::Description && feature && !feature->model().showsAll()) {
            // The empty case comes first, so a filter that matches nothing is described by its own
            // text and not by a count.
            if (feature->rows().count() == 0)
                return feature->model().noMatchText();
            return feature->model().shownText();
        }
        return QAccessibleWidget::text(t);
    }
    // The current row has the focus, not the list.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const RowAccessibility *feature = RowAccessibility::of(widget());
            feature && feature->currentRow())
            state.focused = false;
        return state;
    }
    int childCount() const override
    {
        const RowTable *rows = RowAccessibility::rowsOf(widget());
        // Counted anew at each question, so a filter or a sort needs no notice here.
        return rows ? rows->count() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills every place up to the one asked for, so that an item's position in m_items is its
        // row's index: with two items held, index 4 registers 2, 3 and 4. Items past a shortened
        // list are kept, and the bounds test above holds them back.
        while (static_cast<int>(m_items.size()) <= index)
            m_items.push_back(QAccessible::registerAccessibleInterface(new AccessibleRow(
                static_cast<platform::TScrollBox *>(widget()), static_cast<int>(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (QAccessible::accessibleInterface(m_items[i]) == child)
                return static_cast<int>(i);
        // An interface that is not one of the registered items has no index.
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const RowAccessibility *feature = RowAccessibility::of(widget());
        const int row = feature ? feature->currentRow() : 0;
        // Rows count from 1, with 0 for none, and children from 0: row 3 is child 2.
        return row && widget()->hasFocus() ? child(row - 1) : nullptr;
    }

private:
    // Mutable because child() is const and yet registers rows on demand.
    mutable std::vector<QAccessible::Id> m_items;
};
