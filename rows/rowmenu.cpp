// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowmenu.h"

#include "catalog/colorcatalog.h"
#include "catalog/colornotation.h"
#include "catalog/valuecaption.h"
#include "keyrouter.h"
#include "platform/tscrollbox.h"
#include "qtext.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

RowMenu::RowMenu(ViewModel &model) : QObject(&model), m_model(model), m_rows(model.rows())
{
    setObjectName(QStringLiteral("rowMenu"));
    m_rows.box()->installEventFilter(this);
    m_rows.box()->Client()->installEventFilter(this);
    KeyRouter::of(model).handle(
        KeyRouter::Handler::RowMenu,
        [this](KeyRouter::Key key, QKeyEvent &, QWidget &) { return takeKey(key); });
}

bool RowMenu::takeKey(KeyRouter::Key key)
{
    const int row = m_rows.rowOfEntry(m_model.currentEntry());
    if (key == KeyRouter::Key::MenuKey) {
        open(row, belowCurrentRow());
        return true;
    }
    if (key == KeyRouter::Key::Copy && row) {
        m_model.copyText(toQString(catalog::FieldText(m_model.colors(), m_model.currentEntry(),
                                                      catalog::Field::ValueText)));
        return true;
    }
    return false;
}

void RowMenu::addEntry(QAction *action)
{
    addEntries([action](QMenu &menu) { menu.addAction(action); });
}

void RowMenu::addEntries(Entries entries)
{
    m_entries.append(std::move(entries));
}

// Under the middle of the current row, where a keyboard-opened menu goes.
QPoint RowMenu::belowCurrentRow() const
{
    const ColorRow *row = m_rows.row(m_rows.rowOfEntry(m_model.currentEntry()));
    if (!row)
        return m_rows.box()->mapToGlobal(m_rows.box()->rect().center());
    const QRect band = row->band();
    return m_rows.box()->Client()->mapToGlobal(QPoint(band.center().x(), band.bottom() + 1));
}

// With no row (the filters left none), the menu still opens, its copies
// disabled: its other entries are how the rows come back.
void RowMenu::open(int row, const QPoint &globalPos)
{
    const int entry = m_rows.entryAt(row);
    m_rows.box()->setFocus(Qt::PopupFocusReason);
    if (entry)
        m_model.bringToView(entry);
    QMenu menu(&m_model.window());
    menu.setObjectName(QStringLiteral("rowMenu"));
    const struct
    {
        const char *text;
        catalog::Field field;
    } copies[] = {{"Copy identifier", catalog::Field::Identifier},
                  {"Copy RGB triple", catalog::Field::Triple},
                  {"Copy value text", catalog::Field::ValueText},
                  {"Copy decimal", catalog::Field::Decimal},
                  {"Copy web colour", catalog::Field::WebColor},
                  {"Copy CSS name", catalog::Field::CssName}};
    const auto copy = [&](const QString &title, const QString &text) {
        QAction *action = menu.addAction(title);
        action->setEnabled(!text.isEmpty());
        connect(action, &QAction::triggered, this, [this, text] { m_model.copyText(text); });
        return action;
    };
    for (const auto &c : copies) {
        QAction *action = copy(
            QString::fromLatin1(c.text),
            entry ? toQString(catalog::FieldText(m_model.colors(), entry, c.field)) : QString());
        if (c.field == catalog::Field::ValueText) {
            action->setShortcut(QKeySequence::Copy);
            action->setShortcutVisibleInContextMenu(true);
        }
    }
    const catalog::Rgb color = entry ? catalog::RgbOf(m_model.colors(), entry) : catalog::Rgb{};
    copy(QStringLiteral("Copy HSL"),
         entry ? QString::fromStdString(catalog::HslText(color)) : QString());
    copy(QStringLiteral("Copy OKLCH"),
         entry ? QString::fromStdString(catalog::OklchText(color)) : QString());
    if (!m_entries.isEmpty()) {
        menu.addSeparator();
        for (const Entries &entries : std::as_const(m_entries))
            entries(menu);
    }
    menu.exec(globalPos);
    forgetItems(menu);
}

// Qt keeps a menu item's accessible interface with its action, and with
// it the menu the action first stood in. The features' actions outlive
// each menu: left kept, their items would answer for a menu long gone,
// and a screen reader would hear them in the first menu only.
void RowMenu::forgetItems(const QMenu &menu)
{
    for (QAction *action : menu.actions())
        if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(action))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
}

bool RowMenu::eventFilter(QObject *watched, QEvent *event)
{
    platform::TScrollBox *box = m_rows.box();
    if (watched == box) {
        // The Menu key is taken as it is pressed.
        return event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
    }
    if (event->type() == QEvent::ContextMenu) {
        auto *menu = static_cast<QContextMenuEvent *>(event);
        QWidget *control = box->Client()->childAt(menu->pos());
        // A second-button double click on a value label copies: the menu
        // is for the row's other controls.
        const int row = m_rows.rowOfControl(control);
        if (row && control != m_rows.row(row)->value) {
            open(row, menu->globalPos());
            return true;
        }
    }
    return false;
}
