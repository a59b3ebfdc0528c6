// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One row as the last rebuild made it: the catalogue entry it shows and
// its five controls.
#pragma once

#include "platform/controls.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <optional>

class QWidget;

struct ColorRow
{
    static constexpr int ControlCount = 5;

    int row = 0;   // 1-based, in display order
    int entry = 0; // the catalogue entry, 1-based
    // Guarded: whoever destroys the controls outside a rebuild leaves a
    // record that says so rather than one that points at nothing.
    QPointer<platform::TLabel> identifier;
    QPointer<platform::TShape> swatch;
    QPointer<platform::TLabel> onWhite;
    QPointer<platform::TLabel> onBlack;
    QPointer<platform::TLabel> value;

    // All five controls still exist.
    bool whole() const { return identifier && swatch && onWhite && onBlack && value; }

    // In the order they were created.
    QList<QWidget *> controls() const;
    // Where the row's controls lie, in the coordinates of the scroll box's
    // client area.
    QRect band() const;

    // The only writer of a row's colours: the swatch and both samples in
    // sample, and the identifier and value in caption, or in the colours
    // they were made with where there is none.
    void setColors(const QColor &sample, const std::optional<QColor> &caption = {}) const;
};
