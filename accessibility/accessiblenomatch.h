// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the rows' list says where a filter leaves no row ("No colour
// matches zzz"), as a screen reader finds it: the one item of the empty
// list, a text where the first row would be, where the window draws it.
#pragma once

#include "narrowing.h"
#include "platform/tscrollbox.h"
#include "rowaccessibility.h"
#include "rowgeometry.h"
#include "viewmodel.h"

#include <QAccessibleInterface>
#include <QPointer>

class AccessibleNoMatch : public QAccessibleInterface
{
public:
    explicit AccessibleNoMatch(platform::TScrollBox *box) : m_box(box) {}

    bool isValid() const override { return feature() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_box ? m_box->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_box);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const RowAccessibility *f = feature();
        return f && t == QAccessible::Name ? noMatchText(f->model()) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect first = rowgeometry::at(rowgeometry::Identifier, rowgeometry::Pitch);
        return {m_box->viewport()->mapToGlobal(first.topLeft()),
                QSize(rowgeometry::Value.right() - first.left(), first.height())};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invalid = !isValid();
        state.readOnly = true;
        return state;
    }

    // While the filter leaves no row.
    static bool saysNothingMatches(const RowAccessibility *feature)
    {
        return feature && !feature->model().showsAll() && feature->rows().count() == 0;
    }

private:
    const RowAccessibility *feature() const
    {
        const RowAccessibility *f = m_box ? RowAccessibility::of(m_box) : nullptr;
        return saysNothingMatches(f) ? f : nullptr;
    }

    QPointer<platform::TScrollBox> m_box;
};
