// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Return and Enter press a focused button, as Space does.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class ViewModel;

class ReturnPress : public QObject
{
    Q_OBJECT
public:
    ReturnPress(const QList<QAbstractButton *> &buttons, ViewModel &model);
};
