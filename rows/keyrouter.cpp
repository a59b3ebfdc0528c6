// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "keyrouter.h"

#include "platform/tscrollbox.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

using Focus = KeyRouter::Focus;
using Key = KeyRouter::Key;
using Handler = KeyRouter::Handler;

// clang-format off
constexpr KeyRouter::Route Routes[] = {
    // focus             key            who
    // Before the typing, which would take "/" as a letter.
    {Focus::Rows,        Key::Slash,    Handler::RowFilter},
    {Focus::Rows,        Key::MenuKey,  Handler::RowMenu},
    // Ours before the window's shortcuts.
    {Focus::Rows,        Key::Copy,     Handler::RowMenu, true},
    {Focus::Rows,        Key::Typing,   Handler::TypeAhead},
    {Focus::Rows,        Key::Movement, Handler::CurrentRow},
    {Focus::FilterField, Key::Escape,   Handler::RowFilter},
    {Focus::FilterField, Key::ToRows,   Handler::RowFilter},
    {Focus::SortButton,  Key::Confirm,  Handler::ReturnPress},
};
// clang-format on

} // namespace

std::span<const KeyRouter::Route> KeyRouter::routes()
{
    return Routes;
}

// One event can match several keys: Return is both ToRows and Confirm, Escape both Typing and
// Escape. The route's focus, then the table's order, settles which one counts.
bool KeyRouter::matches(Key key, const QKeyEvent &event)
{
    const int code = event.key();
    switch (key) {
    case Key::Slash:
        // Compared by the text produced, not the key code, so it holds wherever the keyboard
        // layout puts the character.
        return event.text() == u"/";
    case Key::MenuKey:
        // The modifiers must be exactly Shift: Ctrl+Shift+F10 does not match.
        return code == Qt::Key_Menu ||
               (code == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
    case Key::Copy:
        return event.matches(QKeySequence::Copy);
    case Key::Movement:
        return code == Qt::Key_Up || code == Qt::Key_Down || code == Qt::Key_PageUp ||
               code == Qt::Key_PageDown || code == Qt::Key_Home || code == Qt::Key_End;
    case Key::Typing: {
        // Asked before the text, since neither key gives a printable character and the test below
        // would refuse both.
        if (code == Qt::Key_Backspace || code == Qt::Key_Escape)
            return true;
        const QString text = event.text();
        // Shift is not in the mask, so Shift+A still counts as typing while Ctrl+A does not.
        return !text.isEmpty() && text.at(0).isPrint() &&
               !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
    case Key::Escape:
        return code == Qt::Key_Escape;
    case Key::ToRows:
        return code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Down;
    case Key::Confirm:
        return code == Qt::Key_Return || code == Qt::Key_Enter;
    }
    return false;
}

KeyRouter &KeyRouter::of(ViewModel &model)
{
    // Found by type among the model's own children, where the constructor puts it: the second call
    // returns the first call's router, which goes when the model does.
    if (auto *router = model.findChild<KeyRouter *>(QString(), Qt::FindDirectChildrenOnly))
        return *router;
    return *new KeyRouter(model);
}

KeyRouter::KeyRouter(ViewModel &model) : QObject(&model)
{
    setObjectName(QStringLiteral("keyRouter"));
    watch(model.rows().box(), Focus::Rows);
}

void KeyRouter::handle(Handler handler, Handle handle)
{
    // One handler is kept for each name; a later call with the same name replaces the earlier one.
    m_handlers.insert(handler, std::move(handle));
}

void KeyRouter::watch(QWidget *widget, Focus focus)
{
    // A widget keeps the focus it was first given, and its destroyed signal is connected once.
    if (m_watched.contains(widget))
        return;
    m_watched.insert(widget, focus);
    widget->installEventFilter(this);
    // Only the address is used, as the widget part is already gone by then. Left in the table, it
    // would make a new widget at the same address look watched, and that one would never get the
    // filter.
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { m_watched.remove(gone); });
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto focus = m_watched.constFind(watched);
    if (focus == m_watched.cend())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *where = static_cast<QWidget *>(watched);
    for (const Route &route : Routes) {
        if (route.focus != *focus || !matches(route.key, *key))
            continue;
        const auto handler = m_handlers.constFind(route.handler);
        if (handler == m_handlers.cend())
            continue;
        // Qt sends ShortcutOverride ahead of the key press. Accepting it keeps the window's
        // shortcuts off the key, which then arrives as a KeyPress; the handler runs only then, so
        // Ctrl+C copies once.
        if (!press) {
            if (!route.beforeShortcuts)
                continue;
            event->accept();
            return true;
        }
        // A handler that declines lets the search go on: "/" on the rows, refused by RowFilter,
        // would still reach TypeAhead through the Typing route.
        if ((*handler)(route.key, *key, *where))
            return true;
    }
    return false;
}
