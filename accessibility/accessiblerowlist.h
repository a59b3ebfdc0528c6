// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows' scroll box as a screen reader finds it: a list named "Colours".
#pragma once

#include "accessiblelist.h"
#include "accessiblerow.h"
#include "narrowing.h"
#include "platform/tscrollbox.h"
#include "rowaccessibility.h"
#include "rowtable.h"
#include "viewmodel.h"

// The scroll box as a list of rows.
class AccessibleRowList : public AccessibleList
{
public:
    explicit AccessibleRowList(platform::TScrollBox *box) : AccessibleList(box) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Colours");
        // While a filter narrows the rows, how far; where it leaves none,
        // what the list itself says.
        const RowAccessibility *feature = RowAccessibility::of(widget());
        if (t == QAccessible::Description && feature && !feature->model().showsAll()) {
            if (feature->rows().count() == 0)
                return noMatchText(feature->model());
            return shownText(feature->model());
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
        return rows ? rows->count() : 0;
    }
    QAccessibleInterface *focusChild() const override
    {
        const RowAccessibility *feature = RowAccessibility::of(widget());
        const int row = feature ? feature->currentRow() : 0;
        return row && widget()->hasFocus() ? child(row - 1) : nullptr;
    }

protected:
    QAccessibleInterface *item(int index) const override
    {
        return new AccessibleRow(static_cast<platform::TScrollBox *>(widget()), index);
    }
};
