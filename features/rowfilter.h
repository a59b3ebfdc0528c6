// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Narrowing the rows: Ctrl+F, or "/" while the rows have the focus, shows
// a filter field in the top bar. What is typed narrows the rows at once
// to the constants whose identifier, or CSS name, contains it (case
// ignored), in the display order last chosen; the sort buttons sort what
// is shown. Escape, or clearing the field, brings every row back with the
// current row kept. With an empty filter the window is as it always is.
#pragma once

#include <QObject>

class QLineEdit;
class RowNavigator;
class TForm1;

class RowFilter : public QObject
{
    Q_OBJECT
public:
    RowFilter(TForm1 *form, RowNavigator *navigator);

    void open();
    // Every row back, the current one kept, the field hidden.
    void close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ensureField();
    void narrow(const QString &text);

    TForm1 *m_form;
    RowNavigator *m_navigator;
    QLineEdit *m_field = nullptr;
};
