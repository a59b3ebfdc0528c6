// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Offsets into a text as lines and columns, for every printer and the
// language server: columns counted in UTF-16 units (SARIF's
// utf16CodeUnits, LSP's default), code points or UTF-8 bytes. The text
// must outlive the index. For the printers a line ends at \n and a \r
// before it belongs to the line; an editor's lines also end at a lone \r,
// and a column past a line's end stops before its \r\n.
#pragma once

#include <QStringView>

#include <vector>

namespace scan {

class LineIndex
{
public:
    enum class Endings
    {
        Newline,     // \n only
        EditorLines, // \n, \r\n and a lone \r
    };
    explicit LineIndex(QStringView text, Endings endings = Endings::Newline);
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
    Endings m_endings;
    std::vector<qsizetype> m_starts;
    // The last column counted, where the next one on the same line goes on
    // from: a long line's literals, asked in the text's order, are counted
    // in one pass rather than each from the line's start. One index is one
    // thread's.
    struct Counted
    {
        qsizetype start = -1, offset = 0;
        int column = 0;
        Unit unit = Unit::Utf16;
    };
    mutable Counted m_last;
};

} // namespace scan
