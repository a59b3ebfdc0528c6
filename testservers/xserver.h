// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// An X server (Xvfb) in a private folder, on a display number it picks
// itself, with openbox on it where a test needs a window manager; stopped
// when its object goes.
#pragma once

#include "testservers/process.h"

#include <QString>
#include <QStringList>

namespace testservers {

class XServer
{
public:
    // Starts Xvfb with a 24-bit screen of the given size; sets DISPLAY.
    bool start(int width = 1280, int height = 1024, QString *error = nullptr);
    QString display() const { return m_display; }
    // Starts openbox on the server, for tests that need a window manager.
    bool startWindowManager(QString *error = nullptr);
    // A client program (xdotool, xclip) run on this server, whatever
    // DISPLAY the test itself has: its standard output, trimmed; empty,
    // and the program killed, where it does not finish within timeoutMs.
    QString run(const QString &program, const QStringList &arguments, int timeoutMs = 10000) const;

private:
    PrivateDir m_dir;
    Process m_server;
    Process m_windowManager;
    QString m_display;
};

} // namespace testservers
