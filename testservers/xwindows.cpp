// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/xwindows.h"

#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace testservers {

// Asks the X server about windows over the caller's xcb connection; most helpers send a request,
// wait for its reply and free it. A missing reply, as when a window goes away in between, becomes
// an empty value: no window, a null rectangle or image, or XCB_ATOM_NONE. requestClose() only
// sends its message, so the window may still exist when it returns.
// clipboardReadByAnotherProgram() uses no connection of this process but starts xclip, which finds
// the server through the inherited DISPLAY.
xcb_window_t findMappedWindow(xcb_connection_t *connection, const QByteArray &name)
{
    auto children = [connection](xcb_window_t parent) {
        std::vector<xcb_window_t> list;
        if (xcb_query_tree_reply_t *tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr)) {
            // The children lie inside the reply's own memory, so they are copied into the list
            // before the reply is freed.
            const xcb_window_t *w = xcb_query_tree_children(tree);
            list.assign(w, w + xcb_query_tree_children_length(tree));
            free(tree);
        }
        return list;
    };
    auto matches = [&](xcb_window_t w) {
        // The length counts 32-bit units, so up to 1024 bytes of the title are read; name may be
        // any part of them.
        xcb_get_property_reply_t *title = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        const bool named =
            title && QByteArray(static_cast<const char *>(xcb_get_property_value(title)),
                                xcb_get_property_value_length(title))
                         .contains(name);
        free(title);
        if (!named)
            return false;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, w), nullptr);
        // Viewable means that the window and all its ancestors are mapped, so a mapped window
        // inside an unmapped frame does not match.
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return mapped;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Two levels are searched: a window directly below the root, and one that a window manager has
    // put inside a frame. Anything deeper is not found.
    for (xcb_window_t top : children(root)) {
        if (matches(top))
            return top;
        for (xcb_window_t w : children(top))
            if (matches(w))
                return w;
    }
    return 0;
}

QRect frameGeometry(xcb_connection_t *connection, xcb_window_t window)
{
    // Up to the window just below the root.
    for (;;) {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return {};
        const xcb_window_t parent = tree->parent, root = tree->root;
        free(tree);
        // For a client in a frame, the first round moves up to the frame, and the second finds the
        // root as its parent and stops. The root itself has no parent, which the second test
        // catches.
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        window = parent;
    }
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!g)
        return {};
    // X gives the size without the border, while x and y are the border's outer corner: a width of
    // 100 with a border of 2 makes 104. The parent is the root here, so the position is in root
    // coordinates.
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    free(g);
    return frame;
}

QImage grabWindow(xcb_connection_t *connection, xcb_window_t window, QRect area)
{
    const QSize size = area.size();
    // area is in the window's own coordinates. The server refuses an area that reaches outside the
    // window or a window that is not viewable, and then there is no reply. The mask of all ones
    // asks for every plane.
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, area.x(),
                                          area.y(), size.width(), size.height(), ~0u),
                            nullptr);
    if (!reply)
        return {};
    // A 24-bit visual delivers 32-bit pixels, blue first: Qt's RGB32.
    QImage image =
        QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32).copy();
    // The reply can go only after copy(): a QImage made on outside data just points to it.
    free(reply);
    return image;
}

xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    // The 0 has the server create an atom it does not know yet, so XCB_ATOM_NONE comes back only
    // when the request fails.
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

void requestClose(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "WM_PROTOCOLS");
    // By the WM_PROTOCOLS convention the first data word names the protocol and the second is a
    // timestamp. The program is thus asked to close its window itself and may decline.
    message.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it has selected.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

QString clipboardReadByAnotherProgram()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    // qWaitFor() keeps this process's events running. When this process owns the clipboard it has
    // to answer xclip's request itself, and a blocking waitForFinished() would keep it from doing
    // so until the time is up.
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 5000)) {
        xclip.kill();
        return QStringLiteral("<xclip did not finish>");
    }
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace testservers
