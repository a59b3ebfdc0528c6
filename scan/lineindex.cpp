// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "lineindex.h"

#include <algorithm>

namespace scan {

LineIndex::LineIndex(QStringView text, Endings endings) : m_text(text), m_endings(endings)
{
    m_starts.push_back(0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool loneReturn = endings == Endings::EditorLines && text[i] == u'\r' &&
                                (i + 1 == text.size() || text[i + 1] != u'\n');
        if (text[i] == u'\n' || loneReturn)
            m_starts.push_back(i + 1);
    }
}

int LineIndex::line(qsizetype offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return static_cast<int>(after - m_starts.begin()) - 1;
}

qsizetype LineIndex::lineStart(int line) const
{
    if (line < 0)
        return 0;
    if (line >= lineCount())
        return m_text.size();
    return m_starts[static_cast<std::size_t>(line)];
}

qsizetype LineIndex::lineEnd(int line) const
{
    if (line + 1 >= lineCount())
        return m_text.size();
    const qsizetype next = m_starts[static_cast<std::size_t>(line + 1)];
    // An edit past the end goes before the whole \r\n, as the editor has it.
    if (m_endings == Endings::EditorLines && next - 2 >= m_starts[static_cast<std::size_t>(line)] &&
        m_text[next - 2] == u'\r' && m_text[next - 1] == u'\n')
        return next - 2;
    return next - 1;
}

namespace {

// The units one character takes from position i on: its UTF-16 units
// (two for a valid pair), and what it counts for in the unit asked.
int unitsAt(QStringView text, qsizetype i, qsizetype end, int *counted, LineIndex::Unit unit)
{
    const char16_t c = text[i].unicode();
    const bool pair =
        QChar::isHighSurrogate(c) && i + 1 < end && QChar::isLowSurrogate(text[i + 1].unicode());
    switch (unit) {
    case LineIndex::Unit::Utf16:
        *counted = pair ? 2 : 1;
        break;
    case LineIndex::Unit::CodePoint:
        *counted = 1;
        break;
    case LineIndex::Unit::Utf8:
        // A lone surrogate is written as U+FFFD, three bytes.
        *counted = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        break;
    }
    return pair ? 2 : 1;
}

} // namespace

int LineIndex::column(qsizetype offset, Unit unit) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    const qsizetype start = lineStart(line(offset));
    if (unit == Unit::Utf16)
        return static_cast<int>(offset - start);
    qsizetype from = start;
    int column = 0;
    if (m_last.start == start && m_last.unit == unit && m_last.offset <= offset) {
        from = m_last.offset;
        column = m_last.column;
    }
    for (qsizetype i = from; i < offset;) {
        int counted = 0;
        i += unitsAt(m_text, i, offset, &counted, unit);
        column += counted;
    }
    // An offset inside a surrogate pair counts its first half alone, as
    // no offset further on does.
    const bool splitsPair = offset > start && offset < m_text.size() &&
                            m_text[offset - 1].isHighSurrogate() && m_text[offset].isLowSurrogate();
    if (!splitsPair)
        m_last = {start, offset, column, unit};
    return column;
}

qsizetype LineIndex::offsetOf(int line, int column, Unit unit) const
{
    if (line >= lineCount())
        return m_text.size();
    const qsizetype start = lineStart(line);
    const qsizetype end = lineEnd(line);
    if (unit == Unit::Utf16)
        return std::min(start + std::max(column, 0), end);
    int counted = 0;
    qsizetype i = start;
    while (i < end) {
        int units = 0;
        const int step = unitsAt(m_text, i, end, &units, unit);
        if (counted + units > column)
            break;
        counted += units;
        i += step;
    }
    return i;
}

} // namespace scan
