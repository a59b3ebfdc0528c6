// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A child process of a test and the private folder it works in.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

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

// Resident memory of a process, from /proc; -1 when it cannot be read.
long residentKiB(qint64 pid);

// Calls ready() every 10 ms until it holds or the time is up; whether it
// held.
template <typename Ready>
bool waitUntil(Ready ready, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ready();
}

inline void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace testservers
