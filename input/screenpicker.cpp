// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "screenpicker.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

bool portalThere()
{
    if (!QGuiApplication::platformName().startsWith(u"wayland"))
        return false;
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && (bus->isServiceRegistered(PortalService) ||
                   bus->activatableServiceNames().value().contains(PortalService));
}

} // namespace

namespace input {

ScreenPicker::ScreenPicker(QWidget *window) : QObject(window), m_window(window) {}

bool ScreenPicker::isAvailable()
{
    return onX11() || portalThere();
}

void ScreenPicker::start()
{
    if (m_picking || !m_window)
        return;
    if (onX11()) {
        // Both grabs or none: with the keyboard held and no pointer, other
        // windows would lose their keys with no way to pick.
        // Asked of the X server itself: Qt's own grab reports success
        // when its input extension's grab fails.
        if (!pointerFree()) {
            emit unavailable(QStringLiteral("Another program holds the pointer or the keyboard; "
                                            "nothing can be picked now"));
            return;
        }
        m_picking = true;
        m_window->installEventFilter(this);
        m_window->grabMouse(Qt::CrossCursor);
        m_window->grabKeyboard();
    } else if (portalThere()) {
        askPortal();
    }
}

void ScreenPicker::finish()
{
    m_picking = false;
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->releaseMouse();
        m_window->releaseKeyboard();
    }
}

bool ScreenPicker::eventFilter(QObject *, QEvent *event)
{
    if (!m_picking)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF at = mouse->globalPosition();
        const QPoint device = devicePointer();
        finish();
        if (mouse->button() != Qt::LeftButton)
            return true;
        const QColor color = pixelAt(at, device);
        if (color.isValid())
            emit picked(color);
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            finish();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true; // nothing else reacts while the pointer picks
    default:
        return false;
    }
}

// Whether no other client holds the pointer: tried with a grab of our
// own, let go at once.
bool ScreenPicker::pointerFree() const
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !m_window)
        return true;
    xcb_connection_t *connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(m_window->window()->winId());
    xcb_grab_pointer_reply_t *reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, window, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free)
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_flush(connection);
    return free;
}

// Where the pointer is in the screen's own pixels, as the X server has
// it; (-1, -1) where it cannot say.
QPoint ScreenPicker::devicePointer() const
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {-1, -1};
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_t *root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_query_pointer_reply_t *reply =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root->root), nullptr);
    const QPoint at = reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
    std::free(reply);
    return at;
}

// The screen's own pixel under the pointer, given in device-independent
// pixels and, where known, in the screen's. Never rounded: at a scale
// factor of 2 the last column of a screen 1280 pixels wide lies at
// 639.5, which rounds off the screen.
QColor ScreenPicker::pixelAt(const QPointF &at, QPoint device)
{
    QScreen *screen = nullptr;
    if (device.x() >= 0) {
        // A screen keeps its origin at every scale; its size scales.
        for (QScreen *candidate : QGuiApplication::screens()) {
            const QRect logical = candidate->geometry();
            const QRect native(logical.topLeft(), logical.size() * candidate->devicePixelRatio());
            if (native.contains(device))
                screen = candidate;
        }
    }
    if (!screen)
        screen = QGuiApplication::screenAt(QPoint(qFloor(at.x()), qFloor(at.y())));
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    if (device.x() < 0) {
        const QPointF local = at - screen->geometry().topLeft();
        device = QPoint(qFloor(local.x() * ratio), qFloor(local.y() * ratio));
    } else {
        device -= screen->geometry().topLeft();
    }
    const QPoint cell(qFloor(device.x() / ratio), qFloor(device.y() / ratio));
    // One device-independent pixel: ratio x ratio of the screen's.
    const QImage block = screen->grabWindow(0, cell.x(), cell.y(), 1, 1).toImage();
    if (block.isNull())
        return {};
    const int x = std::clamp(device.x() - qFloor(cell.x() * ratio), 0, block.width() - 1);
    const int y = std::clamp(device.y() - qFloor(cell.y() * ratio), 0, block.height() - 1);
    return block.pixelColor(x, y);
}

// The portal answers on a request object whose path it makes from our bus
// name and a token of ours; we listen there before asking.
void ScreenPicker::askPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token =
        QStringLiteral("colorpalette%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    m_requestPath = PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
    bus.connect(PortalService, m_requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_picking = true;
    bus.asyncCall(call);
}

void ScreenPicker::portalResponse(uint response, const QVariantMap &results)
{
    QDBusConnection::sessionBus().disconnect(
        PortalService, m_requestPath, QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    m_picking = false;
    const QVariant color = results.value(QStringLiteral("color"));
    if (response != 0 || !color.canConvert<QDBusArgument>())
        return;
    double red = 0, green = 0, blue = 0;
    const QDBusArgument argument = color.value<QDBusArgument>();
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    emit picked(QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                                 static_cast<float>(blue)));
}

} // namespace input
