// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/contrast.h"
#include "catalog/displayorders.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "palettefile/palettefile.h"
#include "text/excerpt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

QString fromShort(const platform::ShortString &text)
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
    return QString::fromStdString(platform::VisibleExcerpt(outside.toStdString()));
}

// One line on standard error, whatever went into it.
void complain(const QString &why)
{
    const std::string line =
        platform::VisibleExcerpt(why.toStdString(), std::numeric_limits<std::size_t>::max());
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

// Qt's own options, which open the window with one dash or two.
QList<QCommandLineOption> qtWindowOptions()
{
    const struct
    {
        const char *name;
        const char *value;
        const char *description;
    } options[] = {
        {"platform", "name[:options]", "The Qt platform to run the window on (xcb, wayland)."},
        {"platformpluginpath", "path", "Where to look for Qt's platform plugins."},
        {"platformtheme", "name", "The platform theme."},
        {"plugin", "plugin", "An additional Qt plugin to load."},
        {"qwindowgeometry", "geometry", "The window's geometry, as -geometry."},
        {"qwindowicon", "icon", "The window's icon."},
        {"qwindowtitle", "title", "The window's title."},
        {"session", "session", "The session to restore."},
        {"display", "display", "The X display to open (:1)."},
        {"geometry", "geometry", "The window's geometry (WIDTHxHEIGHT+X+Y)."},
        {"name", "name", "The application name the X resources are read for."},
        {"title", "title", "The window's title."},
        {"style", "style", "The widget style (Fusion)."},
        {"stylesheet", "file", "A Qt style sheet for the window."},
        {"reverse", nullptr, "Lays the window out from right to left."},
        {"widgetcount", nullptr, "Prints how many widgets were left at exit."},
    };
    QList<QCommandLineOption> list;
    for (const auto &o : options)
        list.append(o.value ? QCommandLineOption(QString::fromLatin1(o.name),
                                                 QString::fromLatin1(o.description),
                                                 QString::fromLatin1(o.value))
                            : QCommandLineOption(QString::fromLatin1(o.name),
                                                 QString::fromLatin1(o.description)));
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

} // namespace

int runCommandLine(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("colorpalette"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COLORPALETTE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The 140 named colour constants, with their values ready to paste. "
                       "Without options, the palette window opens. A <colour> is #rgb, "
                       "#rrggbb, rgb(r, g, b), r,g,b, $00rrggbb, a colour number or an "
                       "identifier."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Print every constant, one line each."));
    const QCommandLineOption nearest(
        QStringLiteral("nearest"),
        QStringLiteral("Print the constants nearest to <colour> by CIEDE2000."),
        QStringLiteral("colour"));
    const QCommandLineOption contrast(
        QStringLiteral("contrast"),
        QStringLiteral("Print the WCAG contrast of <colour> on white and on black, or on "
                       "--on, with its grade (AAA, AA, AA-large, fail)."),
        QStringLiteral("colour"));
    const QCommandLineOption simulate(
        QStringLiteral("simulate"),
        QStringLiteral("Print <colour> as --vision sees it (Machado et al. 2009)."),
        QStringLiteral("colour"));
    const QCommandLineOption confusable(
        QStringLiteral("confusable"),
        QStringLiteral("Print the pairs of constants that <vision> cannot tell apart: "
                       "CIEDE2000 under 2.0 simulated, 10.0 or more in truth."),
        QStringLiteral("vision"));
    const QCommandLineOption order(
        QStringLiteral("order"),
        QStringLiteral("With --list: the display order, name, red, green or blue (name)."),
        QStringLiteral("order"), QStringLiteral("name"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("text, csv or json (text); --list also takes csv, gpl (a GIMP palette) "
                       "and css (custom properties)."),
        QStringLiteral("format"), QStringLiteral("text"));
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("With --nearest: how many constants, 1 to 140 (3)."), QStringLiteral("k"),
        QStringLiteral("3"));
    const QCommandLineOption on(
        QStringLiteral("on"),
        QStringLiteral("With --contrast or --min-contrast: the background (white)."),
        QStringLiteral("colour"));
    const QCommandLineOption minContrast(
        QStringLiteral("min-contrast"),
        QStringLiteral("With --nearest: only constants whose contrast on the background is at "
                       "least <ratio>, 1 to 21."),
        QStringLiteral("ratio"));
    const QCommandLineOption vision(QStringLiteral("vision"),
                                    QStringLiteral("With --simulate: protan, deutan or tritan."),
                                    QStringLiteral("vision"));
    const QCommandLineOption severity(
        QStringLiteral("severity"),
        QStringLiteral("With --simulate or --confusable: 0.1 to 1.0 in steps of 0.1 (1.0)."),
        QStringLiteral("s"), QStringLiteral("1.0"));
    const QCommandLineOption filter(
        QStringLiteral("filter"),
        QStringLiteral("With --list: only the constants whose identifier, or CSS name, contains "
                       "<text>, case ignored; none: status 1."),
        QStringLiteral("text"));
    parser.addOptions({list, nearest, contrast, simulate, confusable, order, format, count, on,
                       minContrast, vision, severity, filter});

    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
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
        {order, parser.isSet(list), "--list"},
        {filter, parser.isSet(list), "--list"},
        {count, parser.isSet(nearest), "--nearest"},
        {minContrast, parser.isSet(nearest), "--nearest"},
        {on, parser.isSet(contrast) || parser.isSet(minContrast), "--contrast or --min-contrast"},
        {vision, parser.isSet(simulate), "--simulate"},
        {severity, parser.isSet(simulate) || parser.isSet(confusable),
         "--simulate or --confusable"},
    };
    for (const auto &c : companions)
        if (parser.isSet(c.option) && !c.allowed)
            return fail(QStringLiteral("--%1 goes with %2")
                            .arg(c.option.names().constFirst(), QString::fromLatin1(c.with)));

    int commands = 0;
    for (const QCommandLineOption *command : {&list, &nearest, &contrast, &simulate, &confusable})
        commands += parser.isSet(*command);
    if (commands != 1)
        return fail(QStringLiteral("give one of --list, --nearest COLOUR, --contrast COLOUR, "
                                   "--simulate COLOUR or --confusable VISION (--help says more)"));
    const QString orderName = parser.value(order);
    if (!QStringList{"name", "red", "green", "blue"}.contains(orderName))
        return fail(QStringLiteral("unknown order '%1'; give name, red, green or blue")
                        .arg(shown(orderName)));
    const QString formatName = parser.value(format);
    const QStringList formats = parser.isSet(list)
                                    ? QStringList{"text", "csv", "json", "gpl", "css"}
                                    : QStringList{"text", "json"};
    if (!formats.contains(formatName))
        return fail(QStringLiteral("unknown format '%1'; give %2")
                        .arg(shown(formatName), formats.join(QStringLiteral(", "))));
    bool isNumber = false;
    const int k = parser.value(count).toInt(&isNumber);
    if (!isNumber || k < 1 || k > static_cast<int>(catalog::BuiltInColorCount))
        return fail(QStringLiteral("count '%1' is not a number from 1 to %2")
                        .arg(shown(parser.value(count)))
                        .arg(catalog::BuiltInColorCount));
    double leastContrast = 1;
    if (parser.isSet(minContrast)) {
        leastContrast = parser.value(minContrast).toDouble(&isNumber);
        if (!isNumber || !(leastContrast >= 1 && leastContrast <= 21))
            return fail(QStringLiteral("minimum contrast '%1' is not a ratio from 1 to 21")
                            .arg(shown(parser.value(minContrast))));
    }
    const double severityValue = parser.value(severity).toDouble(&isNumber);
    const int tenths = static_cast<int>(std::lround(severityValue * 10));
    if (!isNumber || tenths < 1 || tenths > 10 || std::abs(severityValue * 10 - tenths) > 1e-9)
        return fail(QStringLiteral("severity '%1' is not one of 0.1, 0.2 ... 1.0")
                        .arg(shown(parser.value(severity))));
    const QString visionText =
        parser.isSet(confusable) ? parser.value(confusable) : parser.value(vision);
    const std::optional<catalog::Vision> visionType =
        catalog::VisionNamed(visionText.toStdString());
    if ((parser.isSet(simulate) || parser.isSet(confusable)) && !visionType)
        return fail(parser.isSet(simulate) && !parser.isSet(vision)
                        ? QStringLiteral("--simulate needs --vision protan, deutan or tritan")
                        : QStringLiteral("unknown vision '%1'; give protan, deutan or tritan")
                              .arg(shown(visionText)));

    catalog::ColorCatalog colors;
    for (const catalog::NamedColor &c : catalog::BuiltInColors)
        colors.AddColor(c.identifier, c.valueText);
    // The colour an option names, or the error that says why it is none.
    auto colourOf = [&](const QCommandLineOption &option, catalog::Rgb *color) -> QString {
        try {
            *color = catalog::ReadColorText(parser.value(option).toStdString(), colors);
            return {};
        } catch (const catalog::ColorTextError &error) {
            return QString::fromStdString(error.what());
        }
    };
    catalog::Rgb background = catalog::White;
    if (parser.isSet(on))
        if (const QString why = colourOf(on, &background); !why.isEmpty())
            return fail(why);

    const bool json = formatName == u"json";
    QByteArray out;
    QJsonArray array;
    if (parser.isSet(list)) {
        const QString wanted = parser.value(filter);
        std::vector<int> entries;
        for (int entry : displayOrder(colors, orderName))
            if (catalog::MatchesFilter(colors, entry, wanted.toStdString()))
                entries.push_back(entry);
        // Nothing matches: nothing to print, as grep finds nothing.
        if (entries.empty())
            return 1;
        out = paletteFile(colors, entries, *paletteFormatNamed(formatName));
    } else if (parser.isSet(nearest)) {
        catalog::Rgb color;
        if (const QString why = colourOf(nearest, &color); !why.isEmpty())
            return fail(why);
        const catalog::NearestColors nearestColors(colors);
        int printed = 0;
        for (const catalog::Match &m : nearestColors.Nearest(color, colors.Count())) {
            if (printed == k)
                break;
            if (parser.isSet(minContrast) &&
                catalog::ContrastRatio(catalog::RgbOf(colors, m.entry), background) < leastContrast)
                continue;
            ++printed;
            if (!json) {
                out += colors.Identifier(m.entry).str() + "  " + colors.ValueText(m.entry).str() +
                       "  ";
                out += twoDecimals(m.deltaE) + '\n';
            } else {
                QJsonObject object = paletteEntryObject(colors, m.entry);
                object.insert(QStringLiteral("deltaE"), m.deltaE);
                array.append(object);
            }
        }
        // No constant reaches the contrast asked for: nothing to print, as
        // grep finds nothing.
        if (printed == 0)
            return 1;
    } else if (parser.isSet(contrast)) {
        catalog::Rgb color;
        if (const QString why = colourOf(contrast, &color); !why.isEmpty())
            return fail(why);
        QList<std::pair<const char *, catalog::Rgb>> backgrounds{{"", background}};
        if (!parser.isSet(on))
            backgrounds = {{"white", catalog::White}, {"black", catalog::Black}};
        for (const auto &[name, ground] : backgrounds) {
            const double ratio = catalog::ContrastRatio(color, ground);
            if (!json) {
                if (*name)
                    out += QByteArray(name) + "  ";
                out += twoDecimals(ratio) + "  " + gradeName(ratio).toLatin1() + '\n';
            } else {
                array.append(QJsonObject{{QStringLiteral("foreground"), webColour(color)},
                                         {QStringLiteral("background"), webColour(ground)},
                                         {QStringLiteral("ratio"), ratio},
                                         {QStringLiteral("grade"), gradeName(ratio)}});
            }
        }
    } else if (parser.isSet(simulate)) {
        catalog::Rgb color;
        if (const QString why = colourOf(simulate, &color); !why.isEmpty())
            return fail(why);
        const catalog::Rgb seen = catalog::Simulate(color, *visionType, tenths);
        if (!json)
            return print(webColour(seen).toLatin1() + '\n');
        const QJsonObject object{
            {QStringLiteral("colour"), webColour(color)},
            {QStringLiteral("vision"), QString::fromLatin1(catalog::VisionName(*visionType))},
            {QStringLiteral("severity"), tenths / 10.0},
            {QStringLiteral("simulated"), webColour(seen)}};
        return print(QJsonDocument(object).toJson(QJsonDocument::Indented));
    } else {
        for (const catalog::ConfusablePair &p :
             catalog::ConfusablePairs(colors, *visionType, tenths)) {
            const QString first = fromShort(colors.Identifier(p.first));
            const QString second = fromShort(colors.Identifier(p.second));
            if (!json)
                out += first.toLatin1() + "  " + second.toLatin1() + "  " + twoDecimals(p.deltaE) +
                       "  " + twoDecimals(p.simulatedDeltaE) + '\n';
            else
                array.append(QJsonObject{{QStringLiteral("first"), first},
                                         {QStringLiteral("second"), second},
                                         {QStringLiteral("deltaE"), p.deltaE},
                                         {QStringLiteral("simulatedDeltaE"), p.simulatedDeltaE}});
        }
    }
    if (json && !parser.isSet(list))
        out = QJsonDocument(array).toJson(QJsonDocument::Indented);
    return print(out);
}
