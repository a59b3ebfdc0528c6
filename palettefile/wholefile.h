// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Every file the program writes goes through here: the new bytes are
// written beside the old file, flushed to the disk and only then renamed
// over it. A full disk, a folder that is gone or a file the system will
// not take leaves the old file exactly as it was, and nothing half-written
// beside it.
#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path (or makes it) with content. A link is written
// through to the file it names; an existing file keeps its permissions,
// less the set-user-ID and set-group-ID bits, and its owner and group where
// the system allows. A file with other names (hard links) is refused, since
// a new file would part it from them.
// False, with the system's own reason in why ("No space left on device"),
// where the file could not be written whole; then nothing has changed.
// Only plain files are written: a device or a pipe would be replaced by a
// plain file, and is refused.
bool writeWholeFile(const QString &path, const QByteArray &content, QString *why);
