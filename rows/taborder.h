// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Tab through the window: first the stored order of the described
// controls (the rows, R, G, B, ColorName and the rest of the layout's
// own), then the controls the features add, in screen order (top to
// bottom, then left to right), however late each is made. Qt would put
// each at the end of the chain as it is made, so the order would depend
// on what the user opened first.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

class TabOrder : public QObject
{
    Q_OBJECT
public:
    // The window's own controls are stored: every other child of the
    // window is one a feature added.
    TabOrder(QWidget &window, const QList<QWidget *> &stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reorder();

    QWidget &m_window;
    QSet<const QWidget *> m_stored;
    QSet<const QWidget *> m_watched;
    QPointer<QWidget> m_lastStored;
};
