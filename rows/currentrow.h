// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The current row by keyboard and mouse: while the rows have the focus,
// however it came, the view model's current entry is marked beneath its
// row; Up, Down, Page Up, Page Down, Home and End move it, a click makes a
// row current, and the view scrolls just enough to show it.
#pragma once

#include <QObject>

class QKeyEvent;
class RowMark;
class RowTable;
class ViewModel;
namespace platform {
class TScrollBox;
}

class CurrentRow : public QObject
{
    Q_OBJECT
public:
    explicit CurrentRow(ViewModel &model);

    // 1-based, in display order; 0 while there is none.
    int row() const;
    void setRow(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    int rowsPerPage() const;
    void ensureVisible(int row);
    void placeMark();

    ViewModel &m_model;
    const RowTable &m_rows;
    platform::TScrollBox *m_box;
    // Made the first time the rows have the focus.
    RowMark *m_mark = nullptr;
};
