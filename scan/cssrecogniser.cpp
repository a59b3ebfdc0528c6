// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The CSS family reads colours in declarations' values only, so that a
// selector #bad or #add is no colour; markup (HTML, SVG, XML) in its
// attributes and texts. Android's resources put the alpha first.

#include "catalog/webnames.h"
#include "recognisers.h"

#include <exception>

namespace scan::detail {

namespace {

constexpr QLatin1StringView Functions[] = {QLatin1StringView("rgb"),   QLatin1StringView("rgba"),
                                           QLatin1StringView("hsl"),   QLatin1StringView("hsla"),
                                           QLatin1StringView("hwb"),   QLatin1StringView("lab"),
                                           QLatin1StringView("lch"),   QLatin1StringView("oklab"),
                                           QLatin1StringView("oklch"), QLatin1StringView("color")};

bool isColorFunction(QStringView name)
{
    for (const QLatin1StringView f : Functions)
        if (name.compare(f, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The hyphen belongs to a name in CSS, so the red of dark-red is not a word of its own.
bool isNameChar(QChar c)
{
    return isIdentifierChar(c) || c == u'-';
}

Syntax syntaxOf(Language language)
{
    Syntax s;
    switch (language) {
    case Language::Css:
        s.blockOpen[0] = QLatin1StringView("/*");
        s.blockClose[0] = QLatin1StringView("*/");
        s.quotes = QLatin1StringView("\"'");
        break;
    case Language::Scss:
    case Language::Less:
        s.blockOpen[0] = QLatin1StringView("/*");
        s.blockClose[0] = QLatin1StringView("*/");
        s.lineComments[0] = QLatin1StringView("//");
        s.quotes = QLatin1StringView("\"'");
        break;
    default:
        s.blockOpen[0] = QLatin1StringView("<!--");
        s.blockClose[0] = QLatin1StringView("-->");
        break;
    }
    return s;
}

// Keeps its place in the style sheet between steps: how deep in braces, whether behind a colon,
// and whether that value defines a variable. The steps must therefore run in text order. The
// catalog and the options are held by reference and have to outlive the reader.
class CssReader
{
public:
    CssReader(Language language, QStringView text, const catalog::ColorCatalog &colors,
              const RecogniseOptions &options)
        : m_language(language), m_text(text), m_colors(colors), m_options(options),
          m_markup(language == Language::Html || language == Language::Svg ||
                   language == Language::Xml || language == Language::AndroidXml)
    {
    }

    std::vector<Literal> read(std::vector<Span> &comments)
    {
        m_comments = &comments;
        Syntax syntax = syntaxOf(m_language);
        lex(m_text, syntax, comments, [this](qsizetype i) { return step(i); });
        return std::move(m_literals);
    }

private:
    qsizetype step(qsizetype i)
    {
        const QChar c = m_text[i];
        if (!m_markup) {
            // These end a statement, so the next colon may open a value again. A stray closing
            // brace leaves the depth at 0.
            if (c == u';' || c == u'{' || c == u'}') {
                if (c == u'{')
                    ++m_depth;
                else if (c == u'}' && m_depth > 0)
                    --m_depth;
                m_inValue = false;
                m_statementStart = i + 1;
                return i + 1;
            }
            // Only the first colon of a statement opens a value. In a:hover { color: #fff; } the
            // one in a:hover does so at depth 0, where valueHere turns it down; the brace then
            // clears it, and the one after color counts.
            if (c == u':' && !m_inValue) {
                m_inValue = true;
                m_definition = false;
                if (m_statementStart >= 0) {
                    const QStringView property =
                        m_text.mid(m_statementStart, i - m_statementStart).trimmed();
                    // Custom properties and the variables of SCSS and Less are marked as
                    // definitions, which lets $accent: #369; be read outside every block.
                    m_definition = property.startsWith(u"--") ||
                                   (m_language == Language::Scss && property.startsWith(u'$')) ||
                                   (m_language == Language::Less && property.startsWith(u'@'));
                }
                return i + 1;
            }
        }
        if (m_markup && c == u'<')
            return tag(i);
        if (m_inStyle && c == u'/' && i + 1 < m_text.size() && m_text[i + 1] == u'*')
            return styleComment(i);
        if (c == u'#')
            return hex(i);
        if (c.isLetter() && (i == 0 || !isNameChar(m_text[i - 1])))
            return word(i);
        return i + 1;
    }

    // A <style> element holds CSS, with its comments; elsewhere in markup
    // a "/*" is text (src/*.css), and reading it as a comment would hide
    // the rest of the file.
    qsizetype tag(qsizetype i)
    {
        const QStringView rest = m_text.mid(i + 1, 7);
        const bool closing = rest.startsWith(u'/');
        if (rest.mid(closing ? 1 : 0).startsWith(u"style", Qt::CaseInsensitive)) {
            // The position just behind the word style: a name character there, as in <stylesheet>,
            // makes it another element.
            const qsizetype after = i + 1 + (closing ? 1 : 0) + 5;
            if (after >= m_text.size() || !isNameChar(m_text[after]))
                m_inStyle =
                    !closing && (m_language == Language::Html || m_language == Language::Svg);
        }
        return i + 1;
    }

    qsizetype styleComment(qsizetype i)
    {
        qsizetype end = m_text.indexOf(u"*/", i + 2);
        end = end < 0 ? m_text.size() : end + 2;
        m_comments->push_back({i, end});
        return end;
    }

    // Markup has no statements to follow, so hex and word check for themselves what surrounds a
    // match. Elsewhere a value counts inside a block, or anywhere if it defines a variable.
    bool valueHere() const { return m_markup || (m_inValue && (m_depth > 0 || m_definition)); }

    qsizetype hex(qsizetype i)
    {
        const int digits = hexRun(m_text, i + 1, 8);
        const qsizetype end = i + 1 + digits;
        // A name that only begins with hex digits, as #fade-in, is no colour, and neither is a run
        // longer than eight.
        if (end < m_text.size() && isNameChar(m_text[end]))
            return end;
        if (!valueHere())
            return end;
        if (m_markup) {
            // An attribute's value, an element's text or a style: never a
            // fragment (href="#fade") or a character reference (&#123;).
            const QChar before = i > 0 ? m_text[i - 1] : QChar(u' ');
            if (!(before.isSpace() || before == u'"' || before == u'\'' || before == u':' ||
                  before == u'=' || before == u'(' || before == u',' || before == u'>'))
                return end;
            // In href="#fade" the six characters before the # are exactly href=", whose quote the
            // test above lets through. The bounds keep the look back inside the text near its
            // start.
            if (m_text.mid(std::max<qsizetype>(0, i - 6), std::min<qsizetype>(i, 6))
                    .contains(u"href", Qt::CaseInsensitive))
                return end;
        } else if (nextNonBlank(m_text, end) == u'{') {
            // In a nested rule such as a:hover #add { the selector stands behind a colon and looks
            // like a value; the brace after it tells.
            return end;
        }
        Literal literal = makeLiteral(m_text, i, end);
        // Android reads #80FF0000 as red with alpha 80; elsewhere the alpha comes last, as in
        // #FF000080.
        if (!readHexColor(m_text.mid(i + 1, digits), m_language == Language::AndroidXml, &literal))
            return end;
        add(std::move(literal));
        return end;
    }

    qsizetype word(qsizetype i)
    {
        qsizetype end = i;
        while (end < m_text.size() && isNameChar(m_text[end]))
            ++end;
        if (end == i)
            return i + 1; // a letter beyond ASCII: no name of CSS's
        const QStringView name = m_text.mid(i, end - i);
        if (!valueHere())
            return end;
        if (end < m_text.size() && m_text[end] == u'(') {
            // A closed url() is passed whole, so url(#fade) or url(red.png) gives no colour.
            if (name.compare(u"url", Qt::CaseInsensitive) == 0) {
                const qsizetype close = matchingParen(m_text, end, 4096);
                return close < 0 ? end : close + 1;
            }
            // Other functions are entered, not passed, so the colours within linear-gradient(#fff,
            // #000) are found by later steps.
            if (!isColorFunction(name))
                return end;
            const qsizetype close =
                matchingParen(m_text, end, static_cast<qsizetype>(catalog::MaxColorTextLength));
            if (close < 0)
                return end;
            const QStringView call = m_text.mid(i, close + 1 - i);
            if (call.indexOf(u'(', name.size() + 1) >= 0)
                return end; // var(), calc(): not a colour a reader can know
            // A text ReadColor throws on is no colour here, and must not end the scan of the file.
            try {
                const catalog::ColorReading reading =
                    catalog::ReadColor(call.toUtf8().toStdString(), m_colors);
                Literal literal = makeLiteral(m_text, i, close + 1);
                literal.color = reading.color;
                literal.alpha = reading.alpha;
                add(std::move(literal));
                return close + 1;
            } catch (const std::exception &) {
                return end;
            }
        }
        // In .red, $red and @red the word names a class or a variable, not the colour.
        if (!m_options.cssNames || (i > 0 && (m_text[i - 1] == u'.' || m_text[i - 1] == u'$' ||
                                              m_text[i - 1] == u'@' || m_text[i - 1] == u'&')))
            return end;
        // A word before a colon is a key or a property, like red in the map (red: #f00).
        if (end < m_text.size() && m_text[end] == u':')
            return end;
        if (m_markup) {
            // The whole of an attribute's value or a style's.
            const QChar before = previousNonBlank(m_text, i);
            const QChar after = nextNonBlank(m_text, end);
            // fill="red" passes, while class="red dot" fails, as a d follows the word.
            if (!((before == u'"' || before == u'\'' || before == u':') &&
                  (after == u'"' || after == u'\'' || after == u';')))
                return end;
        }
        if (const std::optional<catalog::Rgb> color =
                catalog::CssColor(name.toLatin1().toStdString())) {
            Literal literal = makeLiteral(m_text, i, end);
            literal.color = *color;
            add(std::move(literal));
        }
        return end;
    }

    void add(Literal literal)
    {
        // m_definition describes the latest colon that opened a value, so it is read while that
        // value is still being scanned.
        literal.definition = !m_markup && m_definition;
        m_literals.push_back(std::move(literal));
    }

    Language m_language;
    QStringView m_text;
    const catalog::ColorCatalog &m_colors;
    const RecogniseOptions &m_options;
    bool m_markup;
    bool m_inStyle = false;
    std::vector<Span> *m_comments = nullptr;
    int m_depth = 0;
    bool m_inValue = false;
    // Means something only while m_inValue is true; it keeps its old value until the next colon
    // that opens one.
    bool m_definition = false;
    qsizetype m_statementStart = 0;
    std::vector<Literal> m_literals;
};

} // namespace

std::vector<Literal> recogniseCss(Language language, QStringView text,
                                  const catalog::ColorCatalog &colors,
                                  const RecogniseOptions &options, std::vector<Span> &comments)
{
    return CssReader(language, text, colors, options).read(comments);
}

} // namespace scan::detail
