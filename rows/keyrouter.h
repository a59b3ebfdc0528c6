// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The keys the features take around the rows, by one table: which key,
// where the focus is, and who takes it. A key goes down the table in its
// order, to each route of its focus and key whose feature is installed,
// until one takes it. Qt would try the event filters of the features the
// other way round from the order they were made in, so which of them got
// a key would hang on the order of the lines that make them; here it hangs
// on this table only, and every feature may be made at any time.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <span>

class QKeyEvent;
class QWidget;
class ViewModel;

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    // Where the focus is.
    enum class Focus
    {
        Rows,        // the rows' scroll box
        FilterField, // the filter's field
        SortButton,  // one of the window's push buttons
    };
    // Which keys.
    enum class Key
    {
        Slash,    // "/"
        MenuKey,  // Menu, Shift+F10
        Copy,     // the platform's copy key, Ctrl+C
        Movement, // Up, Down, Page Up, Page Down, Home, End
        Typing,   // a printable character without Ctrl, Alt or Meta; Backspace, Escape
        Escape,
        ToRows,  // Return, Enter, Down
        Confirm, // Return, Enter
    };
    // Who takes them.
    enum class Handler
    {
        RowFilter,
        RowMenu,
        TypeAhead,
        CurrentRow,
        ReturnPress,
    };
    struct Route
    {
        Focus focus;
        Key key;
        Handler handler;
        // Taken before any shortcut of the window's that the key matches.
        bool beforeShortcuts = false;
    };
    // A handler: whether it took the key, on the widget it came to.
    using Handle = std::function<bool(Key key, QKeyEvent &event, QWidget &where)>;

    // The table, in the order a key goes down it.
    static std::span<const Route> routes();
    static bool matches(Key key, const QKeyEvent &event);

    // The model's router, made on first ask; it routes the rows' keys.
    static KeyRouter &of(ViewModel &model);

    void handle(Handler handler, Handle handle);
    // Routes the keys of a widget, whose focus is given.
    void watch(QWidget *widget, Focus focus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyRouter(ViewModel &model);

    QHash<Handler, Handle> m_handlers;
    QHash<const QObject *, Focus> m_watched;
};
