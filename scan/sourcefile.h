// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One source file's text, read so that nothing can hold the scan: opened
// without blocking and without following a last link to a pipe, checked
// to be a plain file on the open descriptor itself (no race with a rename),
// its size bounded before a byte is read, and a NUL in its first block
// taken for a binary file as git takes it.
#pragma once

#include <QByteArray>
#include <QString>

namespace scan {

struct SourceText
{
    enum class Status
    {
        Read,
        Binary,
        TooLarge,
        NotPlain,
        Unreadable
    };
    Status status = Status::Unreadable;
    QString text;
    QByteArray bytes;
    qint64 size = 0;
    QString why; // the system's reason where it could not be read
};

inline constexpr qint64 DefaultMaxFileSize = 8 * 1024 * 1024;
inline constexpr qint64 BinaryProbeSize = 8000; // git's own first block

SourceText readSource(const QByteArray &path, qint64 maxSize);

} // namespace scan
