// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A unified diff of one file's replacements, as diff -u writes it and
// patch -p1 applies it: three lines of context, hunks that touch merged.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace scan {

struct Replacement
{
    qsizetype begin = 0, end = 0; // UTF-16 offsets of the old text
    QString text;
};

// The text with the replacements (in order, not overlapping) made.
QString replaced(const QString &text, const std::vector<Replacement> &replacements);

// "--- a/path", "+++ b/path" and the hunks; empty where nothing changes.
QByteArray unifiedDiff(const QByteArray &path, const QString &oldText,
                       const std::vector<Replacement> &replacements);

} // namespace scan
