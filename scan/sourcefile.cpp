// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "sourcefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scan {

// Turns a path into decoded text together with its raw bytes, or into a status telling why there
// is none. The status starts as Unreadable, so a failing system call only has to fill in why. Once
// the open succeeds, each way out closes the descriptor, and text is set only when the status
// becomes Read.
SourceText readSource(const QByteArray &path, qint64 maxSize)
{
    SourceText source;
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        source.why = QString::fromLocal8Bit(std::strerror(errno));
        return source;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        source.why = QString::fromLocal8Bit(std::strerror(errno));
        close(fd);
        return source;
    }
    if (!S_ISREG(status.st_mode)) {
        source.status = SourceText::Status::NotPlain;
        close(fd);
        return source;
    }
    source.size = status.st_size;
    if (status.st_size > maxSize) {
        source.status = SourceText::Status::TooLarge;
        close(fd);
        return source;
    }
    // One byte more than the size said: a file that grows while it is
    // read is read up to the bound, no further.
    source.bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype got = 0;
    // One read may return less than was asked for, so the loop runs until end of file or a full
    // buffer.
    while (got < source.bytes.size()) {
        const ssize_t n =
            read(fd, source.bytes.data() + got, static_cast<size_t>(source.bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            source.why = QString::fromLocal8Bit(std::strerror(errno));
            close(fd);
            source.bytes.clear();
            return source;
        }
        if (n == 0)
            break;
        got += n;
    }
    close(fd);
    source.bytes.truncate(got);
    // True only if the file grew after fstat: at maxSize bytes then, its buffer holds maxSize + 1,
    // and filling that last byte lands here.
    if (got > maxSize) {
        source.status = SourceText::Status::TooLarge;
        source.bytes.clear();
        return source;
    }
    // An empty file probes zero bytes, finds no NUL and counts as Read.
    if (std::memchr(source.bytes.constData(), 0,
                    static_cast<size_t>(std::min<qint64>(got, BinaryProbeSize)))) {
        source.status = SourceText::Status::Binary;
        source.bytes.clear();
        return source;
    }
    source.text = QString::fromUtf8(source.bytes);
    source.status = SourceText::Status::Read;
    return source;
}

} // namespace scan
