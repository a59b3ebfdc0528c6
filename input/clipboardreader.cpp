// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "clipboardreader.h"

#include "waylandselection.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int AnswerWithinMs = 1000;

xcb_connection_t *applicationConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
        atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

} // namespace

namespace platform {

bool TooLongToTake(const QString &text)
{
    // UTF-8 takes at least one byte a UTF-16 unit, at most three.
    if (text.size() > MaxOutsideTextBytes)
        return true;
    if (text.size() * 3 <= MaxOutsideTextBytes)
        return false;
    return text.toUtf8().size() > MaxOutsideTextBytes;
}

DroppedText TakeDroppedText(const QMimeData &data)
{
    // Qt counts links as text, but a file or a link is no colour.
    if (!data.hasFormat(QStringLiteral("text/plain")))
        return {};
    QString text = data.text();
    if (TooLongToTake(text))
        return {DroppedText::TooLong, {}};
    return {DroppedText::Text, std::move(text)};
}

} // namespace platform

ClipboardReader::ClipboardReader(QObject *parent, QClipboard::Mode mode)
    : QObject(parent), m_mode(mode)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(AnswerWithinMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        finish();
        emit noAnswer();
    });
}

ClipboardReader::~ClipboardReader()
{
    finish();
    if (m_window) {
        xcb_connection_t *connection = m_connection;
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
        xcb_destroy_window(connection, m_window);
        xcb_flush(connection);
    }
}

bool ClipboardReader::prepareX11()
{
    if (m_preparedX11)
        return m_window != 0;
    m_preparedX11 = true;
    xcb_connection_t *connection = applicationConnection();
    if (!connection)
        return false;
    m_connection = connection;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_selection = m_mode == QClipboard::Selection ? quint32(XCB_ATOM_PRIMARY)
                                                  : internAtom(connection, "CLIPBOARD");
    m_utf8 = internAtom(connection, "UTF8_STRING");
    m_property = internAtom(connection, "COLORPALETTE_PASTED");
    m_incr = internAtom(connection, "INCR");
    if (!screen || !m_selection || !m_utf8 || !m_property)
        return false;
    m_window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    return true;
}

// The one place where the way of reading is chosen.
void ClipboardReader::read()
{
    if (m_reading)
        return;
    // What we copied ourselves is ours to read at once.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (m_mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard()) {
        readThroughQt();
        return;
    }
    if (prepareX11()) {
        m_reading = true;
        m_timeout.start();
        convert(m_utf8);
        return;
    }
    const platform::SelectionPipe selection = platform::ReceiveSelectionText(
        m_mode == QClipboard::Selection ? platform::Selection::Primary
                                        : platform::Selection::Clipboard);
    switch (selection.status) {
    case platform::SelectionPipe::Receiving:
        readPipe(selection.fd);
        return;
    case platform::SelectionPipe::NoText:
        emit textRead(QString());
        return;
    case platform::SelectionPipe::Unavailable:
        readThroughQt(); // all there is
        return;
    }
}

void ClipboardReader::readThroughQt()
{
    const QString text = QGuiApplication::clipboard()->text(m_mode);
    if (platform::TooLongToTake(text))
        emit tooLong();
    else
        emit textRead(text);
}

void ClipboardReader::readPipe(int fd)
{
    if (m_reading) {
        ::close(fd);
        return;
    }
    m_reading = true;
    m_timeout.start();
    m_pipe = fd;
    m_piped.clear();
    m_pipeNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_pipeNotifier, &QSocketNotifier::activated, this, &ClipboardReader::pipeReadable);
}

void ClipboardReader::pipeReadable()
{
    char buffer[MaxBytes + 1];
    for (;;) {
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return; // the rest is still to come
        if (got > 0) {
            m_piped.append(buffer, got);
            if (m_piped.size() <= qsizetype(MaxBytes))
                continue;
            finish();
            emit tooLong();
            return;
        }
        // The end, or a pipe that broke: what came is all there is.
        const QString text = QString::fromUtf8(m_piped);
        finish();
        emit textRead(text);
        return;
    }
}

void ClipboardReader::convert(quint32 target)
{
    xcb_connection_t *connection = m_connection;
    xcb_convert_selection(connection, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

bool ClipboardReader::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_SELECTION_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_selection_notify_event_t *>(message);
    if (notify->requestor != m_window)
        return false;
    // An answer after the second is up comes too late: the user was told.
    if (m_reading)
        selectionNotified(notify->property, notify->target);
    return true;
}

void ClipboardReader::selectionNotified(quint32 property, quint32 target)
{
    if (property == XCB_ATOM_NONE) {
        // An owner with no UTF-8 text may have Latin-1.
        if (target == m_utf8) {
            convert(XCB_ATOM_STRING);
            return;
        }
        finish();
        emit textRead(QString());
        return;
    }
    xcb_connection_t *connection = m_connection;
    // From the X server, which answers at once: the owner has put it there.
    // One byte more than the longest text taken, to tell whether there is
    // more; the rest is never read.
    const auto cookie = xcb_get_property(connection, 0, m_window, m_property,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, (MaxBytes + 4) / 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    finish();
    if (!reply) {
        emit textRead(QString());
        return;
    }
    // A transfer in parts is what owners use for large texts only; its
    // property is left as it is, as deleting it would ask for the parts.
    const bool incremental = reply->type == m_incr;
    if (!incremental) {
        xcb_delete_property(connection, m_window, m_property);
        xcb_flush(connection);
    }
    const int length = xcb_get_property_value_length(reply);
    const bool refused = incremental || reply->bytes_after > 0 || length > int(MaxBytes);
    const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply));
    const QString text = refused                          ? QString()
                         : reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length)
                                                          : QString::fromUtf8(bytes, length);
    std::free(reply);
    if (refused)
        emit tooLong();
    else
        emit textRead(text);
}

void ClipboardReader::finish()
{
    m_reading = false;
    m_timeout.stop();
    // Closing our end lets the owner go: its next write fails.
    if (m_pipeNotifier) {
        m_pipeNotifier->setEnabled(false);
        m_pipeNotifier->deleteLater();
        m_pipeNotifier = nullptr;
    }
    if (m_pipe >= 0) {
        ::close(m_pipe);
        m_pipe = -1;
    }
    m_piped.clear();
}
