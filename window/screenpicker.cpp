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

namespace {

// Picks a colour from the screen in one of two ways. On X11 the window grabs mouse and keyboard,
// and the event filter reads the pixel under a left click; on Wayland the desktop portal is asked
// over D-Bus and answers later in portalResponse. start() chooses the way, and both report through
// picked or cancelled. m_picking is set while a pick runs, so a second start() does nothing.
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
    // interface() is null without a session bus. A portal that is not running yet still counts if
    // the bus can start it on demand.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && (bus->isServiceRegistered(PortalService) ||
                   bus->activatableServiceNames().value().contains(PortalService));
}

} // namespace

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
        const QPoint at = mouse->globalPosition().toPoint();
        // Grabs and m_picking are released before any signal goes out, so a slot finds normal
        // input and may call start() again.
        finish();
        if (mouse->button() != Qt::LeftButton) {
            emit cancelled();
            return true;
        }
        QScreen *screen = QGuiApplication::screenAt(at);
        if (!screen) {
            emit cancelled();
            return true;
        }
        // grabWindow counts from the screen's own corner: a click at 2000,300 on a screen starting
        // at 1920,0 reads 80,300.
        const QPoint local = at - screen->geometry().topLeft();
        const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
        if (pixel.isNull())
            emit cancelled();
        else
            emit picked(pixel.pixelColor(0, 0));
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            finish();
            emit cancelled();
        }
        // Other keys are swallowed too, so typing cannot reach the window during a pick.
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

// The portal answers on a request object whose path it makes from our bus
// name and a token of ours; we listen there before asking.
void ScreenPicker::askPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString token =
        QStringLiteral("colorpalette%1").arg(QRandomGenerator::global()->generate());
    // The request path needs the bus name without its colon and with underscores for dots: ":1.42"
    // becomes "1_42", giving /org/freedesktop/portal/desktop/request/1_42/ and then the token.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    m_requestPath = PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
    bus.connect(PortalService, m_requestPath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    // handle_token makes the portal build the same path as m_requestPath.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    m_picking = true;
    bus.asyncCall(call);
}

void ScreenPicker::portalResponse(uint response, const QVariantMap &results)
{
    // Each request has a path of its own, so its connection is dropped once answered; the
    // arguments must match those given to connect.
    QDBusConnection::sessionBus().disconnect(
        PortalService, m_requestPath, QStringLiteral("org.freedesktop.portal.Request"),
        QStringLiteral("Response"), this, SLOT(portalResponse(uint, QVariantMap)));
    m_picking = false;
    const QVariant color = results.value(QStringLiteral("color"));
    // Response 0 means success. Any other code, or a result without a D-Bus structure under
    // "color", ends as cancelled.
    if (response != 0 || !color.canConvert<QDBusArgument>()) {
        emit cancelled();
        return;
    }
    double red = 0, green = 0, blue = 0;
    const QDBusArgument argument = color.value<QDBusArgument>();
    // The structure holds three doubles from 0 to 1, read in the order red, green, blue: 1, 0, 0
    // becomes #ff0000.
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    emit picked(QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                                 static_cast<float>(blue)));
}
