// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "lexer.h"

#include "scan/lineindex.h"

#include <algorithm>

namespace scan::detail {

// Supplies the steps for reading colour literals out of source text: decoding hex digits and
// numeric arguments, finding brackets and neighbouring characters, and applying ignore comments.
// For a call, matchingParen finds its end, splitArguments cuts what lies between, and the argument
// readers turn the pieces into numbers. Input that does not fit gives false, -1 or nullopt rather
// than a guessed value. markIgnored works on finished lists of comments and literals.
bool readHexColor(QStringView digits, bool argb, Literal *literal)
{
    const auto digit = [&](qsizetype i) { return hexDigit(digits[i]); };
    const auto pair = [&](qsizetype i) { return digit(i) * 16 + digit(i + 1); };
    switch (digits.size()) {
    // One digit stands for a doubled pair, and times 17 does that: c is 12, and 12 * 17 = 204 =
    // 0xcc.
    case 3:
        literal->color = {digit(0) * 17, digit(1) * 17, digit(2) * 17};
        return true;
    case 4:
        if (argb) {
            literal->alpha = digit(0) / 15.0;
            literal->color = {digit(1) * 17, digit(2) * 17, digit(3) * 17};
        } else {
            literal->color = {digit(0) * 17, digit(1) * 17, digit(2) * 17};
            literal->alpha = digit(3) / 15.0;
        }
        return true;
    // Three and six digits leave alpha untouched, so it stays unset in a fresh literal.
    case 6:
        literal->color = {pair(0), pair(2), pair(4)};
        return true;
    case 8:
        // The order matters: 80ff0000 is red at 128 / 255, about 0.5, as argb, but otherwise the
        // colour 80ff00 with alpha 0.
        if (argb) {
            literal->alpha = pair(0) / 255.0;
            literal->color = {pair(2), pair(4), pair(6)};
        } else {
            literal->color = {pair(0), pair(2), pair(4)};
            literal->alpha = pair(6) / 255.0;
        }
        return true;
    default:
        return false;
    }
}

// open must be the index of the opening bracket itself, which counts towards limit. In
// rgb(var(--a), 1) with open at 3, depth reaches 2 at the inner bracket and the result is 15.
qsizetype matchingParen(QStringView text, qsizetype open, qsizetype limit)
{
    int depth = 0;
    const qsizetype end = std::min(text.size(), open + limit);
    for (qsizetype i = open; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            if (--depth == 0)
                return i;
        } else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            // A backslash skips the character after it, which can carry j past end; hence the
            // bounds test before text[j] is read again.
            while (j < end && text[j] != c && text[j] != u'\n')
                j += text[j] == u'\\' ? 2 : 1;
            if (j >= end || text[j] != c)
                return -1;
            i = j;
        } else if (c == u';' || c == u'{' || c == u'}') {
            // A statement or block boundary ends the search, so an unclosed bracket does not pair
            // with one in later code.
            return -1;
        }
    }
    return -1;
}

// The views point into inside and must not outlive its text. Commas in brackets or quotes do not
// split: 1, f(2, 3), 4 gives three arguments.
std::vector<QStringView> splitArguments(QStringView inside)
{
    std::vector<QStringView> arguments;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (c == u'(' || c == u'[')
            ++depth;
        else if (c == u')' || c == u']')
            --depth;
        else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < inside.size() && inside[j] != c)
                j += inside[j] == u'\\' ? 2 : 1;
            i = j;
        } else if (c == u',' && depth == 0) {
            arguments.push_back(inside.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // Runs even without a comma, so empty input gives one empty argument, not an empty list.
    arguments.push_back(inside.mid(start).trimmed());
    return arguments;
}

std::optional<long long> integerArgument(QStringView text)
{
    text = text.trimmed();
    while (!text.isEmpty() && (text.back() == u'u' || text.back() == u'U' || text.back() == u'l' ||
                               text.back() == u'L'))
        text.chop(1);
    if (text.isEmpty() || text.size() > 20)
        return std::nullopt;
    int base = 10;
    if (text.startsWith(u"0x") || text.startsWith(u"0X")) {
        text = text.mid(2);
        base = 16;
    } else if (text.startsWith(u'$')) {
        text = text.mid(1);
        base = 16;
    }
    bool ok = false;
    const long long value = text.toLongLong(&ok, base);
    // toLongLong accepts a sign, so it is refused here, after the prefix is gone: $FF is 255, but
    // -5 and $-5 are refused.
    if (!ok || text.startsWith(u'+') || text.startsWith(u'-'))
        return std::nullopt;
    return value;
}

std::optional<double> fractionArgument(QStringView text)
{
    const auto number = [](QStringView t) -> std::optional<double> {
        t = t.trimmed();
        if (t.endsWith(u'f') || t.endsWith(u'F'))
            t.chop(1);
        bool ok = false;
        const double value = t.toDouble(&ok);
        if (!ok || t.isEmpty() || !(t.front().isDigit() || t.front() == u'.'))
            return std::nullopt;
        return value;
    };
    // Splits at the first slash only: 128/255 gives about 0.5, while 1/2/3 fails because 2/3 is
    // not a number.
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return number(text);
    const auto numerator = number(text.left(slash));
    const auto denominator = number(text.mid(slash + 1));
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return *numerator / *denominator;
}

// The search starts before i, whereas nextNonBlank includes i. When nothing is found, at becomes
// -1 here and the text's size there.
QChar previousNonBlank(QStringView text, qsizetype i, qsizetype *at)
{
    while (--i >= 0)
        if (!text[i].isSpace()) {
            if (at)
                *at = i;
            return text[i];
        }
    if (at)
        *at = -1;
    return QChar();
}

QChar nextNonBlank(QStringView text, qsizetype i, qsizetype *at)
{
    for (; i < text.size(); ++i)
        if (!text[i].isSpace()) {
            if (at)
                *at = i;
            return text[i];
        }
    if (at)
        *at = text.size();
    return QChar();
}

QStringView identifierBefore(QStringView text, qsizetype end)
{
    qsizetype begin = end;
    while (begin > 0 && isIdentifierChar(text[begin - 1]))
        --begin;
    return text.mid(begin, end - begin);
}

// Compares the whole identifier, so mycolor does not count as color.
bool wordBefore(QStringView text, qsizetype end, QLatin1StringView word, Qt::CaseSensitivity cs)
{
    return identifierBefore(text, end).compare(word, cs) == 0;
}

Literal makeLiteral(QStringView text, qsizetype begin, qsizetype end)
{
    Literal literal;
    literal.begin = begin;
    literal.end = end;
    literal.text = text.mid(begin, end - begin).toString();
    return literal;
}

void markIgnored(QStringView text, const std::vector<Span> &comments,
                 std::vector<Literal> &literals)
{
    std::vector<Span> marks;
    for (const Span &c : comments)
        if (text.mid(c.begin, c.end - c.begin).contains(u"colorpalette-ignore"))
            marks.push_back(c);
    if (marks.empty() || literals.empty())
        return;
    const LineIndex lines(text);
    std::vector<int> ignoredLines;
    for (const Span &c : marks) {
        const QStringView body = text.mid(c.begin, c.end - c.begin);
        // A file mark too far down falls through and acts as a line mark, since its text contains
        // the shorter one.
        if (body.contains(u"colorpalette-ignore-file") && lines.line(c.begin) < IgnoreFileLines) {
            for (Literal &l : literals)
                l.ignored = true;
            return;
        }
        // A comment over several lines silences the line it ends on, where
        // the code after it stands.
        ignoredLines.push_back(lines.line(c.begin));
        ignoredLines.push_back(lines.line(c.end));
    }
    // As many marks as literals must not cost their product.
    std::sort(ignoredLines.begin(), ignoredLines.end());
    // Only the line a literal begins on counts.
    for (Literal &l : literals)
        if (std::binary_search(ignoredLines.begin(), ignoredLines.end(), lines.line(l.begin)))
            l.ignored = true;
}

} // namespace scan::detail
