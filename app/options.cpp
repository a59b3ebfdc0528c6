// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "options.h"

#include "app/arguments.h"
#include "app/commands.h"
#include "app/output.h"
#include "catalog/builtincolors.h"
#include "catalog/colortemplate.h"
#include "catalog/webnames.h"
#include "text/excerpt.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cmath>

namespace {

// Turns the program's arguments into a filled Options, or into an int status where help, the
// version or an error is given instead. readOptions builds the parser from two tables, the
// commands' and the one below, so parsing and help come from the same rows. Help and version are
// answered first. Then the checks go from the whole command line down to single values: misplaced
// values, repeats, options that do not go together, the choice of one command, and its values. The
// checking helpers return a message, empty when nothing is wrong, and the first one found ends the
// reading.
constexpr OptionSpec Options_[] = {
    {.name = "order",
     .value = "order",
     .help = "With --list: the display order, name, red, green or blue (name).",
     .defaultValue = "name",
     .with = "list"},
    {.name = "format",
     .value = "format",
     .help = "text, csv or json (text), for every command; --list also takes gpl (a GIMP "
             "palette) and css (custom properties).",
     .defaultValue = "text"},
    {.name = "count",
     .value = "k",
     .help = "With --nearest: how many constants, 1 to 140 (3).",
     .defaultValue = "3",
     .with = "nearest"},
    {.name = "on",
     .value = "colour",
     .help = "With --contrast or --min-contrast: the background (white).",
     .repeat = Repeat::Many,
     .with = "contrast nearest+min-contrast list+min-contrast"},
    {.name = "min-contrast",
     .value = "ratio",
     .help = "With --nearest or --list: only constants whose contrast on the background is at "
             "least <ratio>, 1 to 21 (--list then ends each line with the ratio and grade); none: "
             "status 1. With --pairs, the least ratio of a pair (4.5).",
     .with = "nearest list pairs"},
    {.name = "vision",
     .value = "vision",
     .help = "With --simulate or --pairs: protan, deutan, tritan or achromat (each colour as the "
             "grey of its luminance, without a severity), or protanopia, deuteranopia, "
             "tritanopia or achromatopsia.",
     .with = "simulate pairs"},
    {.name = "severity",
     .value = "s",
     .help = "With --simulate, --confusable or --pairs --vision: 0.1 to 1.0 in steps of 0.1 "
             "(1.0).",
     .defaultValue = "1.0",
     .with = "simulate confusable pairs+vision"},
    {.name = "filter",
     .value = "text",
     .help = "With --list: only the constants whose identifier, or CSS name, contains <text>, "
             "case ignored; none: status 1.",
     .with = "list"},
    {.name = "template",
     .value = "template",
     .help = "With --list or --nearest, in place of --format: print each constant as <template>, "
             "its fields filled in:",
     .with = "list nearest"},
};

QString fromView(std::string_view s)
{
    // The size goes along, as a view need not end in a zero byte.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Doubled blanks give no empty entries, and an empty list gives no words at all rather than one
// empty word.
QStringList words(std::string_view list)
{
    return fromView(list).split(u' ', Qt::SkipEmptyParts);
}

// "a, b or c".
QString listed(const QStringList &items)
{
    // One item stands alone and none gives an empty text; constLast() below needs a list that is
    // not empty.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           items.constLast();
}

QCommandLineOption parserOption(std::string_view name, std::string_view value,
                                std::string_view help, std::string_view defaultValue = {})
{
    // The value's name decides the kind: with none, the option is a switch and the parser takes no
    // value for it.
    if (value.empty())
        return QCommandLineOption(fromView(name), fromView(help));
    return QCommandLineOption(fromView(name), fromView(help), fromView(value),
                              fromView(defaultValue));
}

// The usage line names the program as it is typed, whatever path or name
// it was started by; nothing else in the text is touched.
QString helpNamedAsTyped(QString help)
{
    const QString usage = QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst();
    // A help that opens in another way, a translated one for instance, is returned as it is.
    if (help.startsWith(usage))
        help.replace(0, usage.size(), QStringLiteral("Usage: colorpalette"));
    return help;
}

// Qt's own options, which open the window with one dash or two: the same
// list the argument sorter reads.
QList<QCommandLineOption> qtWindowOptions()
{
    QList<QCommandLineOption> list;
    for (const QtWindowOption &o : QtWindowOptions())
        list.append(parserOption(o.name, o.value, o.description));
    return list;
}

// Every form a colour may be given in, as --help and the error for a text
// that is none of them list it.
const QString ColorForms = QString::fromStdString(catalog::ColorTextForms());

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
    // A text that is none of the long names goes to the catalogue's lookup in lower case. An empty
    // result is passed on, and readValues refuses it.
    return catalog::VisionNamed(name.toLower().toStdString());
}

// Shared by the message for a missing --vision and the one for an unknown name, so both offer the
// same list.
const QString VisionNames = QStringLiteral("protan, deutan, tritan or achromat (or protanopia, "
                                           "deuteranopia, tritanopia, achromatopsia)");

// What an option's value may be, for a message that asks for one.
QString valuesOf(std::string_view option)
{
    if (option == "vision")
        return VisionNames;
    // Other options give their value's name in capitals: "min-contrast" gives "RATIO". A name that
    // is not in the table gives an empty text.
    for (const OptionSpec &o : Options_)
        if (o.name == option)
            return fromView(o.value).toUpper();
    return {};
}

// What the parser says is wrong. Qt's own message names the unknown
// options whole, however long: here they are named as every other outside
// text is, cut short.
QString parseError(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    const QString names = unknown.join(QStringLiteral(", "));
    const QString error = parser.errorText();
    // Qt's message is rebuilt from the whole names and compared, since unknown names alone do not
    // tell which error the text reports. Both sides go through the same translation, so the match
    // holds in another language too; an error that does not match keeps Qt's wording.
    if (unknown.size() == 1 && error == QCommandLineParser::tr("Unknown option '%1'.").arg(names))
        return QCommandLineParser::tr("Unknown option '%1'.").arg(shown(names));
    if (unknown.size() > 1 && error == QCommandLineParser::tr("Unknown options: %1.").arg(names))
        return QCommandLineParser::tr("Unknown options: %1.").arg(shown(names));
    return error;
}

// Whether an option's "with" holds for the options given, and what it
// says for the message when it does not: "--simulate or --pairs with
// --vision".
bool goesWith(const OptionSpec &spec, const QCommandLineParser &parser, QString *with)
{
    // No condition to meet; *with is left untouched, as there is nothing to say.
    if (spec.with.empty())
        return true;
    QStringList alternatives;
    bool allowed = false;
    // Blanks part the alternatives, one of which is enough, and "+" joins names that must be given
    // together. "contrast nearest+min-contrast" holds for --contrast alone, or for --nearest along
    // with --min-contrast; --nearest by itself fails, and the message reads "--contrast or
    // --nearest with --min-contrast".
    for (const QString &alternative : words(spec.with)) {
        const QStringList needed = alternative.split(u'+');
        bool all = true;
        for (const QString &name : needed)
            all = all && parser.isSet(name);
        allowed = allowed || all;
        alternatives << QStringLiteral("--") + needed.join(QStringLiteral(" with --"));
    }
    *with = listed(alternatives);
    return allowed;
}

// Every name the parser knows, with its value's name (empty for a
// switch) and whether it may be given more than once.
struct Known
{
    QString name;
    QString value;
    Repeat repeat;
};

QList<Known> knownNames()
{
    QList<Known> known;
    for (const CommandSpec &c : commandTable())
        known.append({fromView(c.name), fromView(c.value), c.repeat});
    for (const OptionSpec &o : Options_)
        known.append({fromView(o.name), fromView(o.value), o.repeat});
    // The parser's own options stand in neither table, so they are named here by hand. Left out,
    // the "--help" in "--nearest --help" would pass for the value of --nearest.
    for (const char *name : {"help", "help-all", "version"})
        known.append({QLatin1String(name), QString(), Repeat::Once});
    return known;
}

// An option whose value is the next option ("--nearest --count 1"): it
// was given none, which the parser cannot tell, as a value may begin with
// dashes.
QString misplacedValue(const QCommandLineParser &parser)
{
    const QList<Known> known = knownNames();
    for (const Known &k : known) {
        // A switch has no value to look at, and values() of an option that was not given would
        // return its default.
        if (k.value.isEmpty() || !parser.isSet(k.name))
            continue;
        for (const QString &value : parser.values(k.name)) {
            if (!value.startsWith(QStringLiteral("--")))
                continue;
            // Drops the dashes and whatever follows the first "=", so "--count=1" is looked up as
            // "count". Only an exact match with a known name is refused; another text that begins
            // with dashes stays a value.
            const QString next = value.mid(2).section(u'=', 0, 0);
            for (const Known &other : known)
                if (other.name == next)
                    return QStringLiteral("--%1 needs a %2 (--%3 is an option)")
                        .arg(k.name, k.value, next);
        }
    }
    return {};
}

// A single-valued option given twice: which of them was meant cannot be
// told, so neither is taken.
QString repeated(const QCommandLineParser &parser)
{
    // A name is listed once for each time it was given: "--count 1 --count 2" puts "count" here
    // twice.
    const QStringList given = parser.optionNames();
    for (const Known &k : knownNames())
        if (k.repeat == Repeat::Once && given.count(k.name) > 1)
            return QStringLiteral("--%1 is given more than once; give it once").arg(k.name);
    return {};
}

} // namespace

std::span<const OptionSpec> optionTable()
{
    // The table has static storage, so the span stays valid after the return.
    return Options_;
}

// Returns an empty text once *reading is filled, otherwise the reason, with *reading left as it
// was. A note on alpha or a colour mapped into sRGB is complained about but still counts as read.
// where is put before those two notes, not before the returned reason.
QString readColor(std::string_view text, const catalog::ColorCatalog &colors,
                  catalog::ColorReading *reading, const QString &where)
{
    const QString prefix = where.isEmpty() ? QString() : where + QStringLiteral(": ");
    try {
        *reading = catalog::ReadColor(text, colors);
    } catch (const catalog::ColorTextError &error) {
        // The catalogue's own words: the notation it found malformed, or
        // every form it reads.
        return QString::fromUtf8(error.what());
    }
    // A lambda, so the excerpt is built only when there is a note to print.
    const auto shownText = [&] { return QString::fromStdString(text::VisibleExcerpt(text)); };
    if (const std::string alpha = catalog::AlphaNote(*reading); !alpha.empty())
        complain(prefix +
                 QStringLiteral("\"%1\": %2").arg(shownText(), QString::fromStdString(alpha)));
    if (reading->mapped)
        complain(prefix +
                 QStringLiteral("\"%1\" lies outside sRGB: mapped into it as %2")
                     .arg(shownText(), QString::fromStdString(catalog::WebColor(reading->color))));
    return {};
}

QString readColor(const QString &text, const catalog::ColorCatalog &colors, catalog::Rgb *color)
{
    catalog::ColorReading reading;
    // *color is written even when the reading fails, from the reading as it was constructed, so
    // callers must test the returned text before using the colour.
    const QString why = readColor(text.toStdString(), colors, &reading);
    *color = reading.color;
    return why;
}

namespace {

// The one command the arguments give, and what follows the options.
QString chooseCommand(const QCommandLineParser &parser, Options &options)
{
    int given = 0;
    QStringList forms;
    // The loop does not stop at the first command found: it has to count them all, and the message
    // below needs the forms of the whole table.
    for (const CommandSpec &c : commandTable()) {
        const QString name = fromView(c.name);
        // A hidden command is left out of the message but still counted and chosen like the
        // others.
        if (!c.hidden)
            forms << QStringLiteral("--") + name +
                         (c.value.empty() ? QString() : u' ' + fromView(c.value).toUpper());
        if (!parser.isSet(name))
            continue;
        ++given;
        // Points at a row of the table, which therefore has to outlive options. With two commands
        // given, the later row ends up here, but the count below then refuses both.
        options.command = &c;
        options.given.insert(name, parser.values(name));
        // value() is the last one given; for a command that may be repeated, the full list is in
        // options.given.
        if (!c.value.empty())
            options.subject = parser.value(name);
    }
    if (given != 1)
        return QStringLiteral("give one of %1 (--help says more)").arg(listed(forms));
    options.positional = parser.positionalArguments();
    if (!options.positional.isEmpty() && options.command->positional.empty())
        return QStringLiteral("unexpected argument '%1'")
            .arg(shown(options.positional.constFirst()));

    return {};
}

// Each option's value, checked and read for the command.
QString readValues(const QCommandLineParser &parser, const catalog::ColorCatalog &colors,
                   Options &options)
{
    // Relies on chooseCommand having succeeded, as that is what sets the pointer.
    const CommandSpec &command = *options.command;
    // An option that was not given yields its default from the table, and that default goes
    // through the same check as a typed value. A changed default must therefore pass it.
    options.order = parser.value(QStringLiteral("order"));
    if (!QStringList{"name", "red", "green", "blue"}.contains(options.order))
        return QStringLiteral("unknown order '%1'; give name, red, green or blue")
            .arg(shown(options.order));
    options.filter = parser.value(QStringLiteral("filter"));
    options.format = parser.value(QStringLiteral("format"));
    const QStringList formats = words(command.formats);
    // The default "text" is tested too: a command whose formats leave it out would be refused
    // unless --format is given.
    if (!formats.contains(options.format))
        return QStringLiteral("unknown format '%1'; give %2")
            .arg(shown(options.format), formats.join(QStringLiteral(", ")));
    bool isNumber = false;
    const QString countText = parser.value(QStringLiteral("count"));
    options.count = countText.toInt(&isNumber);
    // The upper bound follows the catalogue, while the 140 in the help of --count is written by
    // hand; a change to the catalogue's size has to reach both.
    if (!isNumber || options.count < 1 ||
        options.count > static_cast<int>(catalog::BuiltInColorCount))
        return QStringLiteral("count '%1' is not a number from 1 to %2")
            .arg(shown(countText))
            .arg(catalog::BuiltInColorCount);
    if (options.isSet(QStringLiteral("min-contrast"))) {
        const QString ratioText = parser.value(QStringLiteral("min-contrast"));
        const double least = ratioText.toDouble(&isNumber);
        if (!isNumber || !(least >= 1 && least <= 21))
            return QStringLiteral("minimum contrast '%1' is not a ratio from 1 to 21")
                .arg(shown(ratioText));
        options.minContrast = least;
    }
    if (options.isSet(QStringLiteral("template"))) {
        // Asks whether --format was given, as its value alone cannot tell: the default fills it
        // in.
        if (options.isSet(QStringLiteral("format")))
            return QStringLiteral("--template takes the place of --format; give one");
        try {
            const std::string copyTemplate = parser.value(QStringLiteral("template")).toStdString();
            // Throws for a template that cannot be used, so options.copyTemplate is set only after
            // the check.
            catalog::CheckTemplate(copyTemplate);
            options.copyTemplate = copyTemplate;
        } catch (const catalog::TemplateError &error) {
            return QString::fromStdString(error.what());
        }
    }
    const QString severityText = parser.value(QStringLiteral("severity"));
    const double severity = severityText.toDouble(&isNumber);
    // Held as whole tenths, and the distance from them reveals a finer step: 0.7 gives 7 and
    // passes, while 0.25 gives 2.5, rounds to 3 and is refused for being 0.5 off. The small
    // tolerance is there because most tenths have no exact double.
    options.severityTenths = static_cast<int>(std::lround(severity * 10));
    if (!isNumber || options.severityTenths < 1 || options.severityTenths > 10 ||
        std::abs(severity * 10 - options.severityTenths) > 1e-9)
        return QStringLiteral("severity '%1' is not one of 0.1, 0.2 ... 1.0")
            .arg(shown(severityText));
    // A vision is the command's own value, or --vision's.
    const bool visionSubject = command.value == "vision";
    // Must be asked here: the block below is skipped when --vision is not given, and a command
    // that needs it would go on without one.
    if (!command.needs.empty() && !parser.isSet(fromView(command.needs)))
        return QStringLiteral("--%1 needs --%2 %3")
            .arg(fromView(command.name), fromView(command.needs), valuesOf(command.needs));
    if (visionSubject || options.isSet(QStringLiteral("vision"))) {
        const QString visionText =
            visionSubject ? options.subject : parser.value(QStringLiteral("vision"));
        const std::optional<catalog::Vision> vision = visionNamed(visionText);
        if (!vision)
            return QStringLiteral("unknown vision '%1'; give %2")
                .arg(shown(visionText), VisionNames);
        // The window offers no severity for it either: every colour is the
        // grey of its luminance.
        if (*vision == catalog::Vision::Achromat && options.isSet(QStringLiteral("severity")))
            return QStringLiteral("achromatopsia has no severity; leave out --severity");
        options.vision = *vision;
        options.simulated = true;
    }
    const QStringList onTexts = parser.values(QStringLiteral("on"));
    // The table lets --on repeat for the sake of --contrast, so repeated() does not stop a second
    // one; other commands are held to one here.
    if (onTexts.size() > 1 && command.name != "contrast")
        return QStringLiteral("--min-contrast takes one --on; --contrast takes several");
    for (const QString &onText : onTexts) {
        catalog::Rgb background;
        if (const QString why = readColor(onText, colors, &background); !why.isEmpty())
            return why;
        // The text is kept beside its colour, in the order given.
        options.backgrounds.emplace_back(onText, background);
    }
    // The first background also stands alone, for commands that use one. Where --on was not given,
    // options.background is not touched here.
    if (!options.backgrounds.empty())
        options.background = options.backgrounds.front().second;
    return {};
}

} // namespace

// Needs a QCoreApplication, whose arguments, name and version it reads.
std::variant<Options, int> readOptions(const catalog::ColorCatalog &colors)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The 140 named colour constants, with their values ready to paste. "
                       "Without options, the palette window opens. A <colour> is %1.")
            .arg(ColorForms));
    parser.addHelpOption();
    parser.addVersionOption();
    // Commands go in before the options, since the help lists them in the order they are added.
    for (const CommandSpec &c : commandTable()) {
        QCommandLineOption option = parserOption(c.name, c.value, c.help);
        if (c.hidden)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const OptionSpec &o : optionTable()) {
        // The template's fields are listed from the catalogue's one table.
        const std::string help =
            o.name == "template" ? std::string(o.help) + ' ' + catalog::TemplateFieldList() + '.'
                                 : std::string(o.help);
        // The texts are copied into QStrings, so the local help may end with this turn of the
        // loop.
        parser.addOption(parserOption(o.name, o.value, help, o.defaultValue));
    }

    // parse() and not process(), which would print and exit by itself, past fail and print. An
    // unknown option is refused here even beside --help.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parseError(parser));
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Added after parsing, so that they show up in the text without being accepted on a
        // command line.
        parser.addOptions(qtWindowOptions());
        return print(helpNamedAsTyped(parser.helpText()).toUtf8());
    }
    // Answered before the checks below, so "--help --count 1" prints the help rather than an
    // objection that --count goes with --nearest.
    if (parser.isSet(QStringLiteral("help")))
        return print(helpNamedAsTyped(parser.helpText()).toUtf8());
    if (parser.isSet(QStringLiteral("version")))
        return print((QCoreApplication::applicationName() + u' ' +
                      QCoreApplication::applicationVersion() + u'\n')
                         .toUtf8());
    // First of the checks, as a swallowed option misleads the later ones: in "--nearest --count 1"
    // the parser sees no --count, and "1" is left over as a stray argument.
    if (const QString why = misplacedValue(parser); !why.isEmpty())
        return fail(why);
    if (const QString why = repeated(parser); !why.isEmpty())
        return fail(why);
    Options options;
    for (const OptionSpec &o : optionTable()) {
        const QString name = fromView(o.name);
        if (!parser.isSet(name))
            continue;
        // Asked before the command is chosen, so "--count 1" alone is told that it goes with
        // --nearest, which says more than the list of commands would.
        if (QString with; !goesWith(o, parser, &with))
            return fail(QStringLiteral("--%1 goes with %2").arg(name, with));
        // Holds what was typed, without defaults; chooseCommand adds the command itself.
        options.given.insert(name, parser.values(name));
    }

    if (const QString why = chooseCommand(parser, options); !why.isEmpty())
        return fail(why);
    if (const QString why = readValues(parser, colors, options); !why.isEmpty())
        return fail(why);
    return options;
}
