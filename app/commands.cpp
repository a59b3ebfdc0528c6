// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commands.h"

#include "app/linereader.h"
#include "app/options.h"
#include "app/output.h"
#include "catalog/colordistance.h"
#include "catalog/colornotation.h"
#include "catalog/colortemplate.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/displayorders.h"
#include "catalog/legibility.h"
#include "catalog/webnames.h"
#include "lsp/stdioserver.h"
#include "palettefile/palettefile.h"
#include "scancommand.h"
#include "text/excerpt.h"

#include <QCoreApplication>

#include <cstring>
#include <optional>

namespace {

QByteArray latin1(const text::ShortString &text)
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

// The entry as the template makes it, one line; a constant the template
// has nothing for (%css without a CSS name) is said, where given after
// where, and left out.
std::optional<std::string> templated(const std::string &copyTemplate,
                                     const catalog::ColorCatalog &colors, int entry,
                                     const QString &where = {})
{
    try {
        return catalog::ExpandTemplate(copyTemplate, colors, entry) + '\n';
    } catch (const catalog::TemplateError &error) {
        const QString why = QString::fromStdString(error.reason());
        complain(where.isEmpty() ? why : where + QStringLiteral(": ") + why);
        return std::nullopt;
    }
}

int listColors(const Options &options, catalog::ColorCatalog &colors)
{
    std::vector<int> entries;
    const std::string filter = options.filter.toStdString();
    for (int entry : displayOrder(colors, options.order))
        if (catalog::MatchesFilter(colors, entry, filter))
            entries.push_back(entry);
    const catalog::Rgb background = options.background.value_or(catalog::White);
    if (options.minContrast)
        entries = catalog::LegibleEntries(colors, entries, background, *options.minContrast);
    // Nothing matches: nothing to print, as grep finds nothing.
    if (entries.empty())
        return 1;
    if (options.copyTemplate) {
        // The others are still printed; a constant left out is status 1.
        QByteArray text;
        bool leftOut = false;
        for (int entry : entries) {
            const std::optional<std::string> line = templated(*options.copyTemplate, colors, entry);
            leftOut = leftOut || !line;
            if (line)
                text += QByteArray::fromStdString(*line);
        }
        if (const int status = print(text))
            return status;
        return leftOut ? 1 : 0;
    }
    PaletteColumns columns{options.filter, std::nullopt};
    // With a least contrast asked for, what each one reaches is part of
    // the answer.
    if (options.minContrast)
        columns.contrastOn = background;
    return print(paletteFile(colors, entries, *paletteFormatNamed(options.format), columns));
}

// A colour a line needs far less; a longer line is no colour.
constexpr std::size_t LongestLine = 4096;

// The input as the output carries it: made visible, so that a terminal
// shown the output cannot be driven by it, and whole up to the line bound.
std::string carried(std::string_view input)
{
    return text::VisibleExcerpt(input, LongestLine);
}

// The colour as it was read, for a result's row: the input, the colour,
// whether it was brought into sRGB, and its alpha where it gave one.
void addReading(JsonObject &row, std::string_view input, const catalog::ColorReading &reading)
{
    row.setText("input", carried(input))
        .setText("colour", catalog::WebColor(reading.color))
        .setBool("mapped", reading.mapped);
    if (reading.alpha)
        row.setNumber("alpha", *reading.alpha);
    else
        row.setNull("alpha");
}

const std::vector<std::string> ReadingColumns = {"input", "colour", "mapped", "alpha"};

// --nearest for each colour given, in order: the arguments, and for "-"
// each line of standard input as it comes, answered before the next is
// waited for. A colour that cannot be read is said on standard error
// (with its line's number) and the rest are still answered.
int nearestColors(const Options &options, catalog::ColorCatalog &colors)
{
    const QStringList subjects = options.given.value(QStringLiteral("nearest"));
    // With more than one colour, each text line says which it answers.
    const bool several = subjects.size() > 1 || subjects.contains(QStringLiteral("-"));
    const catalog::Rgb background = options.background.value_or(catalog::White);
    const catalog::NearestColors search(colors);
    std::vector<std::string> columns = {"identifier", "red", "green", "blue",  "value",
                                        "decimal",    "hsl", "oklch", "deltaE"};
    // With a least contrast asked for, what each one reaches is part of
    // the answer.
    if (options.minContrast)
        columns.emplace_back("contrast");
    columns.insert(columns.end(), ReadingColumns.begin(), ReadingColumns.end());
    ResultWriter out(options.format, columns);
    bool unread = false, unanswered = false, leftOut = false;

    const auto answer = [&](std::string_view input, const QString &where) {
        catalog::ColorReading reading;
        if (const QString why = readColor(input, colors, &reading, where); !why.isEmpty()) {
            complain(where.isEmpty() ? why : where + QStringLiteral(": ") + why);
            unread = true;
            return;
        }
        // For a reader: cut short, as every outside text shown.
        const std::string prefix = several ? text::VisibleExcerpt(input) + "  " : std::string();
        int found = 0;
        for (const catalog::Match &m :
             search.Nearest(reading.color, options.minContrast ? colors.Count() : options.count)) {
            if (found == options.count)
                break;
            const double ratio =
                catalog::ContrastRatio(catalog::RgbOf(colors, m.entry), background);
            if (options.minContrast && ratio < *options.minContrast)
                continue;
            ++found;
            if (options.copyTemplate) {
                const std::optional<std::string> line =
                    templated(*options.copyTemplate, colors, m.entry, where);
                if (!line) {
                    leftOut = true;
                    continue;
                }
                out.addText(*line);
            } else {
                QByteArray line = latin1(colors.Identifier(m.entry)) + "  " +
                                  latin1(colors.ValueText(m.entry)) + "  " + twoDecimals(m.deltaE);
                if (options.minContrast)
                    line += "  " + twoDecimals(ratio);
                out.addText(prefix + line.toStdString() + '\n');
            }
            JsonObject row = paletteEntryObject(colors, m.entry);
            row.setNumber("deltaE", m.deltaE);
            if (options.minContrast)
                row.setNumber("contrast", ratio);
            addReading(row, input, reading);
            out.addRow(row);
        }
        unanswered = unanswered || found == 0;
    };

    for (const QString &subject : subjects) {
        if (subject != u"-") {
            answer(subject.toStdString(), {});
            continue;
        }
        int writeStatus = 0;
        LineReader lines(0, LongestLine);
        const int error = lines.read(
            [&](const LineReader::Line &line) {
                const QString where = QStringLiteral("line %1").arg(line.number);
                if (line.tooLong) {
                    complain(where + QStringLiteral(": longer than %1 bytes").arg(LongestLine));
                    unread = true;
                } else if (const std::size_t first = line.text.find_first_not_of(" \t");
                           first != std::string_view::npos) {
                    // The blanks around a line's colour are the list's layout.
                    const std::size_t last = line.text.find_last_not_of(" \t");
                    answer(line.text.substr(first, last - first + 1), where);
                }
                return true;
            },
            // What is answered goes out before more is waited for.
            [&] { return (writeStatus = out.flush()) == 0; });
        if (writeStatus)
            return writeStatus;
        if (error) {
            complain(QStringLiteral("cannot read standard input: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(error))));
            unread = true;
        }
    }
    if (const int status = out.finish())
        return status;
    if (unread)
        return 2;
    // A colour without an answer, or no colour at all: as grep finds
    // nothing.
    return unanswered || leftOut || !out.found() ? 1 : 0;
}

// The value text the palette writes its own constants in, $00rrggbb.
std::string valueText(const catalog::Rgb &color)
{
    return "$00" + catalog::WebColor(color).substr(1);
}

int describeColor(const Options &options, catalog::ColorCatalog &colors)
{
    const std::string input = options.subject.toStdString();
    catalog::ColorReading reading;
    if (const QString why = readColor(input, colors, &reading); !why.isEmpty())
        return fail(why);
    const catalog::Rgb &c = reading.color;
    const catalog::Match nearest = catalog::NearestColors(colors).Nearest(c, 1).front();
    const std::string identifier = colors.Identifier(nearest.entry).str();
    const struct
    {
        const char *key;
        std::string text;
    } notations[] = {
        {"hex", catalog::WebColor(c)},
        {"rgb", catalog::RgbText(c)},
        {"hsl", catalog::HslText(c)},
        {"hwb", catalog::HwbText(c)},
        {"lab", catalog::LabText(c)},
        {"lch", catalog::LchText(c)},
        {"oklab", catalog::OklabText(c)},
        {"oklch", catalog::OklchText(c)},
        {"value", valueText(c)},
        {"decimal", std::to_string((c.red << 16) | (c.green << 8) | c.blue)},
        {"tcolor", catalog::TColorText(c)},
    };
    Results results;
    results.oneObject = true;
    results.columns = {"input"};
    JsonObject &row = results.rows.emplace_back();
    for (const auto &n : notations) {
        results.columns.emplace_back(n.key);
        results.text +=
            QByteArray(n.key).leftJustified(9) + QByteArray::fromStdString(n.text) + '\n';
        if (std::string_view(n.key) == "decimal")
            row.setInteger(n.key, (c.red << 16) | (c.green << 8) | c.blue);
        else
            row.setText(n.key, n.text);
    }
    results.text += "nearest  " + QByteArray::fromStdString(identifier) + "  " +
                    twoDecimals(nearest.deltaE) + '\n';
    row.setLatin1Text("nearest", identifier).setNumber("deltaE", nearest.deltaE);
    addReading(row, input, reading);
    for (const char *key : {"nearest", "deltaE", "colour", "mapped", "alpha"})
        results.columns.emplace_back(key);
    return printResults(options.format, results);
}

int contrastOf(const Options &options, catalog::ColorCatalog &colors)
{
    catalog::Rgb color;
    if (const QString why = readColor(options.subject, colors, &color); !why.isEmpty())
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
    if (const QString why = readColor(options.subject, colors, &color); !why.isEmpty())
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
    // Up to nineteen thousand lines, "clRed  clWhite  4.00  AA": built as
    // bytes, with no conversion a line, each identifier and grade with the
    // blanks after or before it made once, into room that is not cleared
    // first and is more than enough.
    const int n = colors.Count();
    std::vector<std::string> identifiers(static_cast<std::size_t>(n) + 1);
    std::size_t longest = 0;
    for (int entry = 1; entry <= n; ++entry) {
        std::string &named = identifiers[static_cast<std::size_t>(entry)];
        named = std::string(colors.Identifier(entry).view()) + "  ";
        longest = std::max(longest, named.size());
    }
    std::string grades[4];
    for (const catalog::ContrastGrade grade :
         {catalog::ContrastGrade::AAA, catalog::ContrastGrade::AA, catalog::ContrastGrade::AALarge,
          catalog::ContrastGrade::Fail})
        grades[static_cast<int>(grade)] = "  " + std::string(catalog::GradeName(grade)) + '\n';
    constexpr std::size_t LongestRest = 32 + 2 + 8 + 1; // a ratio, blanks, "AA-large", line end
    QByteArray out(static_cast<qsizetype>(pairs.size() * (2 * longest + LongestRest)),
                   Qt::Uninitialized);
    char *at = out.data();
    const auto put = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    char buffer[32];
    std::string slow;
    for (const catalog::ContrastPair &p : pairs) {
        put(identifiers[static_cast<std::size_t>(p.foreground)]);
        put(identifiers[static_cast<std::size_t>(p.background)]);
        // Room for 32 characters of it; a ratio from 1 to 21 takes five.
        put(twoDecimalsText(p.ratio, buffer, slow).substr(0, 32));
        put(grades[static_cast<int>(catalog::GradeOf(p.ratio))]);
    }
    out.truncate(at - out.constData());
    return print(out);
}

int colorNames(const Options &, catalog::ColorCatalog &colors)
{
    QByteArray out;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        out += latin1(colors.Identifier(entry)) + '\n';
    for (const catalog::WebName &css : catalog::CssColors())
        out += QByteArray(css.name) + '\n';
    return print(out);
}

// Reached only for --help's sake: the scanner reads its own options
// before these are read.
int scanSources(const Options &, catalog::ColorCatalog &)
{
    return runScanCommand(QCoreApplication::arguments());
}

int languageServer(const Options &, catalog::ColorCatalog &)
{
    return lsp::runLanguageServer();
}

constexpr std::string_view Results_ = "text csv json";

constexpr CommandSpec Commands[] = {
    {.name = "colour-names",
     .help = "Print every identifier, then every CSS name, one a line.",
     .formats = Results_,
     .run = colorNames,
     // For the shells' completion.
     .hidden = true},
    {.name = "list",
     .help = "Print every constant, one line each.",
     .formats = "text csv json gpl css",
     .run = listColors},
    {.name = "nearest",
     .value = "colour",
     .help = "Print the constants nearest to <colour> by CIEDE2000. Given several times, each "
             "is answered in order; - reads one colour a line from standard input, each "
             "answered as it comes (one that cannot be read: status 2, the rest answered).",
     .formats = Results_,
     .run = nearestColors,
     .repeat = Repeat::Many},
    {.name = "describe",
     .value = "colour",
     .help = "Print <colour> in every notation (hex, rgb(), hsl(), hwb(), lab(), lch(), oklab(), "
             "oklch(), the value text, decimal, TColor) with its nearest constant.",
     .formats = Results_,
     .run = describeColor},
    {.name = "contrast",
     .value = "colour",
     .help = "Print the WCAG contrast of <colour> on white and on black, or on --on, with its "
             "grade (AAA, AA, AA-large, fail).",
     .formats = Results_,
     .run = contrastOf},
    {.name = "simulate",
     .value = "colour",
     .help = "Print <colour> as --vision sees it (Machado et al. 2009).",
     .formats = Results_,
     .needs = "vision",
     .run = simulateVision},
    {.name = "confusable",
     .value = "vision",
     .help = "Print the pairs of constants that <vision> cannot tell apart: CIEDE2000 under 2.0 "
             "simulated, 10.0 or more in truth; none: status 1.",
     .formats = Results_,
     .run = confusablePairs},
    {.name = "pairs",
     .help = "Print every ordered pair of constants (text on background) whose WCAG contrast "
             "reaches --min-contrast, highest first; with --vision, of the colours as that "
             "vision sees them; none: status 1.",
     .formats = Results_,
     .run = contrastPairs},
    {.name = "scan",
     .help = "Report the colour literals in the source files under [path...] with the constant "
             "nearest to each (--scan --help lists its options).",
     .formats = Results_,
     .run = scanSources},
    {.name = "lsp",
     .help = "Serve editors as a language server on standard input and output: each colour "
             "literal's swatch, its nearest constant, contrast and a quick fix.",
     // It speaks the protocol's JSON whatever --format says.
     .formats = "text",
     .run = languageServer},
};

} // namespace

std::span<const CommandSpec> commandTable()
{
    return Commands;
}
