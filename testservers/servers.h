// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Real desktop servers for tests and benchmarks: an X server (Xvfb) and a
// PulseAudio server with a null sink whose monitor is recorded. Each runs
// in a private folder, on a free display number or socket, and is stopped
// when its object goes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace testservers {

// A private folder made when it is first used, not when its owner is: a
// test object that holds servers is also made only to list its functions,
// and QtTest then ends the process without destroying it.
class PrivateDir
{
public:
    bool isValid() const { return dir().isValid(); }
    QString path() const { return dir().path(); }
    QString filePath(const QString &name) const { return dir().filePath(name); }

private:
    const QTemporaryDir &dir() const
    {
        if (!m_dir)
            m_dir.emplace();
        return *m_dir;
    }

    mutable std::optional<QTemporaryDir> m_dir;
};

// A child process, ended with SIGTERM when its object goes.
class Process
{
    Q_DISABLE_COPY_MOVE(Process)

public:
    Process() = default;
    ~Process() { stop(); }

    // The program is looked up on PATH; environment entries (NAME=value)
    // are added to this process's own. Standard output goes to outFile,
    // or is kept for readLine() when that is empty; standard error goes to
    // errFile, or nowhere.
    bool start(const QString &program, const QStringList &arguments = {},
               const QStringList &environment = {}, const QString &outFile = {},
               const QString &errFile = {});
    // The next line of standard output, waiting up to timeoutMs for it.
    QByteArray readLine(int timeoutMs);
    // Ends the process; its exit code, or -1 when a signal ended it.
    int stop();
    // Waits for the process to end by itself: its exit code as stop()
    // gives it, or -2 while it still runs.
    int waitForExit(int timeoutMs);
    qint64 pid() const;

private:
    std::unique_ptr<QProcess> m_process;
};

class XServer
{
public:
    // Starts Xvfb with a 24-bit screen of the given size; sets DISPLAY.
    bool start(int width = 1280, int height = 1024, QString *error = nullptr);
    QString display() const { return m_display; }
    // Starts openbox on the server, for tests that need a window manager.
    bool startWindowManager(QString *error = nullptr);

private:
    PrivateDir m_dir;
    Process m_server;
    Process m_windowManager;
    QString m_display;
};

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

// A top-level window once it is mapped, whose name contains the given
// text; 0 while there is none. Looks one level below the window manager's
// frames, and at the top level for a screen without one.
xcb_window_t findMappedWindow(xcb_connection_t *connection, const QByteArray &name);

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

// This process's standard error, written to a file while the object lives.
class CapturedStderr
{
    Q_DISABLE_COPY_MOVE(CapturedStderr)

public:
    CapturedStderr();
    ~CapturedStderr() { stop(); }
    // Puts standard error back; what was written meanwhile.
    QByteArray stop();

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_saved = -1;
};

// Resident memory of a process, from /proc; -1 when it cannot be read.
long residentKiB(qint64 pid);

struct Tone
{
    double startMs;
    double durationMs;
    double frequencyHz;
};

// The tones in a recording: runs of sound separated by at least 5 ms of
// silence, each with its length and its frequency from zero crossings.
std::vector<Tone> findTones(const std::vector<qint16> &samples, int sampleRate);

} // namespace testservers
