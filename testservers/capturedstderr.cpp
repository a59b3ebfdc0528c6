// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/capturedstderr.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace testservers {

// Redirects descriptor 2 itself into a temporary file until stop() restores the saved duplicate.
CapturedStderr::CapturedStderr() : m_path(m_dir.filePath(QStringLiteral("stderr")))
{
    // Flushes what stdio still holds, so earlier output isn't captured.
    std::fflush(stderr);
    m_saved = dup(2);
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT, 0600);
    dup2(fd, 2);
    ::close(fd);
}

QByteArray CapturedStderr::stop()
{
    if (m_saved >= 0) {
        std::fflush(stderr);
        dup2(m_saved, 2);
        ::close(m_saved);
        // Marks the restore as done, so the destructor's stop() doesn't repeat it.
        m_saved = -1;
    }
    QFile written(m_path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

} // namespace testservers
