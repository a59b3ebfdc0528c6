// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The row menu, opened with the Menu key, Shift+F10 or the second button
// on a row's identifier, swatch or samples: it copies any field of the
// row (HSL and OKLCH among them), and below a separator holds what the other features add. Ctrl+C
// copies the current row's value text, as the menu's entry says. The menu
// is made anew at each opening.
#pragma once

#include "keyrouter.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class RowTable;
class ViewModel;

class RowMenu : public QObject
{
    Q_OBJECT
public:
    // Adds a feature's entries to the menu being opened.
    using Entries = std::function<void(QMenu &menu)>;

    explicit RowMenu(ViewModel &model);

    void addEntry(QAction *action);
    void addEntries(Entries entries);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The Menu key and Shift+F10 open the menu, Ctrl+C copies.
    bool takeKey(KeyRouter::Key key);
    void open(int row, const QPoint &globalPos);
    QPoint belowCurrentRow() const;
    static void forgetItems(const QMenu &menu);

    ViewModel &m_model;
    const RowTable &m_rows;
    QList<Entries> m_entries;
};
