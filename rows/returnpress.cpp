// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "returnpress.h"

#include <QAbstractButton>
#include <QKeyEvent>

ReturnPress::ReturnPress(const QList<QAbstractButton *> &buttons, QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("returnPress"));
    for (QAbstractButton *button : buttons)
        button->installEventFilter(this);
}

bool ReturnPress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    static_cast<QAbstractButton *>(watched)->click();
    return true;
}
