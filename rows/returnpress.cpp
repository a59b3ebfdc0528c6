// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "returnpress.h"

#include "keyrouter.h"
#include "viewmodel.h"

#include <QAbstractButton>

ReturnPress::ReturnPress(const QList<QAbstractButton *> &buttons, ViewModel &model)
    : QObject(&model)
{
    setObjectName(QStringLiteral("returnPress"));
    KeyRouter &router = KeyRouter::of(model);
    for (QAbstractButton *button : buttons)
        router.watch(button, KeyRouter::Focus::SortButton);
    // One handler serves all the buttons, since the router passes the widget the key came to.
    router.handle(KeyRouter::Handler::ReturnPress, [](KeyRouter::Key, QKeyEvent &, QWidget &where) {
        auto *button = qobject_cast<QAbstractButton *>(&where);
        if (!button)
            return false;
        // On a disabled button click() does nothing, yet the key still counts as taken.
        button->click();
        return true;
    });
}
