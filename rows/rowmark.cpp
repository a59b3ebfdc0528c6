// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowmark.h"

#include <QPainter>

RowMark::RowMark(QWidget *viewport) : QWidget(viewport)
{
    setObjectName(QStringLiteral("currentRowMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void RowMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The Active group is named so that the band keeps its colour when the window is inactive.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    painter.fillRect(rect(), highlight);
    painter.setPen(highlight.darker(150));
    // A one-pixel outline reaches one past the rectangle's size: for a width of 100, drawing 99
    // covers pixels 0 to 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
