// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The current row's mark: a band in the highlight colour beneath the row,
// so the identifier and value labels, which fill no background of their
// own, read as selected and the gaps between the controls as an outline,
// while the swatch and the samples, which cover every pixel of their own,
// stay exactly as they are. Drawn by us rather than left to the style.
#pragma once

#include <QWidget>

class RowMark : public QWidget
{
public:
    explicit RowMark(QWidget *viewport);

protected:
    void paintEvent(QPaintEvent *event) override;
};
