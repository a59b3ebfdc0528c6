// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "taborder.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

TabOrder::TabOrder(QWidget &window, const QList<QWidget *> &stored)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("tabOrder"));
    for (const QWidget *widget : stored)
        m_stored.insert(widget);
    // The last stop of the stored chain, where the added ones follow.
    for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain())
        if (m_stored.contains(widget) && (widget->focusPolicy() & Qt::TabFocus))
            m_lastStored = widget;
    window.installEventFilter(this);
}

bool TabOrder::eventFilter(QObject *watched, QEvent *event)
{
    // A child is polished once it is whole, before it is first shown; one
    // placed later (the side pane), or given its stops later (the pane's
    // lines), takes its place in the order then.
    if ((watched == &m_window && event->type() == QEvent::ChildPolished) ||
        (watched != &m_window &&
         (event->type() == QEvent::Move || event->type() == QEvent::ChildPolished)))
        reorder();
    return false;
}

void TabOrder::reorder()
{
    if (!m_lastStored)
        return;
    QList<QWidget *> added;
    for (QWidget *widget : m_window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!m_stored.contains(widget) && !widget->isWindow()) {
            added << widget;
            if (!m_watched.contains(widget)) {
                m_watched.insert(widget);
                widget->installEventFilter(this);
                connect(widget, &QObject::destroyed, this,
                        [this, widget] { m_watched.remove(widget); });
            }
        }
    std::stable_sort(added.begin(), added.end(), [](const QWidget *a, const QWidget *b) {
        const QRect x = a->geometry(), y = b->geometry();
        return x.top() != y.top() ? x.top() < y.top() : x.left() < y.left();
    });
    QWidget *before = m_lastStored;
    for (QWidget *widget : std::as_const(added)) {
        // A container (the details pane) takes the stops inside it along,
        // in their own order; a part that hands its focus on (a spin box's
        // field) is no stop of its own.
        QList<QWidget *> stops;
        if (widget->focusPolicy() & Qt::TabFocus)
            stops << widget;
        for (QWidget *inner : widget->findChildren<QWidget *>())
            if ((inner->focusPolicy() & Qt::TabFocus) && !inner->focusProxy())
                stops << inner;
        for (QWidget *stop : std::as_const(stops)) {
            QWidget::setTabOrder(before, stop);
            before = stop;
        }
    }
}
