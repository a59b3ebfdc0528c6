// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "unifieddiff.h"

#include "scan/lineindex.h"

namespace scan {

namespace {

constexpr int Context = 3;

// The lines of a text, each with its end.
std::vector<QStringView> linesOf(QStringView text)
{
    std::vector<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        end = end < 0 ? text.size() : end + 1;
        lines.push_back(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

void appendLine(QByteArray &out, char mark, QStringView line)
{
    out += mark;
    out += line.toUtf8();
    if (!line.endsWith(u'\n'))
        out += "\n\\ No newline at end of file\n";
}

QByteArray range(int first, int count)
{
    // diff -u: a hunk of no lines starts at the line before it.
    if (count == 0)
        return QByteArray::number(first) + ",0";
    if (count == 1)
        return QByteArray::number(first + 1);
    return QByteArray::number(first + 1) + ',' + QByteArray::number(count);
}

// A name as patch reads it back: C-quoted, as git writes it, where a
// control character, a quote or a backslash would end the line or be
// misread (a newline in a name could otherwise start a header of its
// own); followed by a tab, as diff -u writes it, where it holds a space.
QByteArray headerName(const QByteArray &prefix, const QByteArray &path)
{
    const QByteArray name = prefix + path;
    bool quote = false;
    for (const char c : name)
        quote = quote || static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"' || c == '\\';
    if (!quote)
        return name.contains(' ') ? name + '\t' : name;
    QByteArray out = "\"";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x7f) {
                out += '\\';
                out += char('0' + (u >> 6));
                out += char('0' + ((u >> 3) & 7));
                out += char('0' + (u & 7));
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

} // namespace

QString replaced(const QString &text, const std::vector<Replacement> &replacements)
{
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    for (const Replacement &r : replacements) {
        out += QStringView(text).mid(at, r.begin - at);
        out += r.text;
        at = r.end;
    }
    out += QStringView(text).mid(at);
    return out;
}

QByteArray unifiedDiff(const QByteArray &path, const QString &oldText,
                       const std::vector<Replacement> &replacements)
{
    if (replacements.empty())
        return {};
    const LineIndex index(oldText);
    const std::vector<QStringView> oldLines = linesOf(oldText);
    const int lineCount = static_cast<int>(oldLines.size());
    // Groups of replacements whose lines, with their context, touch.
    struct Group
    {
        int first, last;
        std::vector<Replacement> replacements;
    };
    std::vector<Group> groups;
    for (const Replacement &r : replacements) {
        const int first = index.line(r.begin);
        const int last = index.line(std::max(r.begin, r.end - 1));
        if (!groups.empty() && first <= groups.back().last + 2 * Context + 1) {
            groups.back().last = std::max(groups.back().last, last);
            groups.back().replacements.push_back(r);
        } else {
            groups.push_back({first, last, {r}});
        }
    }
    QByteArray out = "--- " + headerName("a/", path) + "\n+++ " + headerName("b/", path) + '\n';
    int shift = 0; // new lines minus old ones before the hunk
    for (const Group &g : groups) {
        const int from = std::max(0, g.first - Context);
        const int to = std::min(lineCount - 1, g.last + Context);
        const qsizetype regionStart = index.lineStart(g.first);
        const qsizetype regionEnd =
            g.last + 1 < lineCount ? index.lineStart(g.last + 1) : oldText.size();
        std::vector<Replacement> local = g.replacements;
        for (Replacement &r : local) {
            r.begin -= regionStart;
            r.end -= regionStart;
        }
        const QString oldRegion = oldText.mid(regionStart, regionEnd - regionStart);
        const QString newRegion = replaced(oldRegion, local);
        const std::vector<QStringView> newLines = linesOf(newRegion);
        const int oldCount = to - from + 1;
        const int newCount = oldCount - (g.last - g.first + 1) + static_cast<int>(newLines.size());
        out += "@@ -" + range(from, oldCount) + " +" + range(from + shift, newCount) + " @@\n";
        for (int l = from; l < g.first; ++l)
            appendLine(out, ' ', oldLines[static_cast<std::size_t>(l)]);
        for (int l = g.first; l <= g.last; ++l)
            appendLine(out, '-', oldLines[static_cast<std::size_t>(l)]);
        for (QStringView line : newLines)
            appendLine(out, '+', line);
        for (int l = g.last + 1; l <= to; ++l)
            appendLine(out, ' ', oldLines[static_cast<std::size_t>(l)]);
        shift += newCount - oldCount;
    }
    return out;
}

} // namespace scan
