// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A TColor is $00BBGGRR: red in the low byte. A high byte other than 0
// (clSysColor's $FF, a palette index's $01 or $02) is no RGB value. A
// number is read as a colour only where one is meant: assigned to
// something called ...Color, given to TColor(), or a constant of a const
// section (a definition). Forms write a colour in decimal as well,
// negative for a system colour.

#include "recognisers.h"

namespace scan::detail {

namespace {

// The words that open a const section, and those that end one.
enum class Section
{
    None,
    Const,
    Other
};
// Compares without regard to case. None means an ordinary identifier, and word() then leaves the
// section state as it was; Const and Other both set it.
Section sectionWord(QStringView word)
{
    static constexpr QLatin1StringView Ends[] = {QLatin1StringView("var"),
                                                 QLatin1StringView("type"),
                                                 QLatin1StringView("begin"),
                                                 QLatin1StringView("procedure"),
                                                 QLatin1StringView("function"),
                                                 QLatin1StringView("implementation"),
                                                 QLatin1StringView("interface"),
                                                 QLatin1StringView("constructor"),
                                                 QLatin1StringView("destructor"),
                                                 QLatin1StringView("label"),
                                                 QLatin1StringView("resourcestring"),
                                                 QLatin1StringView("threadvar"),
                                                 QLatin1StringView("uses")};
    // Cheap filter before the comparisons: the shortest word looked for is var (3), the longest
    // are implementation and resourcestring (14). A longer word added to Ends needs the upper
    // bound raised, or it would never match.
    if (word.size() < 3 || word.size() > 14)
        return Section::None;
    if (word.compare(QLatin1StringView("const"), Qt::CaseInsensitive) == 0)
        return Section::Const;
    for (const QLatin1StringView end : Ends)
        if (end.size() == word.size() && word.compare(end, Qt::CaseInsensitive) == 0)
            return Section::Other;
    return Section::None;
}

// Red comes from the low byte, so $00FF8000 gives red 0, green 128, blue 255. With a high byte
// other than 0 the three low bytes are still stored in color, and systemColor tells the reader not
// to take them as RGB.
void setTColor(Literal *literal, unsigned long long value)
{
    // A negative number arrives sign-extended to 64 bits; the low 32 bits are the TColor. Without
    // the mask, the shift below would take in the extended sign bits too.
    value &= 0xffffffffULL;
    literal->systemColor = (value >> 24) != 0;
    literal->color = {static_cast<int>(value & 0xff), static_cast<int>((value >> 8) & 0xff),
                      static_cast<int>((value >> 16) & 0xff)};
}

class PascalReader
{
public:
    PascalReader(Language language, QStringView text)
        : m_form(language == Language::PascalForm), m_text(text)
    {
    }

    // Moves the literals out at the end, so a reader serves one call.
    std::vector<Literal> read(std::vector<Span> &comments)
    {
        Syntax syntax;
        syntax.quotes = QLatin1StringView("'");
        // A doubled quote stays inside its string: 'it''s' is stepped over as one.
        syntax.backslash = false;
        // A form gets no comment markers: a brace there is ordinary text, and comments stays
        // empty.
        if (!m_form) {
            syntax.lineComments[0] = QLatin1StringView("//");
            syntax.blockOpen[0] = QLatin1StringView("{");
            syntax.blockClose[0] = QLatin1StringView("}");
            syntax.blockOpen[1] = QLatin1StringView("(*");
            syntax.blockClose[1] = QLatin1StringView("*)");
        }
        // This overload of lex() drops strings, so a '$00FF0000' in quotes is never read as a
        // number.
        lex(m_text, syntax, comments, [this](qsizetype i) { return step(i); });
        return std::move(m_literals);
    }

private:
    // Picks a reader by the character at i; the position returned is where lex() goes on, so a
    // reader that takes a literal returns the place after it.
    qsizetype step(qsizetype i)
    {
        const QChar c = m_text[i];
        if (c == u'$')
            return number(i, i + 1, 16);
        // A digit after an identifier character belongs to a name such as Panel2. In a unit a
        // decimal number is passed over whole, as only $ numbers and RGB() are read there.
        if (c.isDigit() && (i == 0 || !isIdentifierChar(m_text[i - 1])))
            return m_form ? number(i, i, 10) : skipNumber(i);
        // The literal begins at the minus sign, so its text and its span include it.
        if (c == u'-' && m_form && i + 1 < m_text.size() && m_text[i + 1].isDigit())
            return number(i, i + 1, 10);
        // Only the start of an identifier counts: after $12 in $12RGB, the R follows a digit and
        // is not taken for a call of RGB.
        if ((c.isLetter() || c == u'_') && (i == 0 || !isIdentifierChar(m_text[i - 1])))
            return word(i);
        return i + 1;
    }

    qsizetype skipNumber(qsizetype i)
    {
        while (i < m_text.size() && isIdentifierChar(m_text[i]))
            ++i;
        return i;
    }

    // What the number at begin is assigned to or given to: a colour, a
    // definition of one, or nothing.
    enum class Context
    {
        None,
        Color,
        Definition
    };
    // Judges by what stands directly before the number, blanks aside: an open parenthesis after
    // TColor, or an equals sign after a fitting name. In Color := $00FF0000 the name found is
    // Color; in clSky: TColor = $00FF0000 it is the type, TColor.
    Context contextBefore(qsizetype begin) const
    {
        qsizetype at = -1;
        const QChar before = previousNonBlank(m_text, begin, &at);
        if (before == u'(') {
            qsizetype nameEnd = -1;
            previousNonBlank(m_text, at, &nameEnd);
            return nameEnd >= 0 && wordBefore(m_text, nameEnd + 1, QLatin1StringView("TColor"),
                                              Qt::CaseInsensitive)
                       ? Context::Color
                       : Context::None;
        }
        if (before != u'=')
            return Context::None;
        qsizetype op = at;
        // With := the name ends before the colon. Afterwards op == at tells a plain = from an
        // assignment, which the definition test below relies on.
        if (op > 0 && m_text[op - 1] == u':')
            --op; // :=
        qsizetype nameEnd = -1;
        previousNonBlank(m_text, op, &nameEnd);
        if (nameEnd < 0)
            return Context::None;
        const QStringView name = identifierBefore(m_text, nameEnd + 1);
        // name: TColor = $...
        if (name.compare(u"TColor", Qt::CaseInsensitive) == 0 && m_inConst &&
            m_text[at - 1] != u':')
            return Context::Definition;
        // A cl prefix is enough only here, with a plain = in a const section; elsewhere the name
        // must end in color.
        if (m_inConst && m_text[op] == u'=' && op == at &&
            (name.startsWith(u"cl", Qt::CaseInsensitive) ||
             name.endsWith(u"color", Qt::CaseInsensitive)))
            return Context::Definition;
        // TColor ends in color as well, so a typed variable given a value outside a const section
        // lands here as Color, not as a definition.
        return name.endsWith(u"color", Qt::CaseInsensitive) ? Context::Color : Context::None;
    }

    // begin is the $, the minus sign or the first digit, digitsBegin the first digit after any
    // prefix. The digits are consumed even where no colour results, so the scan does not read them
    // again.
    qsizetype number(qsizetype begin, qsizetype digitsBegin, int base)
    {
        qsizetype end = digitsBegin;
        while (end < m_text.size() &&
               (base == 16 ? hexDigit(m_text[end]) >= 0 : m_text[end].isDigit()))
            ++end;
        // Refuses a prefix without digits, digits that run on into an identifier, and more digits
        // than a 32-bit value needs: 8 in hexadecimal, 10 in decimal.
        if (end == digitsBegin || (end < m_text.size() && isIdentifierChar(m_text[end])) ||
            end - digitsBegin > (base == 16 ? 8 : 10))
            return std::max(end, begin + 1);
        const Context context = contextBefore(begin);
        if (context == Context::None)
            return end;
        bool ok = false;
        long long value = m_text.mid(digitsBegin, end - digitsBegin).toLongLong(&ok, base);
        if (!ok)
            return end;
        // The cast below wraps a negative value, so -16777211 in a form becomes $FF000005 in the
        // low 32 bits and is marked as a system colour.
        if (m_text[begin] == u'-')
            value = -value;
        Literal literal = makeLiteral(m_text, begin, end);
        setTColor(&literal, static_cast<unsigned long long>(value));
        literal.definition = context == Context::Definition;
        m_literals.push_back(std::move(literal));
        return end;
    }

    // Does two jobs: a section word switches m_inConst, and RGB(r, g, b) with three constant
    // arguments becomes a literal wherever it stands, with no test of its context. A failed RGB
    // returns just past the name, so its arguments are still scanned in their own right.
    qsizetype word(qsizetype i)
    {
        qsizetype end = i;
        while (end < m_text.size() && isIdentifierChar(m_text[end]))
            ++end;
        const QStringView name = m_text.mid(i, end - i);
        const Section section = sectionWord(name);
        if (section != Section::None)
            m_inConst = section == Section::Const;
        else if (name.compare(u"RGB", Qt::CaseInsensitive) == 0) {
            qsizetype open = -1;
            if (nextNonBlank(m_text, end, &open) != u'(')
                return end;
            const qsizetype close = matchingParen(m_text, open, 256);
            if (close < 0)
                return end;
            const std::vector<QStringView> arguments =
                splitArguments(m_text.mid(open + 1, close - open - 1));
            if (arguments.size() != 3)
                return end;
            int components[3];
            for (int k = 0; k < 3; ++k) {
                const std::optional<long long> v = integerArgument(arguments[k]);
                // Rejects rather than clamps: RGB(300, 0, 0) gives no literal.
                if (!v || *v < 0 || *v > 255)
                    return end;
                components[k] = static_cast<int>(*v);
            }
            Literal literal = makeLiteral(m_text, i, close + 1);
            // The arguments come red first, so they go in as they are, without the byte reversal
            // of setTColor().
            literal.color = {components[0], components[1], components[2]};
            literal.definition = m_inConst;
            m_literals.push_back(std::move(literal));
            // Goes on after the parenthesis, so the arguments are not scanned a second time.
            return close + 1;
        }
        return end;
    }

    bool m_form;
    QStringView m_text;
    // Set by word() and read by contextBefore(). It holds the latest section word before the
    // current position, which works because lex() goes through the text in order.
    bool m_inConst = false;
    std::vector<Literal> m_literals;
};

} // namespace

// A new reader for each call, so no const section carries over from one text to the next. The
// comments go back to the caller for the ignore marks.
std::vector<Literal> recognisePascal(Language language, QStringView text,
                                     std::vector<Span> &comments)
{
    return PascalReader(language, text).read(comments);
}

} // namespace scan::detail
