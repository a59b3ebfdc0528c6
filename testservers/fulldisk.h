// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A small file system that is full, for tests of what a write does when
// the disk takes no more: a tmpfs mounted in a mount namespace of the test
// process's own, so nothing outside it sees the mount. Root makes the
// namespace directly; any other user in a user namespace of its own, where
// the system allows one.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace testservers {

// What a failed write must leave as it was: a file's bytes, and every
// name in its folder, hidden ones and any the writer left behind included.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Moves this process into a mount namespace of its own. Call it first in
// main(), while the process has a single thread (a user namespace needs
// that). False, with the reason, where the system allows none.
bool enterPrivateMounts(QString *why);

class FullDisk
{
    Q_DISABLE_COPY_MOVE(FullDisk)

public:
    FullDisk() = default;
    ~FullDisk() { unmount(); }

    // Mounts a tmpfs of sizeKiB at a new folder, writes each of files
    // (name, bytes) into it, then fills it until freeBytes at most are
    // left (0: full). Needs enterPrivateMounts() to have succeeded.
    bool mount(int sizeKiB, const QList<std::pair<QString, QByteArray>> &files, qint64 freeBytes,
               QString *why);
    void unmount();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The name of the file that fills the disk.
    static QString fillerName() { return QStringLiteral("filler"); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace testservers
