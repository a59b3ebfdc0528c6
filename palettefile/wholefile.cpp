// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) { // no progress and no reason: the disk took nothing
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file of our own beside path, never one that was there: its name,
// and the descriptor, open for writing. Made as open() makes any file, so
// the user's umask applies.
int makeTemporary(const QByteArray &path, QByteArray *name)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray stem = path.left(slash + 1) + '.' + path.mid(slash + 1) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

// Written by hand rather than with Qt's save file: in Qt 6.4 its commit
// reports success when bytes it still held in its buffer could not be
// written, and
// the old file is then replaced by an empty one.

bool writeWholeFile(const QString &path, const QByteArray &content, QString *why)
{
    QString target = path;
    const QFileInfo named(path);
    // Through every link to the file at the end of them.
    if (named.isSymLink())
        target = named.exists() ? named.canonicalFilePath() : named.symLinkTarget();
    const QByteArray encoded = QFile::encodeName(target);

    struct stat existing;
    const bool replacing = ::stat(encoded.constData(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        *why = QStringLiteral("it is not a plain file");
        return false;
    }
    if (!replacing && errno != ENOENT) {
        *why = systemReason(errno);
        return false;
    }

    // Beside the file, so that the rename stays on one file system.
    QByteArray temporary;
    const int fd = makeTemporary(encoded, &temporary);
    if (fd < 0) {
        *why = systemReason(errno);
        return false;
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.constData());
        *why = systemReason(error);
        return false;
    };
    // The old file's permissions where the file system keeps them; where it
    // does not, the bytes matter more.
    if (replacing)
        (void)::fchmod(fd, existing.st_mode & 07777);
    if (!writeAll(fd, content.constData(), static_cast<std::size_t>(content.size())) ||
        ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(error);
    }
    // A file system may report a failed write only when the file is closed.
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary.constData(), encoded.constData()) != 0)
        return fail(errno);
    // The rename is on the disk once the folder is; where that cannot be
    // made sure of, the new file is in place all the same.
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? encoded.left(slash) : QByteArray(slash == 0 ? "/" : ".");
    const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}
