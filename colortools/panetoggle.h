// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// "Show details" (F9): the pane is made the first time it is asked for,
// and the window's side area holds it while it is shown. The window
// grows to the right by the pane and keeps its place where the screen
// has room; where it has not, the window moves left only as far as it
// must to stay whole on the screen; and where the screen is narrower than
// the window and the pane together, the pane narrows to what is left
// (its lines wrap), never below its least width. Hidden again while the
// window is where F9 moved it, the window goes back.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>
#include <utility>

class DetailsPane;
class QAction;
class ViewModel;

class PaneToggle : public QObject
{
    Q_OBJECT
public:
    explicit PaneToggle(ViewModel &model);

    QAction *action() const { return m_action; }

private:
    void toggled(bool shown);

    ViewModel &m_model;
    QAction *m_action;
    QPointer<DetailsPane> m_pane;
    // Where the window stood before F9 moved it, and where it moved to.
    std::optional<std::pair<QPoint, QPoint>> m_moved;
};
