// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A request to close the window that still waits behind input.
#pragma once

#include <QtGlobal>

class QWindow;

namespace platform {

// Qt hands the window system's events on in the order they came, so a
// close requested behind a long run of clicks would wait for every one of
// them to be carried out. This finds the request while it waits: among the
// events Qt has read and not yet delivered, and, on X, among those it has
// not even read through yet.
class QueuedClose
{
    Q_DISABLE_COPY_MOVE(QueuedClose)

public:
    QueuedClose() = default;
    ~QueuedClose();

    // True once a request to close window waits, and from then on, for the
    // window is about to close. False while a modal window is up, for Qt
    // refuses a blocked window's close; a request seen before is then
    // forgotten with it.
    bool Requested(const QWindow *window);

private:
    bool waitsInX(const QWindow *window);
    void prepareX();

    bool found_ = false;
    bool preparedX_ = false;
    qint32 peeker_ = -1;
    quint32 protocols_ = 0;
    quint32 deleteWindow_ = 0;
};

} // namespace platform
