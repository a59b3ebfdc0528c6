// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// SARIF 2.1.0 (OASIS), as code scanning takes it: the rules with their
// descriptions and help, one result a finding with one physical location
// whose URI is relative to the work tree's top (uriBaseId SRCROOT, given in
// originalUriBaseIds), a region in UTF-16 columns (columnKind), and a
// partial fingerprint that stays when lines move: the file, the literal and
// its place among its equals. Files that could not be read are the
// invocation's notifications.

#include "palettefile/jsontext.h"
#include "printers.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <vector>

namespace scan {

namespace {

// One row gives both the rule's description in the header and the id and level that each of its
// results repeats.
struct Rule
{
    const char *rule; // as the JSON Lines name it
    const char *id;
    const char *name;
    const char *level;
    const char *shortDescription;
    const char *fullDescription;
    const char *help;
};

// The order is part of the output: start() writes the rows in this order, and a result's ruleIndex
// is its row's position. The first field must equal what ruleOf() returns for the rule.
const Rule Rules[] = {
    {"exact-constant", "CP1001", "ExactConstant", "warning",
     "A colour literal that is exactly a named constant",
     "The literal's colour is exactly one of the palette's named constants: the code can say "
     "the constant's name instead of its value.",
     "Write the constant's name (colorpalette --scan --fix rewrites it where the language has "
     "a spelling for it), or mark the line with a colorpalette-ignore comment."},
    {"near-constant", "CP1002", "NearConstant", "note", "A colour literal near a named constant",
     "The literal's colour is within a CIEDE2000 distance of a named constant, the nearest "
     "one named in the message.",
     "Consider using the nearest constant; --max-delta sets how near counts, and --fix with "
     "--max-delta rewrites where one constant is nearest without a tie."},
    {"system-colour", "CP1003", "SystemColour", "note", "A system colour value",
     "A Pascal TColor whose high byte is not 0 names a system colour or a palette index, not "
     "an RGB value; it is reported, never matched.",
     "Use the system colour's identifier (clBtnFace and the like) in place of its number."},
};

// From the name's bytes, so that a name that is not UTF-8 keeps them
// (%FF) rather than each becoming U+FFFD.
QByteArray fileUri(const QByteArray &absolute)
{
    return "file://" + absolute.toPercentEncoding("/");
}

QByteArray text(const char *s)
{
    return jsonText(QByteArray(s));
}

// Takes JSON that is already quoted and escaped, as text() or jsonText() return it, not plain
// text.
QByteArray message(const QByteArray &json)
{
    return "{\"text\":" + json + '}';
}

class SarifPrinter : public Printer
{
public:
    explicit SarifPrinter(const catalog::ColorCatalog &colors) : m_colors(colors) {}

    // Leaves the results array open: finding() appends to it and finish() closes it, so the output
    // is valid JSON only after start, findings and finish in that order.
    void start(QByteArray &out) override
    {
        out += "{\n\"$schema\":"
               "\"https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/"
               "sarif-schema-2.1.0.json\",\n\"version\":\"2.1.0\",\n\"runs\":[{\n\"tool\":{"
               "\"driver\":{\"name\":\"colorpalette\",\"version\":";
        // An application that has set no version is reported as version 0.
        out += jsonText(QCoreApplication::applicationVersion().isEmpty()
                            ? QStringLiteral("0")
                            : QCoreApplication::applicationVersion());
        out += ",\"informationUri\":\"https://colourpalette.org/\",\"rules\":[";
        bool first = true;
        for (const Rule &r : Rules) {
            out += first ? "\n{" : ",\n{";
            first = false;
            // The true marks the first field of the object, which takes no comma before it; the
            // fields after it leave the flag at its default.
            appendJsonField(out, "id", text(r.id), true);
            appendJsonField(out, "name", text(r.name));
            appendJsonField(out, "shortDescription", message(text(r.shortDescription)));
            appendJsonField(out, "fullDescription", message(text(r.fullDescription)));
            appendJsonField(out, "help", message(text(r.help)));
            appendJsonField(out, "defaultConfiguration", "{\"level\":" + text(r.level) + '}');
            out += '}';
        }
        out += "]}},\n\"columnKind\":\"utf16CodeUnits\",\n\"results\":[";
    }

    void finding(const SourceFile &file, const Reported &r, QByteArray &out) override
    {
        const Finding &f = r.finding;
        const QByteArray rule = ruleOf(f);
        int index = 0;
        // The search has no end test: it relies on every name ruleOf() returns having a row in
        // Rules.
        while (rule != Rules[index].rule)
            ++index;
        // The counter is 0 for the first result only, which therefore gets no comma.
        out += m_results++ ? ",\n{" : "\n{";
        appendJsonField(out, "ruleId", text(Rules[index].id), true);
        appendJsonField(out, "ruleIndex", QByteArray::number(index));
        appendJsonField(out, "level", text(Rules[index].level));
        appendJsonField(out, "message", message(jsonText(findingMessage(f, m_colors))));
        // uriOf() returns the URI's value and, for a file with a base, the uriBaseId field after
        // it, so the braces are put around it here. It may also add to m_bases, which finish()
        // writes out.
        QByteArray location = "{\"uri\":" + uriOf(file);
        location += '}';
        QByteArray region = "{\"startLine\":" + QByteArray::number(r.line) +
                            ",\"startColumn\":" + QByteArray::number(r.column) +
                            ",\"endLine\":" + QByteArray::number(r.endLine) +
                            ",\"endColumn\":" + QByteArray::number(r.endColumn) +
                            ",\"snippet\":{\"text\":" + jsonText(f.literal.text) + "}}";
        appendJsonField(out, "locations",
                        "[{\"physicalLocation\":{\"artifactLocation\":" + location +
                            ",\"region\":" + region + "}}]");
        // Line and column stay out of the hash, so a literal that only moves keeps its
        // fingerprint; the occurrence tells equal literals in one file apart. A change to these
        // inputs or their order changes the fingerprints of findings already reported.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(file.relative.isEmpty() ? file.path : file.relative);
        // A zero byte parts the fields, so that a and bc do not hash like ab and c. The length is
        // given because a view of the bare literal would end at the zero and be empty.
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(f.literal.text.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(QByteArray::number(r.occurrence));
        appendJsonField(out, "partialFingerprints",
                        "{\"colourLiteral/v1\":\"" + hash.result().toHex() + "\"}");
        QByteArray properties = "{\"colour\":" + jsonText(colorText(f));
        // The constant, its distance and its CSS name are written only for an entry above 0; other
        // findings carry just the colour, and the alpha if there is one.
        if (f.entry > 0) {
            properties +=
                ",\"constant\":" + jsonText(QByteArray(m_colors.Identifier(f.entry).str().c_str()));
            properties += ",\"deltaE\":" + QByteArray::fromStdString(jsonNumber(f.delta));
            if (!f.cssName.isEmpty())
                properties += ",\"css\":" + jsonText(f.cssName);
        }
        // Tests whether an alpha was given, not its value, so a fully transparent 0 is still
        // written.
        if (f.literal.alpha)
            properties += ",\"alpha\":" + QByteArray::fromStdString(jsonNumber(*f.literal.alpha));
        properties += '}';
        appendJsonField(out, "properties", properties);
        out += '}';
    }

    // Kept until finish(), because the results array is still open in out and a notification does
    // not belong in it.
    void problem(const QByteArray &path, const QString &why, QByteArray &) override
    {
        m_problems.push_back(
            "{\"level\":\"error\",\"message\":" +
            message(jsonText(QString::fromUtf8(path) + QStringLiteral(": ") + why)) + '}');
    }

    // The bases come after the results because uriOf() gathers them while the findings are
    // written. With no bases or no problems, the object or array is simply empty.
    void finish(QByteArray &out) override
    {
        out += "\n],\n\"originalUriBaseIds\":{";
        for (std::size_t i = 0; i < m_bases.size(); ++i) {
            out += i ? ",\n" : "\n";
            out += jsonText(baseId(i)) + ":{\"uri\":" + jsonText(fileUri(m_bases[i])) + '}';
        }
        out += "},\n\"invocations\":[{\"executionSuccessful\":true,"
               "\"toolExecutionNotifications\":[";
        for (std::size_t i = 0; i < m_problems.size(); ++i)
            out += (i ? ",\n" : "\n") + m_problems[i];
        out += "]}]\n}]\n}\n";
    }

private:
    // The first base is SRCROOT, the next SRCROOT1, then SRCROOT2.
    static QByteArray baseId(std::size_t i)
    {
        return i == 0 ? QByteArray("SRCROOT") : "SRCROOT" + QByteArray::number(qulonglong(i));
    }

    // Relative to the file's work tree (or the current folder), or the
    // file's own URI where it lies outside.
    QByteArray uriOf(const SourceFile &file)
    {
        // Such a file gets an absolute URI without a uriBaseId, and adds no base.
        if (file.relative.isEmpty())
            return jsonText(fileUri(file.absolute));
        // Finds the file's base or appends it. The index makes the id that results already written
        // refer to, so m_bases may only grow at its end.
        std::size_t i = 0;
        while (i < m_bases.size() && m_bases[i] != file.base)
            ++i;
        if (i == m_bases.size())
            m_bases.push_back(file.base);
        return jsonText(file.relative.toPercentEncoding("/")) +
               ",\"uriBaseId\":" + jsonText(baseId(i));
    }

    // Held by reference: the catalogue given to makeSarifPrinter() must outlive the printer.
    const catalog::ColorCatalog &m_colors;
    // These three gather over one run and are not reset by start(), so each report needs a printer
    // of its own.
    int m_results = 0;
    std::vector<QByteArray> m_bases;
    std::vector<QByteArray> m_problems;
};

} // namespace

std::unique_ptr<Printer> makeSarifPrinter(const catalog::ColorCatalog &colors)
{
    return std::make_unique<SarifPrinter>(colors);
}

} // namespace scan
