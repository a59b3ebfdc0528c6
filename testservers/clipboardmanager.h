// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <atomic>
#include <thread>

namespace testservers {

// A clipboard manager as desktops run one: it owns CLIPBOARD_MANAGER, and
// when a program that owns the clipboard exits and asks it to save the
// contents (SAVE_TARGETS), it fetches the text and serves it from then on.
class ClipboardManager
{
    Q_DISABLE_COPY_MOVE(ClipboardManager)

public:
    ClipboardManager() = default;
    ~ClipboardManager() { stop(); }

    bool start(const QString &display);
    void stop();
    // Texts handed over so far.
    int saves() const { return m_saves; }

private:
    void run();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_window = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_saves{0};
};

} // namespace testservers
