// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "accessiblelines.h"

#include "accessibleline.h"
#include "linesview.h"

#include <QAbstractScrollArea>

namespace {

// Makes Qt describe a scroll area that is also a LinesView as a list of lines. Once install() has
// registered the factory, Qt calls it for objects that need an interface, and a null answer leaves
// the object to other factories. The list reads its count and current line from the view, and
// AccessibleList registers and keeps what item() makes.
QAccessibleInterface *linesFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<QAbstractScrollArea *>(object))
        if (auto *lines = dynamic_cast<LinesView *>(view))
            return new AccessibleLines(view, lines);
    return nullptr;
}

} // namespace

AccessibleLines::AccessibleLines(QAbstractScrollArea *view, LinesView *lines)
    : AccessibleList(view), m_lines(lines)
{
}

void AccessibleLines::install()
{
    // The static's initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&linesFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAbstractScrollArea *AccessibleLines::view() const
{
    return static_cast<QAbstractScrollArea *>(widget());
}

// The current line has the focus, not the list.
QAccessible::State AccessibleLines::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // An empty list keeps the focus itself, having no line to give it to.
    if (m_lines->lineCount())
        state.focused = false;
    return state;
}

int AccessibleLines::childCount() const
{
    return m_lines->lineCount();
}

QAccessibleInterface *AccessibleLines::focusChild() const
{
    return view()->hasFocus() ? child(m_lines->currentLine()) : nullptr;
}

QAccessibleInterface *AccessibleLines::item(int index) const
{
    return new AccessibleLine(view(), index);
}
