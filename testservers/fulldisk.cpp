// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/fulldisk.h"

#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testservers {

namespace {

QString reason(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok =
        ::write(fd, text.constData(), static_cast<std::size_t>(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Appends chunks of chunkSize bytes to fd while more than freeBytes are
// free on the file system; false where a write fails before that.
bool fill(int fd, const QByteArray &folder, qint64 freeBytes, qint64 chunkSize)
{
    const QByteArray chunk(chunkSize, 'x');
    for (;;) {
        struct statvfs info;
        if (::statvfs(folder.constData(), &info) != 0)
            return false;
        const qint64 free = qint64(info.f_bavail) * qint64(info.f_frsize);
        if (free <= freeBytes)
            return true;
        if (::write(fd, chunk.constData(), static_cast<std::size_t>(chunk.size())) < 0)
            return errno == ENOSPC && freeBytes == 0;
    }
}

} // namespace

bool enterPrivateMounts(QString *why)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            *why = reason("unshare(CLONE_NEWNS)");
            return false;
        }
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            *why = reason("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            return false;
        }
        // The same user and group inside as outside, so files keep their
        // owner; the namespace gives the right to mount.
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map",
                           QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map",
                           QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1")) {
            *why = reason("mapping the user into its namespace");
            return false;
        }
    }
    // Mounts made from here on stay in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *why = reason("making the mounts private");
        return false;
    }
    return true;
}

bool FullDisk::mount(int sizeKiB, const QList<std::pair<QString, QByteArray>> &files,
                     qint64 freeBytes, QString *why)
{
    unmount();
    if (!m_dir.isValid()) {
        *why = m_dir.errorString();
        return false;
    }
    const QByteArray folder = QFile::encodeName(m_dir.path());
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0700";
    if (::mount("colorpalette-test", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        *why = reason("mounting a tmpfs");
        return false;
    }
    m_mounted = true;
    for (const auto &[name, bytes] : files) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.flush()) {
            *why = QStringLiteral("writing %1: %2").arg(name, file.errorString());
            return false;
        }
    }
    const int fd = ::open(QFile::encodeName(m_dir.filePath(fillerName())).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A tmpfs hands out whole pages: a new file takes one even for a byte.
    const bool filled = fd >= 0 && fill(fd, folder, freeBytes, 4096);
    if (fd >= 0)
        ::close(fd);
    if (!filled) {
        *why = reason("filling the tmpfs");
        return false;
    }
    return true;
}

void FullDisk::unmount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    m_mounted = false;
}

} // namespace testservers
