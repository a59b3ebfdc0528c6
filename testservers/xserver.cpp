// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/xserver.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace testservers {

// Brings up Xvfb, puts openbox on it on request, and runs client programs against that display.
// start() comes first: it keeps the display name in m_display for run() and sets DISPLAY for this
// process, from which openbox inherits it. Both start-up methods wait for a sign from the program
// itself and not for a fixed time: Xvfb's display number on its standard output, and a marker file
// that openbox's start-up command makes in the private folder.
bool XServer::start(int width, int height, QString *error)
{
    if (!m_dir.isValid()) {
        setError(error, QStringLiteral("no private folder"));
        return false;
    }
    // Xvfb picks a free display number itself and reports it on standard
    // output once it takes connections.
    const QString screen = QStringLiteral("%1x%2x24").arg(width).arg(height);
    // Descriptor 1 is standard output, and the empty outFile keeps that readable for readLine().
    // With -noreset the server keeps its state when its last client disconnects.
    const bool started = m_server.start(QStringLiteral("Xvfb"),
                                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                         QStringLiteral("-noreset")},
                                        {}, {}, m_dir.filePath(QStringLiteral("xvfb.log")));
    const QByteArray number = started ? m_server.readLine(10000) : QByteArray();
    // Empty covers both a program that could not be started and one that reported no number within
    // ten seconds.
    if (number.isEmpty()) {
        setError(error, QStringLiteral("Xvfb did not start (is it installed?)"));
        return false;
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    qputenv("DISPLAY", m_display.toLatin1());
    return true;
}

bool XServer::startWindowManager(QString *error)
{
    // openbox runs its start-up command once it manages windows: owning
    // the window manager selection comes before that, and a window mapped
    // in between may stay unmapped for good.
    const QString readyFile = m_dir.filePath(QStringLiteral("openbox-ready"));
    // A marker left by an earlier start would end the wait below at once.
    QFile::remove(readyFile);
    // HOME is the private folder, so openbox does not look for settings in the user's real home.
    if (!m_windowManager.start(QStringLiteral("openbox"),
                               {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                QStringLiteral("touch '%1'").arg(readyFile)},
                               {QStringLiteral("HOME=") + m_dir.path()}, {},
                               m_dir.filePath(QStringLiteral("openbox.log")))) {
        setError(error, QStringLiteral("openbox did not start"));
        return false;
    }
    const bool ready = waitUntil([&readyFile] { return QFile::exists(readyFile); }, 10000);
    if (!ready)
        setError(error, QStringLiteral("openbox did not take the screen"));
    return ready;
}

QString XServer::run(const QString &program, const QStringList &arguments, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(environment);
    p.start(program, arguments);
    // This is also false for a program that could not be started, so an empty result may mean
    // that, a timeout, or a program that printed nothing.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace testservers
