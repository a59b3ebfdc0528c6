// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the language server knows of the open documents, in the terms of
// the text alone: UTF-16 offsets, the scanner's literals and findings, the
// texts a client is shown. It knows nothing of JSON or of the client's
// encoding of positions; the protocol layer (languageserver.h) turns one
// into the other. The analysis is the scanner's, so the editor and
// --scan never disagree about a literal.
#pragma once

#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "catalog/contrast.h"
#include "scan/finding.h"
#include "scan/language.h"
#include "scan/lineindex.h"
#include "scan/literal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace lsp {

struct ColorSettings
{
    // The ΔE 2000 within which a literal is reported, as --max-delta.
    double maxDelta = 1.0;
    // Only literals that are a constant's value exactly.
    bool exactOnly = false;
    catalog::Rgb background = catalog::White;
    bool diagnostics = true;
};

struct Document
{
    scan::Language language;
    QString text;
    // Its size in UTF-8, as it came over the wire, kept up with each edit.
    qsizetype bytes = 0;
    int version = 0;
    // Built on text, and anew whenever it changes.
    std::unique_ptr<scan::LineIndex> lines;
    std::vector<scan::Finding> findings; // in the order of the text
};

struct TextDiagnostic
{
    qsizetype begin = 0, end = 0;
    QString message;
};

struct Presentation
{
    QString text;
};

class ColorService
{
public:
    // The largest document read, in UTF-8 bytes as it came.
    static constexpr qsizetype MaxDocumentBytes = 10 * 1024 * 1024;
    // The most colours, diagnostics or actions one answer lists: a 10 MiB
    // text of short literals would otherwise make answers of hundreds of
    // MiB, which no editor reads and this server would hold whole.
    static constexpr std::size_t MaxListed = 100'000;

    ColorService();
    ~ColorService();

    const catalog::ColorCatalog &colors() const { return m_colors; }

    const ColorSettings &settings() const { return m_settings; }
    void setSettings(const ColorSettings &settings) { m_settings = settings; }
    // The user's copy formats, each checked already.
    void setCopyFormats(const QStringList &formats) { m_copyFormats = formats; }

    // false, and nothing kept, for a text over MaxDocumentBytes.
    bool open(const QString &uri, scan::Language language, QString text, int version);
    // Replaces [begin, end) of the text; analyse() after the last one.
    // false, and the document closed, where it would grow over the bound.
    bool replace(const QString &uri, qsizetype begin, qsizetype end, QStringView text);
    bool replaceAll(const QString &uri, QString text);
    void setVersion(const QString &uri, int version);
    void analyse(const QString &uri);
    void close(const QString &uri);
    const Document *document(const QString &uri) const;
    QStringList uris() const { return m_documents.keys(); }

    // The literals that overlap [begin, end), or, for an empty range, that
    // the cursor is in or at either end of, as a cursor just after a
    // literal is on it.
    std::vector<const scan::Finding *> findingsAt(const Document &document, qsizetype begin,
                                                  qsizetype end) const;
    // At most `most`, in the text's order.
    std::vector<TextDiagnostic> diagnostics(const Document &document, std::size_t most) const;
    bool reported(const scan::Finding &finding) const;
    QString hover(const scan::Finding &finding) const;
    // The quick fix's replacement, as --scan --fix writes it.
    std::optional<QString> fix(const Document &document, const scan::Finding &finding) const;
    // For a colour picked in the editor over [begin, end).
    std::vector<Presentation> presentations(const Document &document, const catalog::Rgb &color,
                                            double alpha, qsizetype begin, qsizetype end) const;

    static qsizetype utf8Size(QStringView text);

private:
    void rebuild(Document &document) const;

    catalog::ColorCatalog m_colors;
    catalog::NearestColors m_nearest;
    ColorSettings m_settings;
    QStringList m_copyFormats;
    QHash<QString, std::shared_ptr<Document>> m_documents;
    // Each colour's analysis, its literal aside, for the next change.
    mutable QHash<int, scan::Finding> m_analysed;
    static constexpr qsizetype MaxRemembered = 1 << 16;
};

// The picked colour written as the literal is written: the same notation,
// digits' case and channel order; empty where the literal's notation is not
// one of those.
QString inNotationOf(const QString &literal, const catalog::Rgb &color, double alpha,
                     const catalog::Rgb &literalColor, std::optional<double> literalAlpha);

} // namespace lsp
