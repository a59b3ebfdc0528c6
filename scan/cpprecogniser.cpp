// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Qt's colours in C and C++: QColor(r, g, b[, a]), QColor("#...") where
// eight digits are #AARRGGBB as QColor reads a name, QColor(0xRRGGBB) and
// QColor::fromRgb(...) whose QRgb's alpha Qt ignores, QColor::fromRgba()
// whose alpha it keeps, qRgb() and qRgba(). A bare number is a colour only
// as such an argument. Each literal is the whole call, the part a fix
// replaces.

#include "catalog/webnames.h"
#include "recognisers.h"

namespace scan::detail {

namespace {

// The text inside QStringLiteral("..."), QLatin1String("..."), u"..."_s
// and the like; nullopt for anything but one string literal.
std::optional<QStringView> stringContents(QStringView argument)
{
    argument = argument.trimmed();
    // Wrappers come off from the outside in: QString(QStringLiteral("#fff")) becomes
    // QStringLiteral("#fff"), then "#fff". A call with any other name means the argument is not a
    // plain literal.
    for (;;) {
        const qsizetype open = argument.indexOf(u'(');
        if (open <= 0 || !argument.endsWith(u')'))
            break;
        const QStringView wrapper = argument.left(open).trimmed();
        if (!(wrapper == u"QStringLiteral" || wrapper == u"QLatin1String" ||
              wrapper == u"QLatin1StringView" || wrapper == u"QString" ||
              wrapper == u"QStringView" || wrapper == u"QAnyStringView" ||
              wrapper == u"QString::fromLatin1" || wrapper == u"QString::fromUtf8" ||
              wrapper == u"QLatin1Literal"))
            return std::nullopt;
        argument = argument.mid(open + 1, argument.size() - open - 2).trimmed();
    }
    for (const char16_t *suffix : {u"_L1", u"_s", u"_qs", u"_ls"})
        if (argument.endsWith(QStringView(suffix))) {
            argument.chop(QStringView(suffix).size());
            break;
        }
    for (const char16_t *prefix : {u"u8", u"u", u"U", u"L"})
        if (argument.startsWith(QStringView(prefix)) &&
            argument.mid(QStringView(prefix).size()).startsWith(u'"')) {
            argument = argument.mid(QStringView(prefix).size());
            break;
        }
    if (argument.size() < 2 || !argument.startsWith(u'"') || !argument.endsWith(u'"'))
        return std::nullopt;
    const QStringView inside = argument.mid(1, argument.size() - 2);
    // Adjacent literals such as "#ff" "0000" also start and end with a quote; they are refused
    // here, as are escapes, which are not decoded.
    if (inside.contains(u'"') || inside.contains(u'\\'))
        return std::nullopt;
    return inside;
}

// Reads one whole-number component from 0 to 255. On anything else *value keeps what the caller
// put there.
bool component(QStringView argument, int *value)
{
    const std::optional<long long> v = integerArgument(argument);
    if (!v || *v < 0 || *v > 255)
        return false;
    *value = static_cast<int>(*v);
    return true;
}

// The spelling decides how many arguments are allowed and whether a single number carries alpha.
enum class Call
{
    Constructor,
    FromRgb,
    FromRgba,
    QRgb,
    QRgba
};

// Fills literal from the split arguments and returns false where they make no colour; the caller
// then drops the literal. One argument is a name or a packed number, three or four are components.
bool readCall(Call call, const std::vector<QStringView> &arguments, bool names, Literal *literal)
{
    if (arguments.size() == 1) {
        if (call == Call::Constructor) {
            if (const std::optional<QStringView> name = stringContents(arguments[0])) {
                if (name->startsWith(u'#')) {
                    const QStringView digits = name->mid(1);
                    // These are the lengths QColor takes after the #. Four digits, CSS's short
                    // form with alpha, are not among them.
                    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8 &&
                        digits.size() != 9 && digits.size() != 12)
                        return false;
                    for (QChar c : digits)
                        if (hexDigit(c) < 0)
                            return false;
                    if (digits.size() == 9 || digits.size() == 12) {
                        // Qt's #RRRGGGBBB and #RRRRGGGGBBBB: 12 and 16 bits a
                        // component, read to the nearest 8-bit value.
                        const qsizetype width = digits.size() / 3;
                        // The highest value a component can hold: 4095 for three digits, 65535 for
                        // four.
                        const double top = (1 << (4 * width)) - 1;
                        const auto byte = [&](int k) {
                            const auto v =
                                static_cast<double>(hexValue(digits.mid(k * width, width)));
                            // Adding a half before the cut to int rounds to the nearest: 800 is
                            // 2048, and 2048 * 255 / 4095 + 0.5 is 128.03, so 128.
                            return static_cast<int>(v * 255 / top + 0.5);
                        };
                        literal->color = {byte(0), byte(1), byte(2)};
                        return true;
                    }
                    return readHexColor(digits, true, literal);
                }
                // QColor reads the SVG names, which are CSS's; a name is a
                // literal only where names are asked for, as in CSS, so
                // that what a fix writes is not found again.
                if (!names)
                    return false;
                if (const auto color = catalog::CssColor(name->toLatin1().toStdString())) {
                    literal->color = *color;
                    return true;
                }
                return false;
            }
        }
        // Here the one argument is no string, so it has to be a packed number, which qRgb and
        // qRgba do not take.
        if (call != Call::Constructor && call != Call::FromRgb && call != Call::FromRgba)
            return false;
        const std::optional<long long> rgb = integerArgument(arguments[0]);
        if (!rgb || *rgb < 0 || *rgb > 0xffffffffLL)
            return false;
        const auto value = static_cast<unsigned long long>(*rgb);
        // Red, green and blue sit in the low 24 bits, so 0x80FF8000 gives 255, 128, 0, and for
        // fromRgba an alpha of 128 / 255, about 0.5.
        literal->color = {static_cast<int>((value >> 16) & 0xff),
                          static_cast<int>((value >> 8) & 0xff), static_cast<int>(value & 0xff)};
        if (call == Call::FromRgba)
            literal->alpha = static_cast<double>((value >> 24) & 0xff) / 255.0;
        return true;
    }
    // Only QColor and fromRgb take either three or four components; qRgb needs three and qRgba
    // four. The upper limit of four also keeps the loop below inside c.
    if (call == Call::FromRgba || arguments.size() < 3 || arguments.size() > 4 ||
        (call == Call::QRgb && arguments.size() != 3) ||
        (call == Call::QRgba && arguments.size() != 4))
        return false;
    int c[4] = {0, 0, 0, 255};
    for (std::size_t k = 0; k < arguments.size(); ++k)
        if (!component(arguments[k], &c[k]))
            return false;
    literal->color = {c[0], c[1], c[2]};
    if (arguments.size() == 4)
        literal->alpha = c[3] / 255.0;
    return true;
}

// Finds the calls by walking the text once. step looks at one position and returns where to go on,
// past whatever it has dealt with.
class CppReader
{
public:
    CppReader(QStringView text, bool names) : m_text(text), m_names(names) {}

    std::vector<Literal> read(std::vector<Span> &comments)
    {
        Syntax syntax;
        syntax.lineComments[0] = QLatin1StringView("//");
        syntax.blockOpen[0] = QLatin1StringView("/*");
        syntax.blockClose[0] = QLatin1StringView("*/");
        syntax.quotes = QLatin1StringView("\"'");
        lex(m_text, syntax, comments, [this](qsizetype i) { return step(i); });
        return std::move(m_literals);
    }

private:
    qsizetype step(qsizetype i)
    {
        const QChar c = m_text[i];
        // A letter inside a longer identifier, as the Q of myQColor, starts no name.
        if (!(c == u'Q' || c == u'q') || (i > 0 && isIdentifierChar(m_text[i - 1])))
            return i + 1;
        // The whole identifier is taken before it is compared, so QColorDialog is not mistaken for
        // QColor.
        qsizetype end = i;
        while (end < m_text.size() && isIdentifierChar(m_text[end]))
            ++end;
        const QStringView name = m_text.mid(i, end - i);
        Call call;
        qsizetype after = end;
        if (name == u"QColor") {
            call = Call::Constructor;
            qsizetype at = end;
            // Blanks may stand around the ::, so QColor :: fromRgb(1, 2, 3) is read too.
            nextNonBlank(m_text, end, &at);
            if (m_text.mid(at, 2) == u"::") {
                qsizetype nameAt = at + 2;
                nextNonBlank(m_text, at + 2, &nameAt);
                qsizetype nameEnd = nameAt;
                while (nameEnd < m_text.size() && isIdentifierChar(m_text[nameEnd]))
                    ++nameEnd;
                const QStringView member = m_text.mid(nameAt, nameEnd - nameAt);
                if (member == u"fromRgb")
                    call = Call::FromRgb;
                else if (member == u"fromRgba")
                    call = Call::FromRgba;
                else
                    return nameEnd;
                after = nameEnd;
            }
        } else if (name == u"qRgb") {
            call = Call::QRgb;
        } else if (name == u"qRgba") {
            call = Call::QRgba;
        } else {
            return end;
        }
        qsizetype open = after;
        const QChar bracket = nextNonBlank(m_text, after, &open);
        // A bare type name, as in const QColor &c, ends here, and the scan goes on behind the
        // name.
        if (bracket != u'(' && bracket != u'{')
            return after;
        qsizetype close = -1;
        if (bracket == u'(') {
            close = matchingParen(m_text, open, 512);
        } else {
            // Looked for near the brace only: a file of unclosed braces
            // must not be read to its end once for each.
            const QStringView near = m_text.mid(open, 513);
            const qsizetype at = near.indexOf(u'}');
            // A semicolon before the closing brace means a body of statements and not an argument
            // list. The index found counts from the open brace, so open is added.
            close = at < 0 || near.left(at).contains(u';') ? -1 : open + at;
        }
        // With no end found only the name is passed, so calls further on are still seen.
        if (close < 0)
            return after;
        Literal literal = makeLiteral(m_text, i, close + 1);
        if (readCall(call, splitArguments(m_text.mid(open + 1, close - open - 1)), m_names,
                     &literal))
            m_literals.push_back(std::move(literal));
        // The scan goes on behind the call whether or not it gave a colour, so a call nested in
        // its arguments is not looked at separately.
        return close + 1;
    }

    QStringView m_text;
    bool m_names;
    std::vector<Literal> m_literals;
};

} // namespace

std::vector<Literal> recogniseCpp(QStringView text, const RecogniseOptions &options,
                                  std::vector<Span> &comments)
{
    return CppReader(text, options.cssNames).read(comments);
}

} // namespace scan::detail
