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

// The longest name the folder takes; 255 bytes where it does not say.
std::size_t longestName(const QByteArray &folder)
{
    const long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

// The first bytes of a file name, at most count, ending on a whole UTF-8
// character, so that a file left behind by a crash still says whose it was.
QByteArray nameStart(const QByteArray &name, std::size_t count)
{
    if (static_cast<std::size_t>(name.size()) <= count)
        return name;
    qsizetype end = static_cast<qsizetype>(count);
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.left(end);
}

// A new file of our own beside path, never one that was there: its name,
// and the descriptor, open for writing. Made as open() makes any file, so
// the user's umask applies. Its name is the target's, cut short where the
// folder would not take it longer, so that any name the folder takes can
// be written.
int makeTemporary(const QByteArray &path, QByteArray *name)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    // A dot before and after the name, and at most 7 digits in base 36.
    constexpr std::size_t Added = 2 + 7;
    const std::size_t longest = longestName(folder.isEmpty() ? QByteArray(".") : folder);
    const QByteArray stem =
        folder + '.' + nameStart(path.mid(slash + 1), longest > Added ? longest - Added : 1) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = stem + QByteArray::number(QRandomGenerator::global()->bounded(78364164096LL), 36);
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
    // Through every link to the file at the end of them, which may be yet
    // to be made; as many links as the system itself follows.
    constexpr int MostLinks = 40;
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        const QFileInfo link(target);
        if (link.exists()) {
            target = link.canonicalFilePath();
            break;
        }
        if (hops == MostLinks) {
            *why = systemReason(ELOOP);
            return false;
        }
        target = link.symLinkTarget();
    }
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
    // A new file in its place would part the name from the file's other
    // names, which would go on showing the old bytes; and writing over the
    // file itself could leave it half-written. Neither is a whole file.
    if (replacing && existing.st_nlink > 1) {
        *why = QStringLiteral(
                   "it has %1 other names (hard links), which a new file would part it from")
                   .arg(existing.st_nlink - 1);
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
    // The old file's owner, group and permissions where the system lets
    // them be kept, and where it does not, the bytes matter more. Never
    // the set-user-ID and set-group-ID bits: a palette is no program, and
    // a program it replaced must not lend its rights to the text.
    if (replacing) {
        const bool owned = ::fchown(fd, existing.st_uid, existing.st_gid) == 0 ||
                           ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0;
        Q_UNUSED(owned); // where neither is allowed, the file is its writer's
        (void)::fchmod(fd, existing.st_mode & 0777);
    }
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
