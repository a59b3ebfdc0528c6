// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A PulseAudio server with a null sink whose monitor is recorded, on a
// private socket; stopped when its object goes.
#pragma once

#include "testservers/process.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace testservers {

class SoundServer
{
public:
    static constexpr int SampleRate = 44100;

    // Starts PulseAudio with one null sink, or with no output device at
    // all; sets PULSE_SERVER for this process, so the program under test
    // plays to it.
    bool start(QString *error = nullptr, bool withOutput = true);
    qint64 pid() const { return m_daemon.pid(); }

    // Records the sink's monitor, mono 16-bit, until stopRecording().
    bool startRecording(QString *error = nullptr);
    std::vector<qint16> stopRecording();
    // What the recording holds so far, while it goes on.
    std::vector<qint16> recordedSoFar() const;

    void stop();

private:
    PrivateDir m_dir;
    Process m_daemon;
    Process m_recorder;
    QByteArray m_server;
};

} // namespace testservers
