// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows' scroll box as a screen reader finds it: a list named "Colours".
#pragma once

#include "accessiblelist.h"
#include "accessiblenomatch.h"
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
    ~AccessibleRowList() override
    {
        if (m_noMatch)
            QAccessible::deleteAccessibleInterface(m_noMatch);
    }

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
        if (AccessibleNoMatch::saysNothingMatches(RowAccessibility::of(widget())))
            return 1;
        const RowTable *rows = RowAccessibility::rowsOf(widget());
        return rows ? rows->count() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (!AccessibleNoMatch::saysNothingMatches(RowAccessibility::of(widget())))
            return AccessibleList::child(index);
        if (index != 0)
            return nullptr;
        if (!m_noMatch)
            m_noMatch = QAccessible::registerAccessibleInterface(
                new AccessibleNoMatch(static_cast<platform::TScrollBox *>(widget())));
        return QAccessible::accessibleInterface(m_noMatch);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (m_noMatch && child == QAccessible::accessibleInterface(m_noMatch))
            return AccessibleNoMatch::saysNothingMatches(RowAccessibility::of(widget())) ? 0 : -1;
        return AccessibleList::indexOfChild(child);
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

private:
    // Made the first time the list is empty, kept so its id stays.
    mutable QAccessible::Id m_noMatch = 0;
};
