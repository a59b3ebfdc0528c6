// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the rows show, said in one line between the top bar and the rows:
// how many constants are shown and for which filter text, legible on
// which background at which level, the background contrast is judged on
// when it is not white, and the simulated vision ("34 of 140 colours
// legible on white (AA); simulating deuteranomaly, severity 0.6"). Empty
// and hidden while every constant is shown as it is on white, so that
// the window starts as it always has; made the first time there is
// something to say.
#pragma once

#include <QObject>

class StatusText;
class ViewModel;

class StatusLine : public QObject
{
    Q_OBJECT
public:
    explicit StatusLine(ViewModel &model);

    // What the line says of the model as it is now; empty for nothing.
    static QString textOf(const ViewModel &model);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();
    void place();

    ViewModel &m_model;
    StatusText *m_line = nullptr;
};
