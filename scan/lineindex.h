// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Offsets into a text as lines and columns, for every printer and the
// language server: columns counted in UTF-16 units (SARIF's
// utf16CodeUnits, LSP's default), code points or UTF-8 bytes. The text
// must outlive the index. A line ends
// at \n; a \r before it belongs to the line.
#pragma once

#include <QStringView>

#include <vector>

namespace scan {

class LineIndex
{
public:
    explicit LineIndex(QStringView text);
    int line(qsizetype offset) const; // 0-based
    qsizetype lineStart(int line) const;
    int lineCount() const { return static_cast<int>(m_starts.size()); }
    enum class Unit
    {
        Utf16,
        CodePoint,
        Utf8
    };
    int column(qsizetype offset, Unit) const;             // 0-based
    qsizetype offsetOf(int line, int column, Unit) const; // clamps to the line's end

private:
    qsizetype lineEnd(int line) const;

    QStringView m_text;
    std::vector<qsizetype> m_starts;
};

} // namespace scan
