// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// For the paste tests under Xvfb: another client that owns the clipboard
// and the primary selection (x11owner.cpp), how soon the event loop comes
// round to what is posted now, and the text the tooltip shows.
#pragma once

#include "testservers/servers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>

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

// Far more than a colour, and a colour first: cut to a kilobyte, it would
// read as red.
inline QByteArray redThenMore()
{
    return QByteArray("#ff0000") + QByteArray(2000, ' ') + "and then some text";
}

} // namespace pastetest
