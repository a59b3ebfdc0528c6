// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows' colours as the view model has them: every swatch and both
// samples in the colour the chosen vision sees at its severity (their
// own for normal vision), and the marked row's identifier and value in the selection's
// text colour. Written through the rows' one colour writer, after every
// rebuild before the rows reach the screen, and at every change.
#pragma once

#include <QObject>

class ViewModel;

class RowColors : public QObject
{
    Q_OBJECT
public:
    explicit RowColors(ViewModel &model);

private:
    void drawAll();
    void drawMarked();
    void draw(int row) const;

    ViewModel &m_model;
    int m_markedRow = 0;
};
