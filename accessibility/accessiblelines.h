// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A LinesView (a scroll area showing lines, the details pane) as a list of
// its lines, the current line having the focus rather than the list.
#pragma once

#include "accessiblelist.h"

class LinesView;
class QAbstractScrollArea;

class AccessibleLines : public AccessibleList
{
public:
    AccessibleLines(QAbstractScrollArea *view, LinesView *lines);

    // From now on, every scroll area that is a LinesView is read as one.
    static void install();

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *focusChild() const override;

protected:
    QAccessibleInterface *item(int index) const override;

private:
    QAbstractScrollArea *view() const;

    LinesView *m_lines;
};
