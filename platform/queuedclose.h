// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A request to close the window that still waits behind input.
#pragma once

#include <QtGlobal>

#include <memory>

class QWindow;

namespace platform {

// Qt hands the window system's events on in the order they came, so a
// close requested behind a long run of clicks would wait for every one of
// them to be carried out. This finds the request while it waits: among the
// events Qt has read and not yet delivered, and, on X, among those it has
// not even read through yet. Built without Qt's private headers, it finds
// nothing, and a close request waits its turn.
class QueuedClose
{
    Q_DISABLE_COPY_MOVE(QueuedClose)

public:
    QueuedClose();
    ~QueuedClose();

    // True once a request to close window waits, and from then on, for the
    // window is about to close. False while a modal window is up, for Qt
    // refuses a blocked window's close; a request seen before is then
    // forgotten with it.
    bool Requested(const QWindow *window);

private:
    struct Lookout;
    std::unique_ptr<Lookout> m_lookout;
};

} // namespace platform
