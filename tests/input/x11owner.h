// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// For the paste tests under Xvfb: another client that owns the clipboard
// and the primary selection (x11owner.cpp), how soon the event loop comes
// round to what is posted now, and the text the tooltip shows.
#pragma once

#include "testservers/servers.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace pastetest {

// The owners x11owner plays: "silent", "trickle", or "text" with a text.
inline bool takeSelections(testservers::Process &owner, const QString &mode,
                           const QByteArray &text = {})
{
    QStringList arguments{mode};
    if (mode == u"text")
        arguments << QString::fromUtf8(text);
    owner.stop();
    return owner.start(QStringLiteral(X11OWNER_PATH), arguments) &&
           owner.readLine(5000).trimmed() == "owned";
}

// When, on the clock since, the event loop delivered an event posted now,
// behind whatever was queued before it; -1 if not within 30 s.
inline qint64 answeredAt(const QElapsedTimer &since)
{
    auto at = std::make_shared<qint64>(-1);
    QTimer::singleShot(0, qApp, [at, &since] { *at = since.elapsed(); });
    return QTest::qWaitFor([&] { return *at >= 0; }, 30000) ? *at : -1;
}

// What a tooltip shows, as plain text; empty while none is shown.
inline QString shownTip()
{
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                                 : QString();
}

// Hides the tooltip now: Qt's own hiding waits a moment, in which the
// next paste could take this tip for its own.
inline void hideTipNow()
{
    QToolTip::hideText();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"qtooltip_label")
            widget->hide();
    }
}

// Pastes into field the way named: "Ctrl+V", "middle click", or "context
// menu" and its Paste. The longest the event loop then took to come round
// to an event posted behind it, in ms; -1 with why set where the menu had
// no Paste to choose.
inline qint64 pasteBy(const QString &way, QWidget *field, QString *why)
{
    // Should a menu come up with the event loop held, it is closed in time.
    QTimer closeMenus;
    closeMenus.setInterval(3000);
    QObject::connect(&closeMenus, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    closeMenus.start();
    QElapsedTimer clock;
    clock.start();
    const QPoint at(10, 10);
    if (way == u"Ctrl+V") {
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"middle click") {
        auto *area = qobject_cast<QAbstractScrollArea *>(field);
        QTest::mouseClick(area ? area->viewport() : field, Qt::MiddleButton, {}, at);
    } else {
        QCoreApplication::postEvent(field,
                                    new QContextMenuEvent(QContextMenuEvent::Keyboard, at,
                                                          field->mapToGlobal(at), Qt::NoModifier));
    }
    const qint64 first = answeredAt(clock);
    if (way != u"context menu" || first < 0 || first >= 2000)
        return first;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *paste = nullptr;
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->text().startsWith(u"&Paste") && action->isEnabled())
            paste = action;
    }
    if (!paste) {
        *why = QStringLiteral("no menu with Paste came up");
        return -1;
    }
    menu->close();
    clock.restart();
    paste->trigger();
    return std::max(first, answeredAt(clock));
}

// Far more than a colour, and a colour first: cut to a kilobyte, it would
// read as red.
inline QByteArray redThenMore()
{
    return QByteArray("#ff0000") + QByteArray(2000, ' ') + "and then some text";
}

} // namespace pastetest
