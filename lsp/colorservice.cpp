// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorservice.h"

#include "catalog/builtincolors.h"
#include "catalog/colornotation.h"
#include "catalog/colortemplate.h"
#include "catalog/colortext.h"
#include "catalog/webnames.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lsp {

namespace {

// Keeps the open documents by URI and answers questions about the colours written in them. Opening
// or editing a document stores its text, its size in UTF-8 and a new line index; analyse() then
// turns the text into findings, each a literal with its nearest catalogue entry. open() analyses
// by itself, but after replace() or replaceAll() the caller must call analyse(), or the findings
// still describe the old text. Diagnostics, hovers, fixes and presentations are worked out from
// those findings, the shared catalogue and m_settings, while m_analysed carries results from one
// analysis to the next, across documents.
QString webColor(const catalog::Rgb &color)
{
    return QString::fromStdString(catalog::WebColor(color));
}

// Gives the ratio with two decimals, then the name of its grade. The grade is taken from the
// unrounded ratio, so a value just under a threshold can be shown as the threshold and still have
// the lower grade.
QString contrastOn(const catalog::Rgb &color, const catalog::Rgb &background)
{
    const double ratio = catalog::ContrastRatio(color, background);
    return QStringLiteral("%1 %2")
        .arg(ratio, 0, 'f', 2)
        .arg(QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio))));
}

// Decides in presentations() whether the CSS name of the nearest entry is offered; pascalFamily()
// does the same for the entry's identifier. A language in neither family gets no name from them.
bool cssFamily(scan::Language language)
{
    switch (language) {
    case scan::Language::Css:
    case scan::Language::Scss:
    case scan::Language::Less:
    case scan::Language::Html:
    case scan::Language::Svg:
        return true;
    default:
        return false;
    }
}

bool pascalFamily(scan::Language language)
{
    return language == scan::Language::Pascal || language == scan::Language::PascalForm;
}

// Maps 0 to 1 onto 0 to 255, rounding to the nearest: 0.5 gives 127.5 and so 128, or 80 in
// hexadecimal. Values outside the range are clamped, which keeps hexByte() at two digits.
int alphaByte(double alpha)
{
    return std::clamp(static_cast<int>(std::lround(alpha * 255)), 0, 255);
}

// Pads to two digits, so that 10 becomes 0a, or 0A in upper case; the forms below rely on this
// fixed width when they are compared with a literal.
QString hexByte(int value, bool upper)
{
    QString text = QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
    return upper ? text.toUpper() : text;
}

// One way of writing a colour in hexadecimal digits; the one that gives the
// literal back from its own reading is the literal's.
struct HexForm
{
    const char *prefix;
    std::function<QString(const catalog::Rgb &, int alpha, bool upper)> digits;
};

// The order settles ties: where a literal fits two forms, inNotationOf() takes the first. An
// opaque white #ffffffff fits both eight-digit forms with #, and is taken as the one with alpha
// last.
const std::vector<HexForm> &hexForms()
{
    using catalog::Rgb;
    static const std::vector<HexForm> forms = {
        {"#", [](const Rgb &c, int,
                 bool u) { return hexByte(c.red, u) + hexByte(c.green, u) + hexByte(c.blue, u); }},
        {"#",
         [](const Rgb &c, int a, bool u) {
             return hexByte(c.red, u) + hexByte(c.green, u) + hexByte(c.blue, u) + hexByte(a, u);
         }},
        {"#",
         [](const Rgb &c, int a, bool u) {
             return hexByte(a, u) + hexByte(c.red, u) + hexByte(c.green, u) + hexByte(c.blue, u);
         }},
        {"$",
         [](const Rgb &c, int, bool u) {
             return hexByte(0, u) + hexByte(c.blue, u) + hexByte(c.green, u) + hexByte(c.red, u);
         }},
        {"$", [](const Rgb &c, int,
                 bool u) { return hexByte(c.blue, u) + hexByte(c.green, u) + hexByte(c.red, u); }},
        {"0x", [](const Rgb &c, int,
                  bool u) { return hexByte(c.red, u) + hexByte(c.green, u) + hexByte(c.blue, u); }},
        {"0x",
         [](const Rgb &c, int a, bool u) {
             return hexByte(a, u) + hexByte(c.red, u) + hexByte(c.green, u) + hexByte(c.blue, u);
         }},
    };
    return forms;
}

QString alphaText(double alpha)
{
    return QString::fromStdString(catalog::DecimalText(alpha, 3));
}

} // namespace

// Writes color and alpha the way literal is written, given what literal itself was read as. The
// hexadecimal forms are tried first, then the short ones, then the CSS functions; an empty string
// means that the notation cannot be written, and presentations() drops it.
QString inNotationOf(const QString &literal, const catalog::Rgb &color, double alpha,
                     const catalog::Rgb &literalColor, std::optional<double> literalAlpha)
{
    const QString lower = literal.toLower();
    const int ownAlpha = alphaByte(literalAlpha.value_or(1.0));
    for (const HexForm &form : hexForms()) {
        const QString prefix = QString::fromLatin1(form.prefix);
        if (!lower.startsWith(prefix))
            continue;
        const QString digits = literal.mid(prefix.size());
        // Upper case needs at least one letter: digits alone, as in #102030, read the same in both
        // cases and count as lower case.
        const bool upper = digits.toUpper() == digits && digits.toLower() != digits;
        // The form is recognised by writing the literal's own colour with it and comparing.
        // #80ff0000 read as red at alpha 0.5 gives ff000080 with alpha last, which differs, and
        // 80ff0000 with alpha first, which matches; the new colour is then written alpha first
        // too. The prefix is copied from the literal, so 0X stays 0X.
        if (form.digits(literalColor, ownAlpha, upper) == digits)
            return literal.left(prefix.size()) + form.digits(color, alphaByte(alpha), upper);
    }
    // #rgb and #rgba are written out whole: few picked colours have a
    // short form.
    if (lower.startsWith(u'#') && (literal.size() == 4 || literal.size() == 5)) {
        const bool upper = literal.toUpper() == literal && literal.toLower() != literal;
        QString text = u'#' + hexByte(color.red, upper) + hexByte(color.green, upper) +
                       hexByte(color.blue, upper);
        if (literal.size() == 5)
            text += hexByte(alphaByte(alpha), upper);
        return text;
    }
    const bool opaque = alpha >= 1.0;
    if (lower.startsWith(u"rgb")) {
        const QString name =
            lower.startsWith(u"rgba") ? QStringLiteral("rgba") : QStringLiteral("rgb");
        // Copied from the literal rather than taken from name, so that RGB( keeps its capitals.
        const QString function = literal.left(name.size());
        const bool commas = literal.contains(u',');
        // One comma followed by a space anywhere makes all separators so. rgb(1,2,3) keeps bare
        // commas, and rgb(1 2 3) is written with spaces, its alpha set off by a slash.
        const QString separator = literal.contains(QStringLiteral(", ")) ? QStringLiteral(", ")
                                  : commas                               ? QStringLiteral(",")
                                                                         : QStringLiteral(" ");
        QString text = function + u'(' + QString::number(color.red) + separator +
                       QString::number(color.green) + separator + QString::number(color.blue);
        // An alpha the literal already had is written even when the new colour is opaque, so that
        // the literal keeps its number of arguments.
        if (!opaque || literalAlpha)
            text += (commas ? separator : QStringLiteral(" / ")) + alphaText(alpha);
        return text + u')';
    }
    // The writers below take a colour without an alpha, so a translucent colour has no text here
    // rather than one that loses its transparency.
    if (!opaque)
        return {};
    const struct
    {
        const char16_t *prefix;
        std::string (*write)(const catalog::Rgb &);
    } functions[] = {{u"hsl", catalog::HslText},
                     {u"hwb", catalog::HwbText},
                     {u"oklch", catalog::OklchText},
                     {u"lab", catalog::LabText}};
    for (const auto &f : functions)
        if (lower.startsWith(QStringView(f.prefix)))
            return QString::fromStdString(f.write(color));
    return {};
}

// Members are initialised in the order the class declares them, not the order of this list, so
// m_colors has to stay declared ahead of m_nearest, which is built from it.
ColorService::ColorService() : m_colors(catalog::BuiltInCatalog()), m_nearest(m_colors) {}

ColorService::~ColorService() = default;

// Counts the bytes without encoding the text. A surrogate pair is two units here but 4 bytes in
// UTF-8, so its second half is skipped; a lone surrogate counts 3, as does the replacement
// character that takes its place when encoded.
qsizetype ColorService::utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// Has to run after each change of the text, as the line index describes the text it was built
// from.
void ColorService::rebuild(Document &document) const
{
    document.lines =
        std::make_unique<scan::LineIndex>(document.text, scan::LineIndex::Endings::EditorLines);
}

bool ColorService::open(const QString &uri, scan::Language language, QString text, int version)
{
    // The earlier document goes first, so that a text refused for its size leaves nothing open
    // under this URI rather than the old content.
    m_documents.remove(uri);
    const qsizetype bytes = utf8Size(text);
    if (bytes > MaxDocumentBytes)
        return false;
    auto document = std::make_shared<Document>();
    document->bytes = bytes;
    document->language = language;
    document->text = std::move(text);
    document->version = version;
    rebuild(*document);
    m_documents.insert(uri, document);
    analyse(uri);
    return true;
}

// Replaces the characters from begin up to end, both offsets in UTF-16 units and clamped to the
// text. False means that the document is not open, or that it outgrew MaxDocumentBytes and was
// dropped; later edits to it then fail as well until it is opened again.
bool ColorService::replace(const QString &uri, qsizetype begin, qsizetype end, QStringView text)
{
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return false;
    Document &document = **found;
    begin = std::clamp<qsizetype>(begin, 0, document.text.size());
    end = std::clamp<qsizetype>(end, begin, document.text.size());
    // Only what changes is counted: a keystroke costs no pass over the text.
    const qsizetype bytes = document.bytes -
                            utf8Size(QStringView(document.text).sliced(begin, end - begin)) +
                            utf8Size(text);
    if (bytes > MaxDocumentBytes) {
        m_documents.erase(found);
        return false;
    }
    document.bytes = bytes;
    document.text.replace(begin, end - begin, text.data(), text.size());
    rebuild(document);
    return true;
}

bool ColorService::replaceAll(const QString &uri, QString text)
{
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return false;
    // Counted before the text is moved into the document, which leaves the parameter without its
    // content.
    const qsizetype bytes = utf8Size(text);
    if (bytes > MaxDocumentBytes) {
        m_documents.erase(found);
        return false;
    }
    (*found)->bytes = bytes;
    (*found)->text = std::move(text);
    rebuild(**found);
    return true;
}

void ColorService::setVersion(const QString &uri, int version)
{
    if (const auto found = m_documents.find(uri); found != m_documents.end())
        (*found)->version = version;
}

void ColorService::analyse(const QString &uri)
{
    const auto found = m_documents.find(uri);
    if (found == m_documents.end())
        return;
    Document &document = **found;
    document.findings.clear();
    // A keystroke changes one literal at most: the nearest constant of
    // every other colour is known from the analysis before, as it depends
    // on the colour alone.
    if (m_analysed.size() > MaxRemembered)
        m_analysed.clear();
    for (const scan::Literal &literal :
         scan::recognise(document.language, document.text, m_colors)) {
        // A system colour is analysed anew each time and kept out of the memory, whose key is made
        // of red, green and blue alone.
        if (literal.systemColor) {
            document.findings.push_back(scan::analyse(literal, m_colors, m_nearest));
            continue;
        }
        // Packs the three channels into one number, 255, 128, 0 becoming 0xff8000. Alpha is left
        // out, so literals that differ only in alpha share an entry.
        const int key = literal.color.red << 16 | literal.color.green << 8 | literal.color.blue;
        auto known = m_analysed.find(key);
        if (known == m_analysed.end())
            known = m_analysed.insert(key, scan::analyse(literal, m_colors, m_nearest));
        // The remembered finding holds the literal it was first made for, so a copy is taken and
        // given this literal, with its own position, text and flags.
        scan::Finding finding = *known;
        finding.literal = literal;
        document.findings.push_back(std::move(finding));
    }
}

void ColorService::close(const QString &uri)
{
    m_documents.remove(uri);
}

// The pointer is borrowed from m_documents: it must not be kept across close(), a new open() of
// the URI, or an edit that drops the document for its size.
const Document *ColorService::document(const QString &uri) const
{
    const auto found = m_documents.constFind(uri);
    return found == m_documents.constEnd() ? nullptr : found->get();
}

// The pointers lead into document.findings and are void once analyse() runs again for that
// document.
std::vector<const scan::Finding *> ColorService::findingsAt(const Document &document,
                                                            qsizetype begin, qsizetype end) const
{
    std::vector<const scan::Finding *> found;
    // The findings are in the text's order: those that end before begin
    // are passed over by a binary search.
    auto it =
        std::lower_bound(document.findings.begin(), document.findings.end(), begin,
                         [](const scan::Finding &f, qsizetype at) { return f.literal.end < at; });
    for (; it != document.findings.end() && it->literal.begin <= end; ++it) {
        // An empty range is a cursor and touches a literal at either edge; a real range must
        // overlap it. For a literal from 10 to 17, a cursor at 17 finds it, while the range 17 to
        // 20 does not, though the search above lets it through.
        const bool touches = begin == end ? it->literal.begin <= begin && begin <= it->literal.end
                                          : it->literal.begin < end && begin < it->literal.end;
        if (touches)
            found.push_back(&*it);
    }
    return found;
}

// The one test for both diagnostics() and fix(), so that a fix is offered only for what can be
// reported. Entries count from 1 here; anything lower means that no constant was found.
bool ColorService::reported(const scan::Finding &finding) const
{
    const scan::Literal &literal = finding.literal;
    // A definition is where a colour gets its name: as --scan, it is left
    // alone.
    if (literal.ignored || literal.definition || literal.systemColor || finding.entry < 1)
        return false;
    return m_settings.exactOnly ? finding.exact : finding.delta <= m_settings.maxDelta;
}

std::vector<TextDiagnostic> ColorService::diagnostics(const Document &document,
                                                      std::size_t most) const
{
    std::vector<TextDiagnostic> list;
    if (!m_settings.diagnostics)
        return list;
    for (const scan::Finding &finding : document.findings)
        if (list.size() < most && reported(finding))
            list.push_back({finding.literal.begin, finding.literal.end,
                            scan::findingMessage(finding, m_colors)});
    return list;
}

QString ColorService::hover(const scan::Finding &finding) const
{
    const scan::Literal &literal = finding.literal;
    QStringList lines;
    lines << scan::findingMessage(finding, m_colors);
    // Without a catalogue entry there is no counterpart to look up, so the message stands alone.
    if (literal.systemColor || finding.entry < 1)
        return lines.join(u'\n');
    const catalog::CssCounterpart css = catalog::CounterpartOf(m_colors, finding.entry);
    const QString identifier = QString::fromLatin1(m_colors.Identifier(finding.entry).str());
    switch (css.status) {
    case catalog::CssStatus::Same:
    case catalog::CssStatus::SameValue:
        lines << QStringLiteral("CSS: %1").arg(QString::fromStdString(css.name));
        break;
    case catalog::CssStatus::Differs:
        lines << QStringLiteral("CSS: %1 is %2, ΔE %3 from %4")
                     .arg(QString::fromStdString(css.name), webColor(css.color))
                     .arg(css.deltaE, 0, 'f', 2)
                     .arg(identifier);
        break;
    case catalog::CssStatus::None:
        lines << QStringLiteral("CSS: none");
        break;
    }
    lines << QStringLiteral("Contrast of %1: %2 on white, %3 on black, %4 on %5")
                 .arg(webColor(literal.color), contrastOn(literal.color, catalog::White),
                      contrastOn(literal.color, catalog::Black),
                      contrastOn(literal.color, m_settings.background),
                      webColor(m_settings.background));
    return lines.join(u'\n');
}

std::optional<QString> ColorService::fix(const Document &document,
                                         const scan::Finding &finding) const
{
    if (!reported(finding))
        return std::nullopt;
    // With exactOnly the tolerance passed on is 0, in step with reported(), which then ignores
    // maxDelta.
    return scan::replacementFor(finding, document.language, m_colors, scan::FixTemplates{},
                                m_settings.exactOnly ? 0.0 : m_settings.maxDelta);
}

// Lists the ways to write a picked colour, in this order: the name of the nearest entry, the
// notation of the literal being replaced, then the copy formats. Names are offered for opaque
// colours only.
std::vector<Presentation> ColorService::presentations(const Document &document,
                                                      const catalog::Rgb &color, double alpha,
                                                      qsizetype begin, qsizetype end) const
{
    std::vector<Presentation> list;
    // Drops empty texts, which is how a notation that cannot be written disappears, and repeats,
    // of which the first keeps its place.
    const auto add = [&](const QString &text) {
        if (!text.isEmpty() && std::none_of(list.begin(), list.end(),
                                            [&](const Presentation &p) { return p.text == text; }))
            list.push_back({text});
    };
    const std::vector<catalog::Match> nearest = m_nearest.Nearest(color, 1);
    const int entry = nearest.empty() ? -1 : nearest.front().entry;
    if (entry > 0 && alpha >= 1.0) {
        if (pascalFamily(document.language))
            add(QString::fromLatin1(m_colors.Identifier(entry).str()));
        else if (cssFamily(document.language)) {
            const catalog::CssCounterpart css = catalog::CounterpartOf(m_colors, entry);
            if (css.status != catalog::CssStatus::None)
                add(QString::fromStdString(css.name));
        }
    }
    for (const scan::Finding *finding : findingsAt(document, begin, end)) {
        const scan::Literal &literal = finding->literal;
        // findingsAt() also returns literals that merely overlap the range; only one that fills it
        // exactly is the literal being replaced and can lend its notation.
        if (literal.begin == begin && literal.end == end && !literal.systemColor)
            add(inNotationOf(literal.text, color, alpha, literal.color, literal.alpha));
    }
    if (entry > 0)
        for (const QString &format : m_copyFormats) {
            // Caught for each format separately, so that one that fails does not cost the others.
            try {
                add(QString::fromStdString(
                    catalog::ExpandTemplate(format.toStdString(), m_colors, entry)));
            } catch (const catalog::TemplateError &) {
                // Checked when read; a later version's field is passed over.
            }
        }
    return list;
}

} // namespace lsp
