// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Narrowing the rows: Ctrl+F, or "/" while the rows have the focus, shows
// a filter field in the top bar. What is typed becomes the view model's
// filter text at once, which narrows the rows to the constants whose
// identifier, or CSS name, contains it (case ignored), in the display
// order last chosen; the sort buttons sort what is shown. A text that
// leaves no row says so in the list. Escape, or clearing the field, brings
// every row back with the current row kept. With an empty filter the
// window is as it always is.
#pragma once

#include "keyrouter.h"

#include <QObject>

class QLabel;
class QLineEdit;
class ViewModel;

class RowFilter : public QObject
{
    Q_OBJECT
public:
    explicit RowFilter(ViewModel &model);

    void open();
    // Every row back, the current one kept, the field hidden.
    void close();

private:
    // Made when first opened.
    void ensureField();
    void narrow(const QString &text);
    void sayWhenNothingMatches();
    // "/" on the rows; Escape, Return, Enter and Down in the field.
    bool takeKey(KeyRouter::Key key);

    ViewModel &m_model;
    QLineEdit *m_field = nullptr;
    QLabel *m_nothing = nullptr;
};
