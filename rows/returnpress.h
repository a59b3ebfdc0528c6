// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Return and Enter press a focused button, as Space does.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

class ReturnPress : public QObject
{
    Q_OBJECT
public:
    ReturnPress(const QList<QAbstractButton *> &buttons, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
