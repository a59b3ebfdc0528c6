// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One line of a LinesView as a screen reader finds it: an item of the
// list, with its text and where each of its characters is on the screen.
#pragma once

#include "linesview.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Presents one line of a LinesView to assistive technology, both as a list item and as read-only
// text. It keeps no copy of the line, only a guarded pointer to the scroll area and an index
// counted from 0, and asks the view again through lines() for each answer about the line.
// isValid() guards those questions: once the view is gone or has too few lines, the answers are
// empty, null or -1. Rectangles come from the view in viewport coordinates and leave through
// global() in screen coordinates.
class AccessibleLine : public QAccessibleInterface, public QAccessibleTextInterface
{
public:
    AccessibleLine(QAbstractScrollArea *view, int index) : m_view(view), m_index(index) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the class has two bases: the caller gets a void pointer and
        // must find the text interface's part of the object at that address.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return nullptr;
    }
    // The count is read at each call, so with 4 lines index 4 is invalid, and becomes valid again
    // if a fifth line appears.
    bool isValid() const override { return lines() && m_index < lines()->lineCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? lines()->lineText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return global(isValid() ? lines()->lineRect(m_index) : QRect()); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        // The current line stays selected when the keyboard is elsewhere, but is focused only
        // while the view has the focus.
        const bool current = lines()->currentLine() == m_index;
        state.selected = current;
        state.focused = current && m_view->hasFocus();
        // Both rectangles are in viewport coordinates; a line that shows even partly does not
        // count as offscreen.
        if (!m_view->isVisible() ||
            !m_view->viewport()->rect().intersects(lines()->lineRect(m_index)))
            state.offscreen = true;
        return state;
    }

    // Nothing is selected or edited: the line is read, not written.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        const QString whole = text(QAccessible::Name);
        // Start is clamped first because std::clamp needs its lower bound not above its upper one,
        // and start is the lower bound for end. With 10 characters, (3, 99) gives the 7 from
        // offset 3, (6, 2) gives nothing, and a negative end means the end of the line.
        start = std::clamp(start, 0, static_cast<int>(whole.size()));
        end = end < 0 ? static_cast<int>(whole.size())
                      : std::clamp(end, start, static_cast<int>(whole.size()));
        return whole.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
    QRect characterRect(int offset) const override
    {
        return isValid() ? global(lines()->characterRect(m_index, offset)) : QRect();
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        if (!isValid())
            return -1;
        // The point arrives in screen coordinates, while LinesView counts from the viewport's
        // corner.
        return lines()->offsetAt(m_index, m_view->viewport()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override
    {
        // The offsets are ignored: the line is brought into view as a whole.
        if (isValid())
            lines()->showLine(m_index);
    }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    // LinesView is not a base of QAbstractScrollArea, so only a dynamic_cast can cross from one to
    // the other.
    LinesView *lines() const { return m_view ? dynamic_cast<LinesView *>(m_view.data()) : nullptr; }
    QRect global(const QRect &inViewport) const
    {
        // An empty rectangle stays empty instead of gaining a screen position. The early return
        // also keeps rect() from reaching a null m_view, since it passes an empty rectangle for an
        // invalid line.
        if (inViewport.isEmpty())
            return {};
        return {m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size()};
    }

    QPointer<QAbstractScrollArea> m_view;
    int m_index;
};
