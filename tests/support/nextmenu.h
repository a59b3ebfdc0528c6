// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A popup menu chosen from as a user does, for tests that open one with a
// key or a click: QMenu::exec() runs its own event loop, so the choice is
// made from inside it, by a timer set before the menu is asked for.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace fixture {

// What the menu showed. missing says what did not come: the menu itself
// (until it shows), or an entry of the path; empty once the last entry
// was triggered.
struct MenuSeen
{
    QStringList entries;   // the last menu's entries followed, separators left out
    QStringList shortcuts; // each entry's shortcut, in the same order
    QString missing = QStringLiteral("no popup menu came up");
};

namespace detail {

inline void chooseWhenShown(const QStringList &path, const std::shared_ptr<MenuSeen> &seen,
                            QDeadlineTimer deadline, int timeoutMs)
{
    QTimer::singleShot(0, [path, seen, deadline, timeoutMs] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            // Bounded: a menu that never comes is said so, rather than
            // asked for again into the tests that follow.
            if (deadline.hasExpired())
                seen->missing = QStringLiteral("no popup menu came up within %1 ms").arg(timeoutMs);
            else
                chooseWhenShown(path, seen, deadline, timeoutMs);
            return;
        }
        QMenu *top = menu;
        QAction *chosen = nullptr;
        for (const QString &name : path) {
            chosen = nullptr;
            seen->entries.clear();
            seen->shortcuts.clear();
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                seen->entries.append(action->text());
                seen->shortcuts.append(action->shortcut().toString());
                if (action->text() == name)
                    chosen = action;
            }
            if (!chosen) {
                seen->missing = QStringLiteral("the menu has no entry \"%1\"").arg(name);
                break;
            }
            if (!chosen->menu())
                break;
            menu = chosen->menu();
        }
        top->close();
        if (!chosen)
            return;
        if (chosen->isEnabled()) {
            seen->missing.clear();
            chosen->trigger();
        } else {
            seen->missing = QStringLiteral("\"%1\" is disabled").arg(chosen->text());
        }
    });
}

} // namespace detail

// Opens nothing itself: when the next popup menu shows, follows the
// entries named, submenu by submenu, and triggers the last. It looks for
// the menu until timeoutMs have passed.
inline std::shared_ptr<MenuSeen> chooseFromNextMenu(const QStringList &path, int timeoutMs = 5000)
{
    auto seen = std::make_shared<MenuSeen>();
    detail::chooseWhenShown(path, seen, QDeadlineTimer(timeoutMs), timeoutMs);
    return seen;
}

} // namespace fixture
