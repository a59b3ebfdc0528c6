// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/soundserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <cstring>
#include <thread>

namespace testservers {

// Runs a pulseaudio daemon and a parec recorder as child processes, with the socket, the logs and
// the samples in one private folder. start() has to succeed first: it sets m_server, the address
// that its own probe and startRecording() pass on. The recorder writes raw samples straight to
// capture.raw, and recordedSoFar() reads that file back, so a look at the samples does not disturb
// the recording. stopRecording() ends parec and then reads the file the same way. stop() ends the
// recorder before the daemon it is connected to.
bool SoundServer::start(QString *error, bool withOutput)
{
    if (!m_dir.isValid()) {
        setError(error, QStringLiteral("no private folder"));
        return false;
    }
    const QString run = m_dir.filePath(QStringLiteral("run"));
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QDir().mkpath(run);
    QDir().mkpath(home);
    // A runtime directory is meant for its owner alone, while mkpath() goes by the umask, so the
    // permissions are set afterwards.
    QFile::setPermissions(run,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    const QStringList environment{
        QStringLiteral("HOME=") + home, QStringLiteral("XDG_RUNTIME_DIR=") + run,
        QStringLiteral("PULSE_RUNTIME_PATH=") + run, QStringLiteral("XDG_CONFIG_HOME=") + home};
    // No default script: only a private socket and the null sink, nothing
    // that looks for hardware, a session bus or a desktop.
    QStringList arguments{
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--disable-shm=yes"),
        QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket};
    // startRecording() relies on this sink's name and rate: it records capture.monitor at 44100
    // Hz, a source that exists only with the sink.
    if (withOutput)
        arguments.append(QStringLiteral("--load=module-null-sink sink_name=capture rate=44100"));
    if (!m_daemon.start(QStringLiteral("pulseaudio"), arguments, environment, {},
                        m_dir.filePath(QStringLiteral("pulseaudio.log")))) {
        setError(error, QStringLiteral("pulseaudio did not start"));
        return false;
    }
    m_server = "unix:" + QFile::encodeName(socket);
    // A started daemon may not take connections yet; pactl ending with 0 shows that it answers.
    // The ten seconds are checked between probes, each of which may take two, so the wait can run
    // somewhat longer.
    const bool ready = waitUntil(
        [this] {
            QProcess probe;
            probe.start(QStringLiteral("pactl"),
                        {QStringLiteral("--server=") + QString::fromLocal8Bit(m_server),
                         QStringLiteral("info")});
            return probe.waitForFinished(2000) && probe.exitCode() == 0;
        },
        10000);
    if (!ready) {
        // The daemon's standard error went to this log, so the message can carry its own account.
        QFile log(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        log.open(QIODevice::ReadOnly);
        setError(error, QStringLiteral("pulseaudio did not answer: ") +
                            QString::fromLocal8Bit(log.readAll()));
        return false;
    }
    // Set only once the server answers; child processes started after this inherit it too.
    qputenv("PULSE_SERVER", m_server);
    return true;
}

bool SoundServer::startRecording(QString *error)
{
    // QProcess truncates the output file when it starts the recorder, so samples of an earlier
    // recording cannot satisfy the size check below.
    const QString file = m_dir.filePath(QStringLiteral("capture.raw"));
    // A short latency, so the recording ends close to the last tone.
    if (!m_recorder.start(QStringLiteral("parec"),
                          {QStringLiteral("--server=") + QString::fromLocal8Bit(m_server),
                           QStringLiteral("--device=capture.monitor"),
                           QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                           QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
                           QStringLiteral("--raw")},
                          {}, file, m_dir.filePath(QStringLiteral("parec.log")))) {
        setError(error, QStringLiteral("parec did not start"));
        return false;
    }
    // Recording has begun once samples arrive.
    const bool ready = waitUntil([file] { return QFileInfo(file).size() > 0; }, 5000);
    if (!ready)
        setError(error, QStringLiteral("parec records nothing"));
    return ready;
}

std::vector<qint16> SoundServer::stopRecording()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the last tone arrive
    m_recorder.stop();
    return recordedSoFar();
}

std::vector<qint16> SoundServer::recordedSoFar() const
{
    QFile file(m_dir.filePath(QStringLiteral("capture.raw")));
    std::vector<qint16> samples;
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    const QByteArray bytes = file.readAll();
    // Two bytes make a sample, and the division drops an odd byte at the end, as a read during a
    // write may find: 4411 bytes give 2205 samples, and 4410 bytes are copied.
    samples.resize(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

void SoundServer::stop()
{
    m_recorder.stop();
    m_daemon.stop();
}

} // namespace testservers
