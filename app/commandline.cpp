// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "arguments.h"
#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "catalog/colornotation.h"
#include "catalog/colortemplate.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/displayorders.h"
#include "catalog/legibility.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "palettefile/palettefile.h"
#include "text/excerpt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace {

QString fromShort(const text::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

QString webColour(const catalog::Rgb &color)
{
    return QString::fromStdString(catalog::WebColor(color));
}

QString gradeName(double ratio)
{
    return QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio)));
}

QByteArray twoDecimals(double value)
{
    return QByteArray::number(value, 'f', 2);
}

// An outside text inside a message: short, and one line that cannot
// drive the terminal.
QString shown(const QString &outside)
{
    return QString::fromStdString(text::VisibleExcerpt(outside.toStdString()));
}

// One line on standard error, whatever went into it.
void complain(const QString &why)
{
    const std::string line =
        text::VisibleExcerpt(why.toStdString(), std::numeric_limits<std::size_t>::max());
    std::fprintf(stderr, "colorpalette: %s\n", line.c_str());
}

int fail(const QString &why)
{
    complain(why);
    return 2;
}

// The output, written whole or said to have failed: a full disk or a
// closed standard output is an error, not a silent success.
int print(const QByteArray &text)
{
    const std::size_t size = static_cast<std::size_t>(text.size());
    errno = 0;
    if (std::fwrite(text.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0)
        return 0;
    const int error = errno ? errno : EIO;
    complain(QStringLiteral("cannot write the output: %1")
                 .arg(QString::fromLocal8Bit(std::strerror(error))));
    return 1;
}

// The usage line names the program as it is typed, whatever path or name
// it was started by; nothing else in the text is touched.
QString helpNamedAsTyped(QString help)
{
    const QString usage = QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst();
    if (help.startsWith(usage))
        help.replace(0, usage.size(), QStringLiteral("Usage: colorpalette"));
    return help;
}

// Qt's own options, which open the window with one dash or two: the same
// list the argument sorter reads.
QList<QCommandLineOption> qtWindowOptions()
{
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    QList<QCommandLineOption> list;
    for (const QtWindowOption &o : QtWindowOptions())
        list.append(o.takesValue()
                        ? QCommandLineOption(text(o.name), text(o.description), text(o.value))
                        : QCommandLineOption(text(o.name), text(o.description)));
    return list;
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

enum class Command
{
    List,
    Nearest,
    Contrast,
    Simulate,
    Confusable,
    ColourNames,
    Pairs
};

// What the arguments ask for, read and checked: a command gets only
// options it can use, each already in range.
struct Options
{
    Command command = Command::List;
    // The command's own value: a colour, or --confusable's vision.
    QString subject;
    QString order = QStringLiteral("name");
    QString format = QStringLiteral("text");
    QString filter;
    int count = 3;
    std::optional<double> minContrast;
    // --on, when given: the first of them, and all with their texts.
    std::optional<catalog::Rgb> background;
    std::vector<std::pair<QString, catalog::Rgb>> backgrounds;
    catalog::Vision vision = catalog::Vision::Protan;
    // --pairs with --vision.
    bool simulated = false;
    int severityTenths = 10;
    // --template, checked.
    std::optional<std::string> copyTemplate;

    bool json() const { return format == u"json"; }
};

// The options as the parser knows them.
struct OptionSet
{
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("Print every constant, one line each.")};
    QCommandLineOption nearest{
        QStringLiteral("nearest"),
        QStringLiteral("Print the constants nearest to <colour> by CIEDE2000."),
        QStringLiteral("colour")};
    QCommandLineOption contrast{
        QStringLiteral("contrast"),
        QStringLiteral("Print the WCAG contrast of <colour> on white and on black, or on "
                       "--on, with its grade (AAA, AA, AA-large, fail)."),
        QStringLiteral("colour")};
    QCommandLineOption simulate{
        QStringLiteral("simulate"),
        QStringLiteral("Print <colour> as --vision sees it (Machado et al. 2009)."),
        QStringLiteral("colour")};
    QCommandLineOption confusable{
        QStringLiteral("confusable"),
        QStringLiteral("Print the pairs of constants that <vision> cannot tell apart: "
                       "CIEDE2000 under 2.0 simulated, 10.0 or more in truth; none: status 1."),
        QStringLiteral("vision")};
    QCommandLineOption order{
        QStringLiteral("order"),
        QStringLiteral("With --list: the display order, name, red, green or blue (name)."),
        QStringLiteral("order"), QStringLiteral("name")};
    QCommandLineOption format{
        QStringLiteral("format"),
        QStringLiteral("text, csv or json (text), for every command; --list also takes gpl (a "
                       "GIMP palette) and css (custom properties)."),
        QStringLiteral("format"), QStringLiteral("text")};
    QCommandLineOption count{QStringLiteral("count"),
                             QStringLiteral("With --nearest: how many constants, 1 to 140 (3)."),
                             QStringLiteral("k"), QStringLiteral("3")};
    QCommandLineOption on{
        QStringLiteral("on"),
        QStringLiteral("With --contrast or --min-contrast: the background (white)."),
        QStringLiteral("colour")};
    QCommandLineOption minContrast{
        QStringLiteral("min-contrast"),
        QStringLiteral("With --nearest or --list: only constants whose contrast on the "
                       "background is at least <ratio>, 1 to 21 (--list then ends each line "
                       "with the ratio and grade); none: status 1. With --pairs, the least "
                       "ratio of a pair (4.5)."),
        QStringLiteral("ratio")};
    QCommandLineOption pairs{
        QStringLiteral("pairs"),
        QStringLiteral("Print every ordered pair of constants (text on background) whose WCAG "
                       "contrast reaches --min-contrast, highest first; with --vision, of the "
                       "colours as that vision sees them; none: status 1.")};
    QCommandLineOption vision{
        QStringLiteral("vision"),
        QStringLiteral("With --simulate or --pairs: protan, deutan, tritan or achromat (each "
                       "colour as the grey of its luminance), or protanopia, deuteranopia, "
                       "tritanopia or achromatopsia."),
        QStringLiteral("vision")};
    QCommandLineOption severity{
        QStringLiteral("severity"),
        QStringLiteral("With --simulate, --confusable or --pairs --vision: 0.1 to 1.0 in steps "
                       "of 0.1 (1.0)."),
        QStringLiteral("s"), QStringLiteral("1.0")};
    QCommandLineOption copyTemplate{
        QStringLiteral("template"),
        QStringLiteral("With --list or --nearest, in place of --format: print each constant as "
                       "<template>, its fields filled in: %r %g %b, %rf %gf %bf (0 to 1), %HEX "
                       "%hex, %id, %value, %number, %h %s %l (HSL), %L %C %H (OKLCH); %{r} "
                       "before letters, %% for a percent sign."),
        QStringLiteral("template")};
    // For the shells' completion: not in --help, as no reader needs it.
    QCommandLineOption colourNames{
        QStringLiteral("colour-names"),
        QStringLiteral("Print every identifier, then every CSS name, one a line.")};
    QCommandLineOption filter{
        QStringLiteral("filter"),
        QStringLiteral("With --list: only the constants whose identifier, or CSS name, contains "
                       "<text>, case ignored; none: status 1."),
        QStringLiteral("text")};
};

// Every form a colour may be given in, as --help and the error for a text
// that is none of them list it.
const QString ColourForms = QString::fromStdString(catalog::ColorTextForms());

// The colour a text names, or the error that says why it is none. What
// the text said beyond the colour (an alpha, a colour outside sRGB) goes
// to standard error as a note, the output as it always is.
QString readColour(const QString &text, const catalog::ColorCatalog &colors, catalog::Rgb *color)
{
    try {
        const catalog::ColorReading reading = catalog::ReadColor(text.toStdString(), colors);
        *color = reading.color;
        if (const std::string alpha = catalog::AlphaNote(reading); !alpha.empty())
            complain(QStringLiteral("\"%1\": %2").arg(shown(text), QString::fromStdString(alpha)));
        if (reading.mapped)
            complain(QStringLiteral("\"%1\" lies outside sRGB: mapped into it as %2")
                         .arg(shown(text), webColour(reading.color)));
        return {};
    } catch (const catalog::ColorTextError &error) {
        // The catalogue's own words: the notation it found malformed, or
        // every form it reads.
        return QString::fromUtf8(error.what());
    }
}

// A colour vision by the name the command line has always taken (protan)
// or by the one the window shows (protanopia), case ignored.
std::optional<catalog::Vision> visionNamed(const QString &name)
{
    const struct
    {
        const char *name;
        catalog::Vision vision;
    } conditions[] = {{"protanopia", catalog::Vision::Protan},
                      {"deuteranopia", catalog::Vision::Deutan},
                      {"tritanopia", catalog::Vision::Tritan},
                      {"achromatopsia", catalog::Vision::Achromat}};
    for (const auto &c : conditions)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return c.vision;
    return catalog::VisionNamed(name.toLower().toStdString());
}

const QString VisionNames = QStringLiteral("protan, deutan, tritan or achromat (or protanopia, "
                                           "deuteranopia, tritanopia, achromatopsia)");

// What the parser says is wrong. Qt's own message names the unknown
// options whole, however long: here they are named as every other outside
// text is, cut short.
QString parseError(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    const QString names = unknown.join(QStringLiteral(", "));
    const QString error = parser.errorText();
    if (unknown.size() == 1 && error == QCommandLineParser::tr("Unknown option '%1'.").arg(names))
        return QCommandLineParser::tr("Unknown option '%1'.").arg(shown(names));
    if (unknown.size() > 1 && error == QCommandLineParser::tr("Unknown options: %1.").arg(names))
        return QCommandLineParser::tr("Unknown options: %1.").arg(shown(names));
    return error;
}

// The options the arguments give, or the status to end with instead: after
// the help or the version is printed, or one line says what cannot be used.
std::variant<Options, int> readOptions(const catalog::ColorCatalog &colors)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The 140 named colour constants, with their values ready to paste. "
                       "Without options, the palette window opens. A <colour> is %1.")
            .arg(ColourForms));
    parser.addHelpOption();
    parser.addVersionOption();
    OptionSet o;
    o.colourNames.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({o.colourNames, o.list, o.nearest, o.contrast, o.simulate, o.confusable,
                       o.pairs, o.order, o.format, o.count, o.on, o.minContrast, o.vision,
                       o.severity, o.filter, o.copyTemplate});

    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parseError(parser));
    if (parser.isSet(QStringLiteral("help-all"))) {
        parser.addOptions(qtWindowOptions());
        return print(helpNamedAsTyped(parser.helpText()).toUtf8());
    }
    if (parser.isSet(QStringLiteral("help")))
        return print(helpNamedAsTyped(parser.helpText()).toUtf8());
    if (parser.isSet(QStringLiteral("version")))
        return print((QCoreApplication::applicationName() + u' ' +
                      QCoreApplication::applicationVersion() + u'\n')
                         .toUtf8());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'")
                        .arg(shown(parser.positionalArguments().constFirst())));

    // Each option with what it goes with.
    const struct
    {
        const QCommandLineOption &option;
        bool allowed;
        const char *with;
    } companions[] = {
        {o.order, parser.isSet(o.list), "--list"},
        {o.filter, parser.isSet(o.list), "--list"},
        {o.count, parser.isSet(o.nearest), "--nearest"},
        {o.minContrast, parser.isSet(o.nearest) || parser.isSet(o.list) || parser.isSet(o.pairs),
         "--nearest, --list or --pairs"},
        {o.on,
         parser.isSet(o.contrast) ||
             (parser.isSet(o.minContrast) && (parser.isSet(o.nearest) || parser.isSet(o.list))),
         "--contrast, or --min-contrast with --nearest or --list"},
        {o.vision, parser.isSet(o.simulate) || parser.isSet(o.pairs), "--simulate or --pairs"},
        {o.severity,
         parser.isSet(o.simulate) || parser.isSet(o.confusable) ||
             (parser.isSet(o.pairs) && parser.isSet(o.vision)),
         "--simulate, --confusable or --pairs --vision"},
        {o.copyTemplate, parser.isSet(o.list) || parser.isSet(o.nearest), "--list or --nearest"},
    };
    for (const auto &c : companions)
        if (parser.isSet(c.option) && !c.allowed)
            return fail(QStringLiteral("--%1 goes with %2")
                            .arg(c.option.names().constFirst(), QString::fromLatin1(c.with)));

    const struct
    {
        const QCommandLineOption &option;
        Command command;
    } commands[] = {
        {o.list, Command::List},
        {o.nearest, Command::Nearest},
        {o.contrast, Command::Contrast},
        {o.simulate, Command::Simulate},
        {o.confusable, Command::Confusable},
        {o.colourNames, Command::ColourNames},
        {o.pairs, Command::Pairs},
    };
    Options options;
    int given = 0;
    for (const auto &c : commands)
        if (parser.isSet(c.option)) {
            ++given;
            options.command = c.command;
            if (c.command != Command::Pairs)
                options.subject = parser.value(c.option);
        }
    if (given != 1)
        return fail(QStringLiteral("give one of --list, --nearest COLOUR, --contrast COLOUR, "
                                   "--simulate COLOUR, --confusable VISION or --pairs (--help "
                                   "says more)"));

    options.order = parser.value(o.order);
    if (!QStringList{"name", "red", "green", "blue"}.contains(options.order))
        return fail(QStringLiteral("unknown order '%1'; give name, red, green or blue")
                        .arg(shown(options.order)));
    options.filter = parser.value(o.filter);
    options.format = parser.value(o.format);
    const QStringList formats = options.command == Command::List
                                    ? QStringList{"text", "csv", "json", "gpl", "css"}
                                    : QStringList{"text", "csv", "json"};
    if (!formats.contains(options.format))
        return fail(QStringLiteral("unknown format '%1'; give %2")
                        .arg(shown(options.format), formats.join(QStringLiteral(", "))));
    bool isNumber = false;
    options.count = parser.value(o.count).toInt(&isNumber);
    if (!isNumber || options.count < 1 ||
        options.count > static_cast<int>(catalog::BuiltInColorCount))
        return fail(QStringLiteral("count '%1' is not a number from 1 to %2")
                        .arg(shown(parser.value(o.count)))
                        .arg(catalog::BuiltInColorCount));
    if (parser.isSet(o.minContrast)) {
        const double least = parser.value(o.minContrast).toDouble(&isNumber);
        if (!isNumber || !(least >= 1 && least <= 21))
            return fail(QStringLiteral("minimum contrast '%1' is not a ratio from 1 to 21")
                            .arg(shown(parser.value(o.minContrast))));
        options.minContrast = least;
    }
    if (options.command == Command::Pairs && !options.minContrast)
        options.minContrast = catalog::LeastRatio(catalog::LegibleLevel::AA);
    if (parser.isSet(o.copyTemplate)) {
        if (parser.isSet(o.format))
            return fail(QStringLiteral("--template takes the place of --format; give one"));
        try {
            const std::string text = parser.value(o.copyTemplate).toStdString();
            catalog::CheckTemplate(text);
            options.copyTemplate = text;
        } catch (const catalog::TemplateError &error) {
            return fail(QString::fromStdString(error.what()));
        }
    }
    const double severity = parser.value(o.severity).toDouble(&isNumber);
    options.severityTenths = static_cast<int>(std::lround(severity * 10));
    if (!isNumber || options.severityTenths < 1 || options.severityTenths > 10 ||
        std::abs(severity * 10 - options.severityTenths) > 1e-9)
        return fail(QStringLiteral("severity '%1' is not one of 0.1, 0.2 ... 1.0")
                        .arg(shown(parser.value(o.severity))));
    if (options.command == Command::Simulate || options.command == Command::Confusable ||
        (options.command == Command::Pairs && parser.isSet(o.vision))) {
        const QString visionText =
            options.command == Command::Confusable ? options.subject : parser.value(o.vision);
        const std::optional<catalog::Vision> vision = visionNamed(visionText);
        if (!vision)
            return fail(options.command == Command::Simulate && !parser.isSet(o.vision)
                            ? QStringLiteral("--simulate needs --vision %1").arg(VisionNames)
                            : QStringLiteral("unknown vision '%1'; give %2")
                                  .arg(shown(visionText), VisionNames));
        options.vision = *vision;
        options.simulated = true;
    }
    const QStringList onTexts = parser.values(o.on);
    if (onTexts.size() > 1 && options.command != Command::Contrast)
        return fail(QStringLiteral("--min-contrast takes one --on; --contrast takes several"));
    for (const QString &text : onTexts) {
        catalog::Rgb background;
        if (const QString why = readColour(text, colors, &background); !why.isEmpty())
            return fail(why);
        options.backgrounds.emplace_back(text, background);
    }
    if (!options.backgrounds.empty())
        options.background = options.backgrounds.front().second;
    return options;
}

// Each entry as the template makes it, one line each.
QByteArray templated(const std::string &copyTemplate, const catalog::ColorCatalog &colors,
                     const std::vector<int> &entries)
{
    QByteArray out;
    for (int entry : entries)
        out +=
            QByteArray::fromStdString(catalog::ExpandTemplate(copyTemplate, colors, entry)) + '\n';
    return out;
}

// The palette file with each constant's contrast on the background and its
// grade: at the end of each text line (to two decimals) and CSV row (as
// JSON writes the number), as two more JSON keys.
QByteArray withContrast(const Options &options, const catalog::ColorCatalog &colors,
                        const std::vector<int> &entries, const catalog::Rgb &background)
{
    const auto ratio = [&](int entry) {
        return catalog::ContrastRatio(catalog::RgbOf(colors, entry), background);
    };
    if (options.json()) {
        std::vector<JsonObject> objects = paletteJsonObjects(colors, entries);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const double r = ratio(entries[i]);
            objects[i]
                .setNumber("contrast", r)
                .setText("grade", catalog::GradeName(catalog::GradeOf(r)));
        }
        return jsonDocument(objects);
    }
    const QByteArray file =
        paletteFile(colors, entries, *paletteFormatNamed(options.format), options.filter);
    if (options.format == u"text" || options.format == u"csv") {
        const bool csv = options.format == u"csv";
        const QList<QByteArray> lines = file.split('\n');
        QByteArray out;
        std::size_t row = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (csv && i == 0) {
                out += lines[i] + ",contrast,grade\n";
                continue;
            }
            const double r = ratio(entries[row++]);
            out += lines[i] +
                   (csv ? ',' + QByteArray::fromStdString(jsonNumber(r)) + ','
                        : "  " + twoDecimals(r) + "  ") +
                   gradeName(r).toLatin1() + '\n';
        }
        return out;
    }
    return file;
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
    if (options.minContrast)
        return print(withContrast(options, colors, entries, background));
    return print(paletteFile(colors, entries, *paletteFormatNamed(options.format), options.filter));
}

// What a command found, one result a row, ready for each format: the text
// lines as a reader wants them, and for CSV and JSON one object a result
// whose keys, in the order given, are also the CSV header.
struct Results
{
    std::vector<std::string> columns;
    std::vector<JsonObject> rows;
    QByteArray text;
    // A command that always finds one result prints it as one JSON object,
    // not an array of one.
    bool oneObject = false;
};

// A JSON value as a CSV field: numbers as JSON writes them, null as an
// empty field, a text quoted where it holds a comma, a quote or a line end.
QByteArray csvField(const JsonObject::Field *field)
{
    if (!field || field->kind == JsonObject::Kind::Null)
        return {};
    QByteArray text = QByteArray::fromStdString(field->value);
    if (field->kind == JsonObject::Kind::Text &&
        (text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r')))
        text = '"' + text.replace('"', "\"\"") + '"';
    return text;
}

// Nothing found is status 1 with nothing printed, as grep finds nothing.
int printResults(const Options &options, const Results &results)
{
    if (results.rows.empty())
        return 1;
    if (options.format == u"csv") {
        QByteArray out;
        const auto appendLine = [&](const auto &fieldOf) {
            for (std::size_t c = 0; c < results.columns.size(); ++c)
                out += fieldOf(results.columns[c]) + (c + 1 < results.columns.size() ? ',' : '\n');
        };
        appendLine([](const std::string &column) { return QByteArray::fromStdString(column); });
        for (const JsonObject &row : results.rows)
            appendLine([&row](const std::string &column) { return csvField(row.field(column)); });
        return print(out);
    }
    if (options.json())
        return print(results.oneObject ? jsonDocument(results.rows.front())
                                       : jsonDocument(results.rows));
    return print(results.text);
}

int nearestColours(const Options &options, const catalog::ColorCatalog &colors)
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
            results.text += fromShort(colors.Identifier(m.entry)).toLatin1() + "  " +
                            fromShort(colors.ValueText(m.entry)).toLatin1() + "  " +
                            twoDecimals(m.deltaE);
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
    return printResults(options, results);
}

int contrastOf(const Options &options, const catalog::ColorCatalog &colors)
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
        results.text += twoDecimals(ratio) + "  " + gradeName(ratio).toLatin1() + '\n';
        results.rows.emplace_back()
            .setText("foreground", catalog::WebColor(color))
            .setText("background", catalog::WebColor(ground))
            .setNumber("ratio", ratio)
            .setText("grade", catalog::GradeName(catalog::GradeOf(ratio)));
    }
    return printResults(options, results);
}

int simulateVision(const Options &options, const catalog::ColorCatalog &colors)
{
    catalog::Rgb color;
    if (const QString why = readColour(options.subject, colors, &color); !why.isEmpty())
        return fail(why);
    const catalog::Rgb seen = catalog::Simulate(color, options.vision, options.severityTenths);
    Results results;
    results.columns = {"colour", "vision", "severity", "simulated"};
    results.oneObject = true;
    results.text = webColour(seen).toLatin1() + '\n';
    results.rows.emplace_back()
        .setText("colour", catalog::WebColor(color))
        .setText("vision", catalog::VisionName(options.vision))
        .setNumber("severity", options.severityTenths / 10.0)
        .setText("simulated", catalog::WebColor(seen));
    return printResults(options, results);
}

int confusablePairs(const Options &options, const catalog::ColorCatalog &colors)
{
    Results results;
    results.columns = {"first", "second", "deltaE", "simulatedDeltaE"};
    for (const catalog::ConfusablePair &p :
         catalog::ConfusablePairs(colors, options.vision, options.severityTenths)) {
        const QString first = fromShort(colors.Identifier(p.first));
        const QString second = fromShort(colors.Identifier(p.second));
        results.text += first.toLatin1() + "  " + second.toLatin1() + "  " + twoDecimals(p.deltaE) +
                        "  " + twoDecimals(p.simulatedDeltaE) + '\n';
        results.rows.emplace_back()
            .setLatin1Text("first", colors.Identifier(p.first).view())
            .setLatin1Text("second", colors.Identifier(p.second).view())
            .setNumber("deltaE", p.deltaE)
            .setNumber("simulatedDeltaE", p.simulatedDeltaE);
    }
    return printResults(options, results);
}

int contrastPairs(const Options &options, const catalog::ColorCatalog &colors)
{
    const std::vector<catalog::ContrastPair> pairs = catalog::ContrastPairs(
        colors, *options.minContrast,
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
        return printResults(options, results);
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

int colourNames(const catalog::ColorCatalog &colors)
{
    QByteArray out;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        out += fromShort(colors.Identifier(entry)).toLatin1() + '\n';
    for (const catalog::WebName &css : catalog::CssColours())
        out += QByteArray(css.name) + '\n';
    return print(out);
}

} // namespace

int runCommandLine(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("colorpalette"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COLORPALETTE_VERSION));

    // The display orders keep their bookkeeping in the catalogue.
    catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    std::variant<Options, int> read = readOptions(colors);
    if (const int *status = std::get_if<int>(&read))
        return *status;
    const Options &options = std::get<Options>(read);
    switch (options.command) {
    case Command::List:
        return listColours(options, colors);
    case Command::Nearest:
        return nearestColours(options, colors);
    case Command::Contrast:
        return contrastOf(options, colors);
    case Command::Simulate:
        return simulateVision(options, colors);
    case Command::Confusable:
        return confusablePairs(options, colors);
    case Command::ColourNames:
        return colourNames(colors);
    case Command::Pairs:
        return contrastPairs(options, colors);
    }
    return 2;
}
