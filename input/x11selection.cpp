// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "x11selection.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace input {

namespace {

// Fetches the text of an X11 selection in steps driven by native events. open() resolves the
// atoms, creates the window that receives the answer and joins the dispatcher's event filters;
// request() then sends a conversion and returns at once. The reply reaches nativeEventFilter(),
// which hands it to notified() while m_waiting is set; there the text is read from the window's
// property and announced by a signal, or a second conversion is sent. cancel() clears m_waiting,
// so that a reply coming later is swallowed without a signal.
xcb_connection_t *applicationConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for one round trip to the X server, not for the selection's owner. A failed request gives
// XCB_ATOM_NONE, which is 0 and which open() tests for.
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

X11Selection::X11Selection(xcb_connection_t *connection, quint32 maxBytes)
    : m_connection(connection), m_maxBytes(maxBytes)
{
}

std::unique_ptr<X11Selection> X11Selection::open(QClipboard::Mode mode, quint32 maxBytes)
{
    xcb_connection_t *connection = applicationConnection();
    if (!connection)
        return nullptr;
    std::unique_ptr<X11Selection> selection(new X11Selection(connection, maxBytes));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    selection->m_selection = mode == QClipboard::Selection ? quint32(XCB_ATOM_PRIMARY)
                                                           : internAtom(connection, "CLIPBOARD");
    selection->m_utf8 = internAtom(connection, "UTF8_STRING");
    selection->m_property = internAtom(connection, "COLORPALETTE_PASTED");
    selection->m_incr = internAtom(connection, "INCR");
    // Leaving here destroys the object while m_window is still 0, which tells the destructor that
    // there is no filter to remove and no window to destroy.
    if (!screen || !selection->m_selection || !selection->m_utf8 || !selection->m_property)
        return nullptr;
    selection->m_window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, selection->m_window, screen->root, 0, 0, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    QAbstractEventDispatcher::instance()->installNativeEventFilter(selection.get());
    return selection;
}

X11Selection::~X11Selection()
{
    if (!m_window)
        return;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->removeNativeEventFilter(this);
    xcb_destroy_window(m_connection, m_window);
    xcb_flush(m_connection);
}

void X11Selection::request()
{
    m_waiting = true;
    convert(m_utf8);
}

void X11Selection::convert(quint32 target)
{
    xcb_convert_selection(m_connection, m_window, m_selection, target, m_property,
                          XCB_CURRENT_TIME);
    // xcb only buffers requests: without the flush the owner might not be asked until something
    // else is sent.
    xcb_flush(m_connection);
}

bool X11Selection::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event sent by another client, as an owner's answer is, so it is masked
    // off before the type is compared.
    if ((event->response_type & ~0x80) != XCB_SELECTION_NOTIFY)
        return false;
    const auto *notify = static_cast<const xcb_selection_notify_event_t *>(message);
    if (notify->requestor != m_window)
        return false;
    // An answer after the caller gave up comes too late: the user was told.
    if (m_waiting)
        notified(notify->property, notify->target);
    return true;
}

void X11Selection::notified(quint32 property, quint32 target)
{
    if (property == XCB_ATOM_NONE) {
        // An owner with no UTF-8 text may have Latin-1.
        if (target == m_utf8) {
            convert(XCB_ATOM_STRING);
            return;
        }
        m_waiting = false;
        emit answered(QString());
        return;
    }
    // Cleared before any signal goes out, so that a slot may call request() again without its new
    // wait being undone here.
    m_waiting = false;
    // One byte more than the longest text taken, to tell whether there is
    // more; the rest is never read.
    const auto cookie = xcb_get_property(m_connection, 0, m_window, m_property,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, (m_maxBytes + 4) / 4);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    if (!reply) {
        emit answered(QString());
        return;
    }
    // A transfer in parts is what owners use for large texts only; its
    // property is left as it is, as deleting it would ask for the parts.
    const bool incremental = reply->type == m_incr;
    if (!incremental) {
        xcb_delete_property(m_connection, m_window, m_property);
        xcb_flush(m_connection);
    }
    const int length = xcb_get_property_value_length(reply);
    // The length is asked for in units of four bytes, so a text slightly too long can arrive
    // whole. With m_maxBytes at 10, (10 + 4) / 4 is 3 units or 12 bytes: a text of 11 bytes leaves
    // bytes_after at 0 and is caught by its length alone.
    const bool refused = incremental || reply->bytes_after > 0 || length > int(m_maxBytes);
    const auto *bytes = static_cast<const char *>(xcb_get_property_value(reply));
    const QString text = refused                          ? QString()
                         : reply->type == XCB_ATOM_STRING ? QString::fromLatin1(bytes, length)
                                                          : QString::fromUtf8(bytes, length);
    // The bytes belong to the reply, so the text is copied out of it before it is freed.
    std::free(reply);
    if (refused)
        emit tooLong();
    else
        emit answered(text);
}

} // namespace input
