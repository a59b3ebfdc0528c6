// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "queuedclose.h"

#include <QGuiApplication>
#include <QWindow>

// Qt has no public way to look into its event queues. These are the ways
// its own platform code and the desktop's X11 libraries use; the package
// depends on the exact Qt version for them.
#include <QtGui/private/qtx11extras_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Among the events Qt has turned into its own but not yet delivered.
bool waitsInQt(const QWindow *window)
{
    using Queue = QWindowSystemInterfacePrivate;
    const auto *close =
        static_cast<Queue::CloseEvent *>(Queue::peekWindowSystemEvent(Queue::Close));
    return close && close->window == window;
}

struct Wanted
{
    xcb_window_t window;
    xcb_atom_t protocols;
    xcb_atom_t deleteWindow;
};

// The message a window manager sends when its close button is pressed.
bool isCloseRequest(xcb_generic_event_t *event, void *data)
{
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *wanted = static_cast<const Wanted *>(data);
    const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
    return message->window == wanted->window && message->format == 32 &&
           message->type == wanted->protocols && message->data.data32[0] == wanted->deleteWindow;
}

} // namespace

struct QueuedClose::Lookout
{
    ~Lookout()
    {
        if (peeker != -1 && qGuiApp)
            QX11Info::removePeekerId(peeker);
    }
    bool waitsInX(const QWindow *window);
    void prepareX();

    bool found = false;
    bool preparedX = false;
    qint32 peeker = -1;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
};

QueuedClose::QueuedClose() : m_lookout(std::make_unique<Lookout>()) {}

QueuedClose::~QueuedClose() = default;

bool QueuedClose::Requested(const QWindow *window)
{
    bool &found = m_lookout->found;
    if (QGuiApplication::modalWindow()) {
        found = false;
        return false;
    }
    if (!found && window)
        found = waitsInQt(window) || m_lookout->waitsInX(window);
    return found;
}

// Not at construction: the atoms cost a round trip to the X server, which
// start-up need not wait for.
void QueuedClose::Lookout::prepareX()
{
    preparedX = true;
    if (!QX11Info::isPlatformX11())
        return;
    xcb_connection_t *connection = QX11Info::connection();
    auto intern = [connection](const char *name) {
        return xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::strlen(name)), name);
    };
    auto atom = [connection](xcb_intern_atom_cookie_t cookie) {
        xcb_atom_t value = XCB_ATOM_NONE;
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr)) {
            value = reply->atom;
            std::free(reply);
        }
        return value;
    };
    const auto protocols = intern("WM_PROTOCOLS");
    const auto deleteWindow = intern("WM_DELETE_WINDOW");
    this->protocols = atom(protocols);
    this->deleteWindow = atom(deleteWindow);
    if (this->protocols != XCB_ATOM_NONE && this->deleteWindow != XCB_ATOM_NONE)
        peeker = QX11Info::generatePeekerId();
}

bool QueuedClose::Lookout::waitsInX(const QWindow *window)
{
    if (!preparedX)
        prepareX();
    if (peeker == -1)
        return false;
    Wanted wanted{static_cast<xcb_window_t>(window->winId()), protocols, deleteWindow};
    // From where the last look ended, so each event is looked at once.
    return QX11Info::peekEventQueue(isCloseRequest, &wanted, QX11Info::PeekFromCachedIndex, peeker);
}

} // namespace platform
