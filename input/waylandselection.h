// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The Wayland clipboard's text, or the primary selection's, asked for on
// Qt's own connection and handed back as a pipe for the caller to read at
// its own pace.
#pragma once

namespace input {

// Qt reads a Wayland clipboard or primary selection with the event loop
// held, for as long as the owner goes on writing and whatever it writes.
// This asks the compositor for the offer itself, through a device of our
// own that lives only while the compositor answers, and returns the pipe
// the owner writes into. Built without Qt's private headers, off Wayland,
// or (for the primary selection) on a compositor without one, it is
// Unavailable, and Qt's clipboard is all there is.
struct SelectionPipe
{
    enum Status
    {
        Unavailable, // read Qt's clipboard instead
        NoText,      // the selection is empty or holds no text
        Receiving,   // fd: the owner's text follows, then the end of the file
    };
    Status status = Unavailable;
    // The read end, non-blocking and closed on exec; the caller's to close.
    int fd = -1;
};

enum class Selection
{
    Clipboard, // what Ctrl+C copied
    Primary,   // what was last selected, pasted with the middle button
};

SelectionPipe ReceiveSelectionText(Selection which = Selection::Clipboard);

} // namespace input
