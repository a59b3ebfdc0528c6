// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The X11 clipboard's text, or the primary selection's, asked of its owner
// without waiting on it: the selection is converted to an input-only
// window of our own, and the answer taken as an event whenever it comes,
// from the X server, which has it at once once the owner has put it
// there. How long to wait is the caller's to decide.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QObject>

#include <memory>

struct xcb_connection_t;

namespace input {

class X11Selection : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    // Null off X11, or where the window or the atoms cannot be had.
    static std::unique_ptr<X11Selection> open(QClipboard::Mode mode, quint32 maxBytes);
    ~X11Selection() override;

    // Asks the owner for its text, as UTF-8 or else as Latin-1; one of the
    // signals follows unless cancel() comes first.
    void request();
    // An answer still to come is dropped.
    void cancel() { m_waiting = false; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // Empty where the owner has no text.
    void answered(const QString &text);
    // More than the most bytes asked for, or sent in parts, which owners
    // use for large texts only.
    void tooLong();

private:
    X11Selection(xcb_connection_t *connection, quint32 maxBytes);
    void convert(quint32 target);
    void notified(quint32 property, quint32 target);

    xcb_connection_t *m_connection; // the application's
    quint32 m_maxBytes;
    quint32 m_window = 0;
    quint32 m_selection = 0, m_utf8 = 0, m_property = 0, m_incr = 0;
    bool m_waiting = false;
};

} // namespace input
