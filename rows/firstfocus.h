// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows come first: the scroll box is hidden until the first rows are
// built, so Qt would give the window's first focus to the R button; the
// window itself holds it instead. Once those rows are there, the rows
// take the focus, and with it a current row, unless the user has moved
// the focus meanwhile (Tab, a click, a shortcut), which is left where the
// user put it. Gone after the first rows.
#pragma once

#include <QObject>

class ViewModel;

class FirstFocus : public QObject
{
    Q_OBJECT
public:
    explicit FirstFocus(ViewModel &model);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowsBuilt();

    ViewModel &m_model;
    bool m_movedByUser = false;
};
