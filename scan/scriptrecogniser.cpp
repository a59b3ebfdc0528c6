// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Python, JavaScript, TypeScript, Swift and Kotlin: a string that is a
// colour and nothing else ("#rrggbb", as CSS reads it, or as Android's
// Color.parseColor reads it in Kotlin: #RRGGBB and #AARRGGBB only),
// Color(0xAARRGGBB) as Jetpack Compose and Flutter read it (the alpha in
// the high byte, so 0x00ff00 is transparent), and colours of fractions:
// UIColor(red:green:blue:alpha:), NSColor(...), SwiftUI's
// Color(red:green:blue:opacity:) and Compose's Color(red = ..., ...).

#include "recognisers.h"

namespace scan::detail {

namespace {

Syntax syntaxOf(Language language)
{
    Syntax s;
    if (language == Language::Python) {
        s.lineComments[0] = QLatin1StringView("#");
        s.quotes = QLatin1StringView("\"'");
        s.tripleQuotes = true;
        return s;
    }
    s.lineComments[0] = QLatin1StringView("//");
    s.blockOpen[0] = QLatin1StringView("/*");
    s.blockClose[0] = QLatin1StringView("*/");
    if (language == Language::JavaScript || language == Language::TypeScript) {
        s.quotes = QLatin1StringView("\"'`");
        s.multiLineQuotes = QLatin1StringView("`");
    } else {
        s.quotes = QLatin1StringView("\"");
        // Kotlin's raw strings and Swift's multi-line ones.
        s.tripleQuotes = true;
    }
    return s;
}

class ScriptReader
{
public:
    ScriptReader(Language language, QStringView text) : m_language(language), m_text(text) {}

    std::vector<Literal> read(std::vector<Span> &comments)
    {
        lex(
            m_text, syntaxOf(m_language), comments, [this](qsizetype i) { return step(i); },
            [this](qsizetype open, qsizetype close) { string(open, close); });
        return std::move(m_literals);
    }

private:
    void string(qsizetype open, qsizetype close)
    {
        const qsizetype begin = open + 1;
        const qsizetype end = close;
        if (end - begin < 4 || m_text[begin] != u'#')
            return;
        const QStringView digits = m_text.mid(begin + 1, end - begin - 1);
        if (hexRun(digits, 0, 8) != digits.size())
            return;
        const bool android = m_language == Language::Kotlin;
        if (android && digits.size() != 6 && digits.size() != 8)
            return;
        Literal literal = makeLiteral(m_text, begin, end);
        if (readHexColor(digits, android, &literal))
            m_literals.push_back(std::move(literal));
    }

    qsizetype step(qsizetype i)
    {
        const QChar c = m_text[i];
        if (!(c == u'C' || c == u'U' || c == u'N') || (i > 0 && isIdentifierChar(m_text[i - 1])))
            return i + 1;
        qsizetype end = i;
        while (end < m_text.size() && isIdentifierChar(m_text[end]))
            ++end;
        const QStringView name = m_text.mid(i, end - i);
        if (name != u"Color" && name != u"UIColor" && name != u"NSColor")
            return end;
        qsizetype open = end;
        if (nextNonBlank(m_text, end, &open) != u'(')
            return end;
        const qsizetype close = matchingParen(m_text, open, 512);
        if (close < 0)
            return end;
        const std::vector<QStringView> arguments =
            splitArguments(m_text.mid(open + 1, close - open - 1));
        Literal literal = makeLiteral(m_text, i, close + 1);
        if ((name == u"Color" && argb(arguments, &literal)) ||
            fractions(arguments, m_language == Language::Kotlin, &literal)) {
            m_literals.push_back(std::move(literal));
            return close + 1;
        }
        return end;
    }

    static bool argb(const std::vector<QStringView> &arguments, Literal *literal)
    {
        if (arguments.size() != 1 ||
            !(arguments[0].startsWith(u"0x") || arguments[0].startsWith(u"0X")))
            return false;
        // Kotlin and JavaScript group digits with underscores (0xFF_DC_14_3C).
        const std::optional<long long> value =
            integerArgument(arguments[0].toString().remove(u'_'));
        if (!value || *value < 0 || *value > 0xffffffffLL)
            return false;
        const auto v = static_cast<unsigned long long>(*value);
        literal->alpha = static_cast<double>((v >> 24) & 0xff) / 255.0;
        literal->color = {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                          static_cast<int>(v & 0xff)};
        return true;
    }

    // red:, green:, blue: and alpha: or opacity:, in Swift's order and
    // with its colons, or Kotlin's "=". Kotlin's integers (no point, no f)
    // are Compose's Color(red: Int, ...), from 0 to 255, where Swift's
    // would be the fractions 0 and 1.
    static bool fractions(const std::vector<QStringView> &arguments, bool kotlin, Literal *literal)
    {
        if (arguments.size() < 3 || arguments.size() > 4)
            return false;
        const char16_t *labels[] = {u"red", u"green", u"blue"};
        double values[4] = {0, 0, 0, 1};
        int integers = 0;
        for (std::size_t k = 0; k < arguments.size(); ++k) {
            const QStringView argument = arguments[k];
            qsizetype separator = argument.indexOf(u':');
            if (separator < 0)
                separator = argument.indexOf(u'=');
            if (separator < 0)
                return false;
            const QStringView label = argument.left(separator).trimmed();
            const bool expected = k < 3 ? label == QStringView(labels[k])
                                        : (label == u"alpha" || label == u"opacity");
            if (!expected)
                return false;
            if (const std::optional<long long> integer =
                    integerArgument(argument.mid(separator + 1));
                kotlin && integer) {
                if (*integer > 255)
                    return false;
                values[k] = static_cast<double>(*integer) / 255;
                ++integers;
                continue;
            }
            const std::optional<double> value = fractionArgument(argument.mid(separator + 1));
            if (!value || *value < 0 || *value > 1)
                return false;
            values[k] = *value;
        }
        // Compose has no Color of integers and fractions mixed.
        if (integers != 0 && integers != static_cast<int>(arguments.size()))
            return false;
        const auto byte = [](double f) { return static_cast<int>(f * 255 + 0.5); };
        literal->color = {byte(values[0]), byte(values[1]), byte(values[2])};
        if (arguments.size() == 4)
            literal->alpha = values[3];
        return true;
    }

    Language m_language;
    QStringView m_text;
    std::vector<Literal> m_literals;
};

} // namespace

std::vector<Literal> recogniseScript(Language language, QStringView text,
                                     std::vector<Span> &comments)
{
    return ScriptReader(language, text).read(comments);
}

} // namespace scan::detail
