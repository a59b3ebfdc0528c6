// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "finding.h"

#include "catalog/colortemplate.h"
#include "catalog/webnames.h"

#include <QByteArray>

namespace scan {

namespace {

// Matches a colour literal to its nearest catalogue constant, words the result and builds the text
// that may replace it. analyse fills a Finding, and the message and replacement functions read it
// later without searching again. The CSS name is settled there once, to serve both as a language's
// own spelling and as the %css value. Templates go through withCssField before the catalogue's
// template code sees them, when checked as when expanded.
QString hexOf(const catalog::Rgb &color)
{
    return QString::fromLatin1(catalog::WebColor(color));
}

// The CSS name of exactly the entry's colour: its own counterpart, or the
// first CSS name with its value.
QString cssNameOf(const catalog::ColorCatalog &colors, int entry)
{
    // The counterpart's name is taken only when its status says the values agree; otherwise the
    // CSS table is searched by value.
    const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
    if (css.status == catalog::CssStatus::Same || css.status == catalog::CssStatus::SameValue)
        return QString::fromStdString(css.name);
    const catalog::Rgb color = catalog::RgbOf(colors, entry);
    for (const catalog::WebName &w : catalog::CssColors())
        if (w.color == color)
            return QString::fromLatin1(w.name);
    return {};
}

// %css and %{css} filled in, the copy format's fields left for it.
std::string withCssField(const QString &fixTemplate, const QString &css)
{
    QString out;
    for (qsizetype i = 0; i < fixTemplate.size(); ++i) {
        const QChar c = fixTemplate[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        const QStringView rest = QStringView(fixTemplate).mid(i + 1);
        // Both signs are copied and stepped over together, so the second % of %%css does not start
        // a field.
        if (rest.startsWith(u'%')) {
            out += u"%%";
            ++i;
        } else if (rest.startsWith(u"{css}")) {
            out += css;
            // With the % at i = 0 this leaves i on the closing brace at 5, and the loop's ++i
            // moves past it.
            i += 5;
        } else if (rest.startsWith(u"css") && (rest.size() == 3 || !rest[3].isLetter())) {
            out += css;
            i += 3;
        } else {
            out += c;
        }
    }
    return out.toStdString();
}

} // namespace

Finding analyse(const Literal &literal, const catalog::ColorCatalog &colors,
                const catalog::NearestColors &nearest)
{
    Finding finding;
    finding.literal = literal;
    // The defaults stay, entry -1 among them; the count check also keeps front() below off an
    // empty list.
    if (literal.systemColor || colors.Count() == 0)
        return finding;
    const std::vector<catalog::Match> matches = nearest.Nearest(literal.color, 2);
    finding.entry = matches.front().entry;
    finding.delta = matches.front().deltaE;
    finding.exact = catalog::RgbOf(colors, finding.entry) == literal.color;
    if (finding.exact)
        finding.delta = 0;
    // Two constants of one value make a tie for an exact literal too; replacementFor disregards it
    // there.
    finding.tie = matches.size() > 1 && matches[1].deltaE == matches[0].deltaE;
    finding.cssName = cssNameOf(colors, finding.entry);
    return finding;
}

QString colorText(const Finding &finding)
{
    if (finding.literal.systemColor)
        return finding.literal.text;
    return hexOf(finding.literal.color);
}

QString findingMessage(const Finding &finding, const catalog::ColorCatalog &colors)
{
    if (finding.literal.systemColor)
        return QStringLiteral("%1 is a system colour, not matched").arg(finding.literal.text);
    QString message = colorText(finding);
    if (finding.literal.alpha)
        message += QStringLiteral(" alpha %1").arg(*finding.literal.alpha, 0, 'f', 2);
    message +=
        QStringLiteral(" is %1, ").arg(QString::fromLatin1(colors.Identifier(finding.entry).str()));
    message += finding.exact ? QStringLiteral("exact")
                             : QStringLiteral("ΔE %1").arg(finding.delta, 0, 'f', 2);
    if (finding.tie)
        message += QStringLiteral(", tied");
    return message;
}

std::optional<QString> templateError(const QString &fixTemplate)
{
    try {
        // The sample value red holds no %, so only the template's remaining fields are put to the
        // check.
        catalog::CheckTemplate(withCssField(fixTemplate, QStringLiteral("red")));
        return std::nullopt;
    } catch (const catalog::TemplateError &error) {
        return QString::fromUtf8(error.what());
    }
}

// The refusals come before any spelling is chosen, so a template cannot bypass them. An exact
// literal ignores maxDelta; for a near one the negated comparison also refuses a delta that is not
// a number.
std::optional<QString> replacementFor(const Finding &finding, Language language,
                                      const catalog::ColorCatalog &colors,
                                      const FixTemplates &templates, double maxDelta)
{
    const Literal &literal = finding.literal;
    if (literal.systemColor || finding.entry < 0 || (literal.alpha && *literal.alpha < 1))
        return std::nullopt;
    // Two constants of the same value are both exactly the colour; a near
    // literal tied between two is not certain.
    if (!finding.exact && (finding.tie || !(finding.delta <= maxDelta)))
        return std::nullopt;
    // A template wins over the built-in spelling, even for Pascal and CSS.
    if (const auto t = templates.templates.constFind(language); t != templates.templates.cend()) {
        // The hex fallback is the constant's colour, not the literal's: a near #dc143d matched to
        // clCrimson yields #dc143c.
        const QString css = finding.cssName.isEmpty() ? hexOf(catalog::RgbOf(colors, finding.entry))
                                                      : finding.cssName;
        try {
            return QString::fromStdString(
                catalog::ExpandTemplate(withCssField(*t, css), colors, finding.entry));
        } catch (const catalog::TemplateError &) {
            return std::nullopt;
        }
    }
    switch (language) {
    case Language::Pascal:
    case Language::PascalForm:
        return QString::fromLatin1(colors.Identifier(finding.entry).str());
    case Language::Css:
    case Language::Scss:
    case Language::Less:
    case Language::Html:
    case Language::Svg:
        // The name only where it is the same colour as the constant.
        if (finding.cssName.isEmpty())
            return std::nullopt;
        return finding.cssName;
    default:
        return std::nullopt;
    }
}

} // namespace scan
