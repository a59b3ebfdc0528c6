// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "panetoggle.h"

#include "detailspane.h"
#include "viewmodel.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

#include <algorithm>

PaneToggle::PaneToggle(ViewModel &model)
    : QObject(&model), m_model(model), m_action(new QAction(QStringLiteral("Show details"), this))
{
    setObjectName(QStringLiteral("paneToggle"));
    m_action->setObjectName(QStringLiteral("showDetails"));
    m_action->setCheckable(true);
    m_action->setShortcut(QKeySequence(Qt::Key_F9));
    m_action->setShortcutVisibleInContextMenu(true);
    model.window().addAction(m_action);
    connect(m_action, &QAction::toggled, this, &PaneToggle::toggled);
}

void PaneToggle::toggled(bool shown)
{
    QWidget &window = m_model.window();
    if (!shown) {
        m_model.setSidePane(nullptr);
        // The window goes back only if it still stands where showing the pane put it. Once the
        // user has dragged it elsewhere, that place is kept.
        if (m_moved && window.pos() == m_moved->second)
            window.move(m_moved->first);
        m_moved.reset();
        return;
    }
    // The pointer is a QPointer, so it also reads as null if the pane has been destroyed, and a
    // new one is made.
    if (!m_pane)
        m_pane = new DetailsPane(m_model, &window);
    int width = DetailsPane::Width;
    if (const QScreen *screen = window.screen()) {
        const int room = screen->availableGeometry().width() - window.frameGeometry().width();
        // With a 1920 pixel wide screen, a 1500 wide window leaves 420 and gets 260, a 1720 wide
        // one gets 200, and a 1900 wide one gets the least, 160.
        width = std::clamp(room, DetailsPane::MinimumWidth, DetailsPane::Width);
    }
    // Read before the pane goes in, because setSidePane() may move the window.
    const QPoint before = window.pos();
    m_model.setSidePane(m_pane.data(), width);
    if (window.pos() != before)
        m_moved = std::pair{before, window.pos()};
}
