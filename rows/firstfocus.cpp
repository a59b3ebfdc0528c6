// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "firstfocus.h"

#include "platform/tscrollbox.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QApplication>
#include <QFocusEvent>

FirstFocus::FirstFocus(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("firstFocus"));
    // Application-wide only until the first rows, a fraction of a second:
    // a focus the user moves reaches some widget of the window, and which
    // one is not known in advance.
    qApp->installEventFilter(this);
    connect(&model, &ViewModel::rowsRebuilt, this, &FirstFocus::rowsBuilt);
    // Until then the window itself holds the focus it is activated with,
    // rather than the first visible stop, the R button, which a screen
    // reader would announce for the moment before the rows come. Tab
    // still goes from there to R.
    model.window().setFocus(Qt::OtherFocusReason);
}

bool FirstFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || m_movedByUser)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_model.window())
        return false;
    switch (static_cast<QFocusEvent *>(event)->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_movedByUser = true;
        break;
    default:
        // The window activated, a popup closed, a feature's own move.
        break;
    }
    return false;
}

void FirstFocus::rowsBuilt()
{
    const RowTable &rows = m_model.rows();
    if (!rows.count())
        return;
    qApp->removeEventFilter(this);
    if (!m_movedByUser) {
        // In a window not yet active, the focus waits for its activation.
        rows.box()->setFocus(Qt::OtherFocusReason);
        if (!m_model.currentEntry())
            m_model.setCurrentEntry(rows.entryAt(1));
    }
    deleteLater();
}
