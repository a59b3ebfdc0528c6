// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/process.h"

#include <QFile>
#include <QProcessEnvironment>

namespace testservers {

// Holds at most one child in m_process, which is null while there is none: start() ends any former
// child before it makes the next, readLine() waits on its output, and stop() resets the pointer.
// waitForExit() leaves the last step to stop(), so the exit code is worked out in one place.
// Output not yet read is lost with the QProcess, so readLine() has to come before either of them.
// residentKiB() stands apart and reads /proc for the pid it is given.
bool Process::start(const QString &program, const QStringList &arguments,
                    const QStringList &environment, const QString &outFile, const QString &errFile)
{
    stop();
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        const qsizetype equals = entry.indexOf(u'=');
        // The split is at the first '=', so "A=b=c" sets A to "b=c"; a name already inherited gets
        // the new value.
        env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    m_process->setProcessEnvironment(env);
    m_process->setStandardInputFile(QProcess::nullDevice());
    if (!outFile.isEmpty())
        m_process->setStandardOutputFile(outFile);
    m_process->setStandardErrorFile(errFile.isEmpty() ? QProcess::nullDevice() : errFile,
                                    QIODevice::Append);
    m_process->start(program, arguments);
    if (m_process->waitForStarted(5000))
        return true;
    m_process.reset();
    return false;
}

QByteArray Process::readLine(int timeoutMs)
{
    if (!m_process)
        return {};
    // One deadline covers the whole wait: output may arrive in pieces without a line end, and each
    // round waits only for the time that is left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_process->canReadLine()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !m_process->waitForReadyRead(static_cast<int>(left.count())))
            return {};
    }
    return m_process->readLine().trimmed();
}

int Process::stop()
{
    if (!m_process)
        return -1;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        // SIGTERM gets five seconds to work, then SIGKILL follows; the second wait collects the
        // killed child before its state is read.
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    // exitCode() has a meaning only after a normal exit, so a crash or a kill gives -1.
    const int code = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    m_process.reset();
    return code;
}

int Process::waitForExit(int timeoutMs)
{
    if (!m_process)
        return -1;
    // A process found ended meanwhile is no longer waited for: Qt says
    // it did not finish within the time given.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs))
        return -2;
    return stop();
}

qint64 Process::pid() const
{
    return m_process ? m_process->processId() : -1;
}

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // From "VmRSS:    1234 kB" the label's six characters go, then the padding, and the part
    // before the next space gives 1234.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace testservers
