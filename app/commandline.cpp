// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "catalog/displayorders.h"
#include "catalog/valuecaption.h"
#include "text/excerpt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace {

QString fromShort(const platform::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

QJsonObject entryObject(const catalog::ColorCatalog &colors, int entry)
{
    const catalog::ColorEntry &e = colors.Entry(entry);
    return {{QStringLiteral("identifier"), fromShort(e.Identifier)},
            {QStringLiteral("red"), e.Red},
            {QStringLiteral("green"), e.Green},
            {QStringLiteral("blue"), e.Blue},
            {QStringLiteral("value"), fromShort(e.ValueText)},
            {QStringLiteral("decimal"), catalog::ColorNumber(e)}};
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
                       "Without options, the palette window opens."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("Print every constant, one line each."));
    const QCommandLineOption nearest(
        QStringLiteral("nearest"),
        QStringLiteral("Print the constants nearest to <colour> by CIEDE2000: #rgb, #rrggbb, "
                       "rgb(r, g, b), r,g,b, $00rrggbb, a colour number or an identifier."),
        QStringLiteral("colour"));
    const QCommandLineOption order(
        QStringLiteral("order"),
        QStringLiteral("With --list: the display order, name, red, green or blue (name)."),
        QStringLiteral("order"), QStringLiteral("name"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("text, csv or json (text); --nearest takes text or json."),
        QStringLiteral("format"), QStringLiteral("text"));
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("With --nearest: how many constants, 1 to 140 (3)."), QStringLiteral("k"),
        QStringLiteral("3"));
    parser.addOptions({list, nearest, order, format, count});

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
    if (parser.isSet(order) && !parser.isSet(list))
        return fail(QStringLiteral("--order goes with --list"));
    if (parser.isSet(count) && !parser.isSet(nearest))
        return fail(QStringLiteral("--count goes with --nearest"));
    if (parser.isSet(list) == parser.isSet(nearest))
        return fail(QStringLiteral("give --list or --nearest COLOUR (--help says more)"));

    const QString orderName = parser.value(order);
    if (!QStringList{"name", "red", "green", "blue"}.contains(orderName))
        return fail(QStringLiteral("unknown order '%1'; give name, red, green or blue")
                        .arg(shown(orderName)));
    const QString formatName = parser.value(format);
    const QStringList formats =
        parser.isSet(list) ? QStringList{"text", "csv", "json"} : QStringList{"text", "json"};
    if (!formats.contains(formatName))
        return fail(QStringLiteral("unknown format '%1'; give %2")
                        .arg(shown(formatName), formats.join(QStringLiteral(", "))));
    bool isNumber = false;
    const int k = parser.value(count).toInt(&isNumber);
    if (!isNumber || k < 1 || k > static_cast<int>(catalog::BuiltInColorCount))
        return fail(QStringLiteral("count '%1' is not a number from 1 to %2")
                        .arg(shown(parser.value(count)))
                        .arg(catalog::BuiltInColorCount));

    catalog::ColorCatalog colors;
    for (const catalog::NamedColor &c : catalog::BuiltInColors)
        colors.AddColor(c.identifier, c.valueText);

    QByteArray out;
    QJsonArray array;
    if (parser.isSet(list)) {
        if (formatName == u"csv")
            out += "identifier,red,green,blue,value,decimal\n";
        for (int entry : displayOrder(colors, orderName)) {
            const catalog::ColorEntry &e = colors.Entry(entry);
            if (formatName == u"text")
                out += e.Identifier.str() + "  " +
                       catalog::ValueCaption(e, catalog::ColorNumber(e)).str() + '\n';
            else if (formatName == u"csv")
                out += e.Identifier.str() + ',' + std::to_string(e.Red) + ',' +
                       std::to_string(e.Green) + ',' + std::to_string(e.Blue) + ',' +
                       e.ValueText.str() + ',' + std::to_string(catalog::ColorNumber(e)) + '\n';
            else
                array.append(entryObject(colors, entry));
        }
    } else {
        catalog::Rgb color;
        try {
            color = catalog::ReadColorText(parser.value(nearest).toStdString(), colors);
        } catch (const catalog::ColorTextError &error) {
            return fail(QString::fromStdString(error.what()));
        }
        const catalog::NearestColors nearestColors(colors);
        for (const catalog::Match &m : nearestColors.Nearest(color, k)) {
            if (formatName == u"text") {
                out += colors.Identifier(m.entry).str() + "  " + colors.ValueText(m.entry).str() +
                       "  ";
                out += QByteArray::number(m.deltaE, 'f', 2) + '\n';
            } else {
                QJsonObject object = entryObject(colors, m.entry);
                object.insert(QStringLiteral("deltaE"), m.deltaE);
                array.append(object);
            }
        }
    }
    if (formatName == u"json")
        out = QJsonDocument(array).toJson(QJsonDocument::Indented);
    return print(out);
}
