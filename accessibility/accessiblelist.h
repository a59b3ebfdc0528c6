// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A widget a screen reader reads as a list whose items are not widgets
// (the rows, the pane's lines): each item's interface is made the first
// time it is asked for and kept, so that the bridge's ids stay the same.
#pragma once

#include <QAccessibleWidget>

#include <vector>

class AccessibleList : public QAccessibleWidget
{
public:
    explicit AccessibleList(QWidget *widget) : QAccessibleWidget(widget, QAccessible::List) {}
    ~AccessibleList() override
    {
        for (QAccessible::Id id : m_items)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (static_cast<int>(m_items.size()) <= index)
            m_items.push_back(
                QAccessible::registerAccessibleInterface(item(static_cast<int>(m_items.size()))));
        return QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (QAccessible::accessibleInterface(m_items[i]) == child)
                return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface *c = child(i); c->rect().contains(x, y))
                return c;
        return nullptr;
    }

protected:
    // A new interface for the item at index, counted from 0.
    virtual QAccessibleInterface *item(int index) const = 0;

private:
    mutable std::vector<QAccessible::Id> m_items;
};
