// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "palettefile/jsontext.h"
#include "printers.h"

namespace scan {

// Writes findings as JSON, one object to a line, and picks the printer for an output format. Field
// values reach appendJsonField as finished JSON, so strings must go through jsonText first, while
// numbers, booleans and null are passed bare. The key is written unescaped and has to be plain
// text. Only an object's first field passes first as true, which keeps the commas between fields.
void appendJsonField(QByteArray &out, const char *key, const QByteArray &json, bool first)
{
    if (!first)
        out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += json;
}

QByteArray jsonText(const QByteArray &utf8)
{
    return QByteArray::fromStdString(jsonString(utf8.toStdString()));
}

QByteArray jsonText(const QString &text)
{
    return jsonText(text.toUtf8());
}

// The system colour is tested first: its finding keeps exact false and would otherwise be reported
// as near-constant.
QByteArray ruleOf(const Finding &finding)
{
    if (finding.literal.systemColor)
        return "system-colour";
    return finding.exact ? "exact-constant" : "near-constant";
}

namespace {

QByteArray number(double value)
{
    return QByteArray::fromStdString(jsonNumber(value));
}

QByteArray boolean(bool value)
{
    return value ? "true" : "false";
}

class JsonLinesPrinter : public Printer
{
public:
    // Only a reference is kept, so the catalogue must outlive the printer.
    explicit JsonLinesPrinter(const catalog::ColorCatalog &colors) : m_colors(colors) {}

    void finding(const SourceFile &file, const Reported &r, QByteArray &out) override
    {
        const Finding &f = r.finding;
        const Literal &l = f.literal;
        const bool matched = f.entry > 0;
        out += '{';
        appendJsonField(out, "path", jsonText(file.path), true);
        appendJsonField(out, "line", QByteArray::number(r.line));
        appendJsonField(out, "column", QByteArray::number(r.column));
        appendJsonField(out, "endLine", QByteArray::number(r.endLine));
        appendJsonField(out, "endColumn", QByteArray::number(r.endColumn));
        appendJsonField(out, "language", jsonText(languageId(file.language)));
        appendJsonField(out, "literal", jsonText(l.text));
        appendJsonField(out, "colour", jsonText(colorText(f)));
        // null means the literal gave no alpha, which differs from a written alpha of 1.
        appendJsonField(out, "alpha", l.alpha ? number(*l.alpha) : "null");
        appendJsonField(out, "rule", jsonText(ruleOf(f)));
        appendJsonField(out, "constant",
                        matched ? jsonText(QByteArray(m_colors.Identifier(f.entry).str().c_str()))
                                : "null");
        appendJsonField(out, "deltaE", matched ? number(f.delta) : "null");
        appendJsonField(out, "exact", boolean(f.exact));
        appendJsonField(out, "tie", boolean(f.tie));
        // An empty name becomes null rather than an empty string.
        appendJsonField(out, "css", f.cssName.isEmpty() ? "null" : jsonText(f.cssName));
        appendJsonField(out, "systemColour", boolean(l.systemColor));
        appendJsonField(out, "definition", boolean(l.definition));
        appendJsonField(out, "message", jsonText(findingMessage(f, m_colors)));
        out += "}\n";
    }

private:
    const catalog::ColorCatalog &m_colors;
};

} // namespace

std::unique_ptr<Printer> makeJsonLinesPrinter(const catalog::ColorCatalog &colors)
{
    return std::make_unique<JsonLinesPrinter>(colors);
}

// With no default label, a compiler can warn when a new format has no case here. The return after
// the switch covers a value outside the cases with the text printer.
std::unique_ptr<Printer> makePrinter(Format format, const catalog::ColorCatalog &colors)
{
    switch (format) {
    case Format::Text:
        return makeTextPrinter(colors);
    case Format::JsonLines:
        return makeJsonLinesPrinter(colors);
    case Format::Sarif:
        return makeSarifPrinter(colors);
    }
    return makeTextPrinter(colors);
}

} // namespace scan
