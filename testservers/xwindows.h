// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What a test asks of another program's windows on an X server: found by
// name, asked to close, their frame, what they show; and what another
// program reads from the clipboard.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <xcb/xcb.h>

namespace testservers {

// A top-level window once it is mapped, whose name contains the given
// text; 0 while there is none. Looks one level below the window manager's
// frames, and at the top level for a screen without one.
xcb_window_t findMappedWindow(xcb_connection_t *connection, const QByteArray &name);

// The atom of that name, made where the server has none yet.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name);

// Asks a window to close as a window manager does when its close button is
// pressed: the WM_DELETE_WINDOW protocol message.
void requestClose(xcb_connection_t *connection, xcb_window_t window);

// Where a top-level window's frame lies on the screen: the window manager's
// frame around it, or the window itself where there is none.
QRect frameGeometry(xcb_connection_t *connection, xcb_window_t window);

// What the window shows in the given rectangle, read back from the X server.
QImage grabWindow(xcb_connection_t *connection, xcb_window_t window, QRect area);
inline QImage grabWindow(xcb_connection_t *connection, xcb_window_t window, QSize size)
{
    return grabWindow(connection, window, QRect(QPoint(0, 0), size));
}

// The clipboard's text as another program (xclip) reads it, on the display
// this process is on. Where this process owns the clipboard, xclip asks it
// for the text, so its event loop runs while xclip is awaited (5 s at most).
QString clipboardReadByAnotherProgram();

} // namespace testservers
