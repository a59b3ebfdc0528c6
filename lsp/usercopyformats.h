// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The copy formats the user keeps in the palette's settings, read without
// a display and without waiting: a settings file that is no regular file
// (a FIFO, a device, a folder) or is larger than any the palette writes is
// not read at all, and what it holds is data, each template checked.
#pragma once

#include <QString>
#include <QStringList>

namespace lsp {

// The settings file of the palette's id under the user's configuration
// folder, as QSettings names it on this system, named without opening it.
QString copyFormatsFile();

// The templates that can be expanded, at most max, in their order; none
// where the file cannot be read, and why in *why.
QStringList readCopyFormats(const QString &file, QString *why = nullptr, int max = 20);

} // namespace lsp
