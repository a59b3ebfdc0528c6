// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One of a row's five controls as a screen reader finds it: a child of its
// row's item.
#pragma once

#include "platform/tscrollbox.h"
#include "rowaccessibility.h"
#include "rowtable.h"

#include <QAccessibleWidget>
#include <QLabel>

// A row's control, as a child of its row's item: the labels with their
// text and hint, the swatch named by its row's identifier.
class AccessibleRowControl : public QAccessibleWidget
{
public:
    AccessibleRowControl(QWidget *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    QAccessibleInterface *parent() const override
    {
        const RowTable *rows = RowAccessibility::rowsOf(widget());
        const int row = rows ? rows->rowOfControl(widget()) : 0;
        QAccessibleInterface *list =
            row ? QAccessible::queryAccessibleInterface(rows->box()) : nullptr;
        return list ? list->child(row - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
            const RowTable *rows = RowAccessibility::rowsOf(widget());
            if (const ColorRow *row = rows ? rows->row(rows->rowOfControl(widget())) : nullptr)
                return row->identifier->text();
        }
        return QAccessibleWidget::text(t);
    }
};
