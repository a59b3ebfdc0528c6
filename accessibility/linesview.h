// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a widget that shows lines to read, one of them current (the
// details pane), tells its accessible list: a widget that is one is a list
// of its lines to screen readers, each line an item with its text and the
// place of every character.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class LinesView
{
public:
    virtual ~LinesView() = default;

    virtual int lineCount() const = 0;
    virtual QString lineText(int index) const = 0;
    // The line the keyboard is on.
    virtual int currentLine() const = 0;
    // Where a line and one of its characters are, in the viewport's
    // coordinates; empty where there is no such line or character.
    virtual QRect lineRect(int index) const = 0;
    virtual QRect characterRect(int index, int offset) const = 0;
    // The character of a line at a point of the viewport; -1 for none.
    virtual int offsetAt(int index, QPoint point) const = 0;
    // Scrolls just enough to show the line.
    virtual void showLine(int index) = 0;
};
