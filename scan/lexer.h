// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the recognisers share: one pass over a text that steps over its
// comments and strings as the language writes them, so that no recogniser
// reads a colour out of a comment or takes a quote in a comment for the
// start of a string; and the small readers of digits and arguments.
#pragma once

#include "scan/literal.h"

#include <QLatin1StringView>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace scan::detail {

struct Span
{
    qsizetype begin = 0, end = 0;
};

struct Syntax
{
    QLatin1StringView lineComments[2];
    QLatin1StringView blockOpen[2], blockClose[2];
    // The characters that open a string; a string ends at the same one.
    QLatin1StringView quotes;
    // Escapes with a backslash; without, a quote is doubled (Pascal).
    bool backslash = true;
    bool tripleQuotes = false; // Python's """ and '''
    // A string may run over lines (JavaScript's `...`); others end at the
    // line's end where their quote is missing, so one stray quote does
    // not hide the rest of the file.
    QLatin1StringView multiLineQuotes;
};

inline bool isIdentifierChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
           u == u'_';
}

inline int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The run of hexadecimal digits from i on, at most max+1 of them counted.
inline int hexRun(QStringView text, qsizetype i, int max = 16)
{
    int n = 0;
    while (i + n < text.size() && n <= max && hexDigit(text[i + n]) >= 0)
        ++n;
    return n;
}

inline unsigned long long hexValue(QStringView digits)
{
    unsigned long long value = 0;
    for (QChar c : digits)
        value = value * 16 + static_cast<unsigned>(hexDigit(c));
    return value;
}

// #rgb, #rgba, #rrggbb, #rrggbbaa as CSS reads them, or with argb the
// alpha first as Qt's and Android's #argb and #aarrggbb; digits without
// the #. False for another count.
bool readHexColor(QStringView digits, bool argb, Literal *literal);

// The close parenthesis that matches the open one at open, strings and
// nested parentheses stepped over, within limit characters; -1 for none.
qsizetype matchingParen(QStringView text, qsizetype open, qsizetype limit = 512);
// The arguments between the parentheses, split at the commas of their own
// level and trimmed.
std::vector<QStringView> splitArguments(QStringView inside);
// An integer as C or Pascal writes it (decimal, 0x or $ hex, a u or l
// suffix); nullopt for anything else.
std::optional<long long> integerArgument(QStringView text);
// A number, or a quotient of two (220/255, 220.0 / 255.0), a suffix f
// allowed.
std::optional<double> fractionArgument(QStringView text);

// The previous character that is not blank before i; a null QChar at the
// start.
QChar previousNonBlank(QStringView text, qsizetype i, qsizetype *at = nullptr);
QChar nextNonBlank(QStringView text, qsizetype i, qsizetype *at = nullptr);
// Whether the identifier ending just before end (case ignored) is word.
bool wordBefore(QStringView text, qsizetype end, QLatin1StringView word,
                Qt::CaseSensitivity = Qt::CaseSensitive);
// The identifier that ends just before end; empty for none.
QStringView identifierBefore(QStringView text, qsizetype end);

Literal makeLiteral(QStringView text, qsizetype begin, qsizetype end);

// Whether marker stands in text at i.
inline bool startsAt(QStringView text, qsizetype i, QLatin1StringView marker)
{
    if (marker.isEmpty() || i + marker.size() > text.size())
        return false;
    for (qsizetype k = 0; k < marker.size(); ++k)
        if (text[i + k].unicode() != static_cast<unsigned char>(marker[k].toLatin1()))
            return false;
    return true;
}

// One pass: code(i) is called at each position outside comments and
// strings and returns where to go on (after i); string(open, close) for
// each string, the quotes included. Comments are collected.
template <typename Code, typename String>
void lex(QStringView text, const Syntax &syntax, std::vector<Span> &comments, Code &&code,
         String &&string)
{
    // Which characters may open a comment or a string: every other one
    // goes straight to the recogniser.
    bool opens[128] = {};
    bool quote[128] = {};
    for (const QLatin1StringView marker : syntax.lineComments)
        if (!marker.isEmpty())
            opens[static_cast<unsigned char>(marker[0].toLatin1()) & 127] = true;
    for (const QLatin1StringView marker : syntax.blockOpen)
        if (!marker.isEmpty())
            opens[static_cast<unsigned char>(marker[0].toLatin1()) & 127] = true;
    for (const char q : syntax.quotes)
        opens[static_cast<unsigned char>(q) & 127] = quote[static_cast<unsigned char>(q) & 127] =
            true;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        bool handled = false;
        if (u < 128 && opens[u]) {
            for (const QLatin1StringView marker : syntax.lineComments)
                if (startsAt(text, i, marker)) {
                    qsizetype end = text.indexOf(u'\n', i);
                    end = end < 0 ? n : end;
                    comments.push_back({i, end});
                    i = end;
                    handled = true;
                    break;
                }
            for (int b = 0; !handled && b < 2; ++b)
                if (startsAt(text, i, syntax.blockOpen[b])) {
                    qsizetype end =
                        text.indexOf(syntax.blockClose[b], i + syntax.blockOpen[b].size());
                    end = end < 0 ? n : end + syntax.blockClose[b].size();
                    comments.push_back({i, end});
                    i = end;
                    handled = true;
                }
            if (!handled && quote[u]) {
                const bool triple =
                    syntax.tripleQuotes && i + 2 < n && text[i + 1] == c && text[i + 2] == c;
                const bool multiLine =
                    triple || syntax.multiLineQuotes.contains(QLatin1Char(static_cast<char>(u)));
                qsizetype j = i + (triple ? 3 : 1);
                qsizetype close = -1;
                while (j < n) {
                    const QChar d = text[j];
                    if (d == u'\\' && syntax.backslash) {
                        j += 2;
                        continue;
                    }
                    if (d == u'\n' && !multiLine)
                        break;
                    if (d == c) {
                        if (triple) {
                            if (j + 2 < n && text[j + 1] == c && text[j + 2] == c) {
                                close = j + 2;
                                break;
                            }
                        } else if (!syntax.backslash && j + 1 < n && text[j + 1] == c) {
                            j += 2;
                            continue;
                        } else {
                            close = j;
                            break;
                        }
                    }
                    ++j;
                }
                if (close >= 0) {
                    string(i, close);
                    i = close + 1;
                } else {
                    i = std::min(j, n);
                }
                handled = true;
            }
        }
        if (!handled)
            i = code(i);
    }
}

// The pass for a recogniser that reads nothing inside strings.
template <typename Code>
void lex(QStringView text, const Syntax &syntax, std::vector<Span> &comments, Code &&code)
{
    lex(text, syntax, comments, std::forward<Code>(code), [](qsizetype, qsizetype) {});
}

// Marks the literals that a colorpalette-ignore comment on their line, or
// a colorpalette-ignore-file comment in the first lines, silences.
void markIgnored(QStringView text, const std::vector<Span> &comments,
                 std::vector<Literal> &literals);

} // namespace scan::detail
