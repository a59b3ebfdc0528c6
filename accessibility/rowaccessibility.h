// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a screen reader finds in the rows: the scroll box is a list named
// "Colours", each row an item of it named by its whole meaning
// ("clCrimson, red 220, green 20, blue 60, $00dc143c, 14423100"), with the
// row's five controls as the item's children. While the scroll box has
// keyboard focus, the view model's current row is the focused item, and
// moving it tells the screen reader at once.
#pragma once

#include <QObject>

class QWidget;
class RowTable;
class ViewModel;
namespace platform {
class TScrollBox;
}

class RowAccessibility : public QObject
{
    Q_OBJECT
public:
    explicit RowAccessibility(ViewModel &model);
    ~RowAccessibility() override;

    // What a screen reader says of a row; empty for no row.
    QString rowName(int row) const;

    // The feature of the rows a widget belongs to: the scroll box itself,
    // or a control in its client area; null for any other widget.
    static const RowAccessibility *of(const QWidget *widget);
    static const RowTable *rowsOf(const QWidget *widget);

    ViewModel &model() const { return m_model; }
    const RowTable &rows() const;
    platform::TScrollBox *box() const;
    // The current entry's row, 0 for none.
    int currentRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Tells screen readers that the current row has the focus.
    void announceCurrentRow();
    void announceNoMatch();

    ViewModel &m_model;
};
