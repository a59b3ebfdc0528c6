// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commands.h"

#include "app/options.h"
#include "app/output.h"
#include "catalog/colordistance.h"
#include "catalog/colortemplate.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/displayorders.h"
#include "catalog/legibility.h"
#include "catalog/webnames.h"
#include "lsp/stdioserver.h"
#include "palettefile/palettefile.h"
#include "scan/scancommand.h"

#include <QCoreApplication>

namespace {

QByteArray latin1(const platform::ShortString &text)
{
    return QByteArray::fromStdString(text.str());
}

QByteArray gradeName(double ratio)
{
    const std::string_view name = catalog::GradeName(catalog::GradeOf(ratio));
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::vector<int> displayOrder(catalog::ColorCatalog &colors, const QString &order)
{
    std::vector<int> entries;
    const auto collect = [&](int entry, int) { entries.push_back(entry); };
    if (order == u"name")
        catalog::OrderByName(colors, collect);
    else
        catalog::OrderByChannel(colors,
                                order == u"red"     ? "R"
                                : order == u"green" ? "G"
                                                    : "B",
                                collect);
    return entries;
}

// Each entry as the template makes it, one line each.
QByteArray templated(const std::string &copyTemplate, const catalog::ColorCatalog &colors,
                     const std::vector<int> &entries)
{
    QByteArray out;
    for (int entry : entries) {
        // A constant the template has nothing for (%css without a CSS
        // name) is said and left out; the others are still printed.
        try {
            out += QByteArray::fromStdString(catalog::ExpandTemplate(copyTemplate, colors, entry)) +
                   '\n';
        } catch (const catalog::TemplateError &error) {
            complain(QString::fromStdString(error.reason()));
        }
    }
    return out;
}

int listColours(const Options &options, catalog::ColorCatalog &colors)
{
    std::vector<int> entries;
    for (int entry : displayOrder(colors, options.order))
        if (catalog::MatchesFilter(colors, entry, options.filter.toStdString()))
            entries.push_back(entry);
    const catalog::Rgb background = options.background.value_or(catalog::White);
    if (options.minContrast)
        entries = catalog::LegibleEntries(colors, entries, background, *options.minContrast);
    // Nothing matches: nothing to print, as grep finds nothing.
    if (entries.empty())
        return 1;
    if (options.copyTemplate)
        return print(templated(*options.copyTemplate, colors, entries));
    PaletteColumns columns{options.filter, std::nullopt};
    // With a least contrast asked for, what each one reaches is part of
    // the answer.
    if (options.minContrast)
        columns.contrastOn = background;
    return print(paletteFile(colors, entries, *paletteFormatNamed(options.format), columns));
}

int nearestColours(const Options &options, catalog::ColorCatalog &colors)
{
    catalog::Rgb color;
    if (const QString why = readColour(options.subject, colors, &color); !why.isEmpty())
        return fail(why);
    const catalog::Rgb background = options.background.value_or(catalog::White);
    const catalog::NearestColors nearestColors(colors);
    Results results;
    results.columns = {"identifier", "red", "green", "blue",  "value",
                       "decimal",    "hsl", "oklch", "deltaE"};
    // With a least contrast asked for, what each one reaches is part of
    // the answer.
    if (options.minContrast)
        results.columns.emplace_back("contrast");
    for (const catalog::Match &m : nearestColors.Nearest(color, colors.Count())) {
        if (static_cast<qsizetype>(results.rows.size()) == options.count)
            break;
        const double ratio = catalog::ContrastRatio(catalog::RgbOf(colors, m.entry), background);
        if (options.minContrast && ratio < *options.minContrast)
            continue;
        if (options.copyTemplate) {
            results.text += templated(*options.copyTemplate, colors, {m.entry});
        } else {
            results.text += latin1(colors.Identifier(m.entry)) + "  " +
                            latin1(colors.ValueText(m.entry)) + "  " + twoDecimals(m.deltaE);
            if (options.minContrast)
                results.text += "  " + twoDecimals(ratio);
            results.text += '\n';
        }
        JsonObject object = paletteEntryObject(colors, m.entry);
        object.setNumber("deltaE", m.deltaE);
        if (options.minContrast)
            object.setNumber("contrast", ratio);
        results.rows.push_back(std::move(object));
    }
    return printResults(options.format, results);
}

int contrastOf(const Options &options, catalog::ColorCatalog &colors)
{
    catalog::Rgb color;
    if (const QString why = readColour(options.subject, colors, &color); !why.isEmpty())
        return fail(why);
    // One --on prints the ratio alone, as it always has; several name each
    // background as it was given.
    std::vector<std::pair<QString, catalog::Rgb>> backgrounds{
        {QStringLiteral("white"), catalog::White}, {QStringLiteral("black"), catalog::Black}};
    if (options.backgrounds.size() == 1)
        backgrounds = {{QString(), options.backgrounds.front().second}};
    else if (!options.backgrounds.empty())
        backgrounds = options.backgrounds;
    Results results;
    results.columns = {"foreground", "background", "ratio", "grade"};
    for (const auto &[name, ground] : backgrounds) {
        const double ratio = catalog::ContrastRatio(color, ground);
        if (!name.isEmpty())
            results.text += shown(name).toUtf8() + "  ";
        results.text += twoDecimals(ratio) + "  " + gradeName(ratio) + '\n';
        results.rows.emplace_back()
            .setText("foreground", catalog::WebColor(color))
            .setText("background", catalog::WebColor(ground))
            .setNumber("ratio", ratio)
            .setText("grade", catalog::GradeName(catalog::GradeOf(ratio)));
    }
    return printResults(options.format, results);
}

int simulateVision(const Options &options, catalog::ColorCatalog &colors)
{
    catalog::Rgb color;
    if (const QString why = readColour(options.subject, colors, &color); !why.isEmpty())
        return fail(why);
    const catalog::Rgb seen = catalog::Simulate(color, options.vision, options.severityTenths);
    Results results;
    results.columns = {"colour", "vision", "severity", "simulated"};
    results.oneObject = true;
    results.text = QByteArray::fromStdString(catalog::WebColor(seen)) + '\n';
    results.rows.emplace_back()
        .setText("colour", catalog::WebColor(color))
        .setText("vision", catalog::VisionName(options.vision))
        .setNumber("severity", options.severityTenths / 10.0)
        .setText("simulated", catalog::WebColor(seen));
    return printResults(options.format, results);
}

int confusablePairs(const Options &options, catalog::ColorCatalog &colors)
{
    Results results;
    results.columns = {"first", "second", "deltaE", "simulatedDeltaE"};
    for (const catalog::ConfusablePair &p :
         catalog::ConfusablePairs(colors, options.vision, options.severityTenths)) {
        results.text += latin1(colors.Identifier(p.first)) + "  " +
                        latin1(colors.Identifier(p.second)) + "  " + twoDecimals(p.deltaE) + "  " +
                        twoDecimals(p.simulatedDeltaE) + '\n';
        results.rows.emplace_back()
            .setLatin1Text("first", colors.Identifier(p.first).view())
            .setLatin1Text("second", colors.Identifier(p.second).view())
            .setNumber("deltaE", p.deltaE)
            .setNumber("simulatedDeltaE", p.simulatedDeltaE);
    }
    return printResults(options.format, results);
}

int contrastPairs(const Options &options, catalog::ColorCatalog &colors)
{
    const std::vector<catalog::ContrastPair> pairs = catalog::ContrastPairs(
        colors, options.minContrast.value_or(catalog::LeastRatio(catalog::LegibleLevel::AA)),
        options.simulated ? std::optional<catalog::Vision>(options.vision) : std::nullopt,
        options.severityTenths);
    if (options.format != u"text") {
        Results results;
        results.columns = {"foreground", "background", "ratio", "grade"};
        results.rows.reserve(pairs.size());
        for (const catalog::ContrastPair &p : pairs)
            results.rows.emplace_back()
                .setLatin1Text("foreground", colors.Identifier(p.foreground).view())
                .setLatin1Text("background", colors.Identifier(p.background).view())
                .setNumber("ratio", p.ratio)
                .setText("grade", catalog::GradeName(catalog::GradeOf(p.ratio)));
        return printResults(options.format, results);
    }
    // No pair reaches the ratio: nothing to print, as grep finds nothing.
    if (pairs.empty())
        return 1;
    // Nineteen thousand lines: built as bytes, with no conversion a line.
    QByteArray out;
    out.reserve(static_cast<qsizetype>(pairs.size()) * 40);
    const auto append = [&out](std::string_view text) {
        out.append(text.data(), static_cast<qsizetype>(text.size()));
    };
    for (const catalog::ContrastPair &p : pairs) {
        append(colors.Identifier(p.foreground).view());
        append("  ");
        append(colors.Identifier(p.background).view());
        append("  ");
        out += twoDecimals(p.ratio);
        append("  ");
        append(catalog::GradeName(catalog::GradeOf(p.ratio)));
        out += '\n';
    }
    return print(out);
}

int colourNames(const Options &, catalog::ColorCatalog &colors)
{
    QByteArray out;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        out += latin1(colors.Identifier(entry)) + '\n';
    for (const catalog::WebName &css : catalog::CssColours())
        out += QByteArray(css.name) + '\n';
    return print(out);
}

// Reached only for --help's sake: the scanner reads its own options
// before these are read.
int scanSources(const Options &, catalog::ColorCatalog &)
{
    return scan::runScanCommand(QCoreApplication::arguments());
}

int languageServer(const Options &, catalog::ColorCatalog &)
{
    return lsp::runLanguageServer();
}

constexpr std::string_view Results_ = "text csv json";

constexpr CommandSpec Commands[] = {
    // For the shells' completion.
    {"colour-names",
     "",
     "Print every identifier, then every CSS name, one a line.",
     Results_,
     {},
     colourNames,
     true},
    {"list", "", "Print every constant, one line each.", "text csv json gpl css", {}, listColours},
    {"nearest",
     "colour",
     "Print the constants nearest to <colour> by CIEDE2000.",
     Results_,
     {},
     nearestColours},
    {"contrast",
     "colour",
     "Print the WCAG contrast of <colour> on white and on black, or on --on, with its grade "
     "(AAA, AA, AA-large, fail).",
     Results_,
     {},
     contrastOf},
    {"simulate", "colour", "Print <colour> as --vision sees it (Machado et al. 2009).", Results_,
     "vision", simulateVision},
    {"confusable",
     "vision",
     "Print the pairs of constants that <vision> cannot tell apart: CIEDE2000 under 2.0 "
     "simulated, 10.0 or more in truth; none: status 1.",
     Results_,
     {},
     confusablePairs},
    {"pairs",
     "",
     "Print every ordered pair of constants (text on background) whose WCAG contrast reaches "
     "--min-contrast, highest first; with --vision, of the colours as that vision sees them; "
     "none: status 1.",
     Results_,
     {},
     contrastPairs},
    {"scan",
     "",
     "Report the colour literals in the source files under [path...] with the constant nearest "
     "to each (--scan --help lists its options).",
     Results_,
     {},
     scanSources},
    {"lsp",
     "",
     "Serve editors as a language server on standard input and output: each colour literal's "
     "swatch, its nearest constant, contrast and a quick fix.",
     Results_,
     {},
     languageServer},
};

} // namespace

std::span<const CommandSpec> commandTable()
{
    return Commands;
}
