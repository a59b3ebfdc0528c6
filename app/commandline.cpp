// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "commandline.h"

#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "catalog/displayorders.h"
#include "catalog/valuecaption.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Ours: their presence means the command line. Qt's own options for the
// window (-display, -platform, -style ...) start with a single dash.
constexpr const char *Options[] = {"-h",        "--help",  "-v",       "--version", "--list",
                                   "--nearest", "--order", "--format", "--count"};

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

void print(const QByteArray &text)
{
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

int fail(const QString &why)
{
    std::fprintf(stderr, "colorpalette: %s\n", qPrintable(why));
    return 2;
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

bool isCommandLineUse(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--") && argument != "--display")
            return true;
        for (const char *option : Options)
            if (argument == option || (argument.starts_with(option) &&
                                       argument.size() > std::string_view(option).size() &&
                                       argument[std::string_view(option).size()] == '='))
                return true;
    }
    return false;
}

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
    if (parser.isSet(QStringLiteral("help"))) {
        // Named as it is typed, not by the path it was started from.
        QString help = parser.helpText();
        help.replace(QCoreApplication::arguments().constFirst(), QStringLiteral("colorpalette"));
        print(help.toUtf8());
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        print((QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
               u'\n')
                  .toUtf8());
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'")
                        .arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(order) && !parser.isSet(list))
        return fail(QStringLiteral("--order goes with --list"));
    if (parser.isSet(count) && !parser.isSet(nearest))
        return fail(QStringLiteral("--count goes with --nearest"));
    if (parser.isSet(list) == parser.isSet(nearest))
        return fail(QStringLiteral("give --list or --nearest COLOUR (--help says more)"));

    const QString orderName = parser.value(order);
    if (!QStringList{"name", "red", "green", "blue"}.contains(orderName))
        return fail(
            QStringLiteral("unknown order '%1'; give name, red, green or blue").arg(orderName));
    const QString formatName = parser.value(format);
    const QStringList formats =
        parser.isSet(list) ? QStringList{"text", "csv", "json"} : QStringList{"text", "json"};
    if (!formats.contains(formatName))
        return fail(QStringLiteral("unknown format '%1'; give %2")
                        .arg(formatName, formats.join(QStringLiteral(", "))));
    bool isNumber = false;
    const int k = parser.value(count).toInt(&isNumber);
    if (!isNumber || k < 1 || k > static_cast<int>(catalog::BuiltInColorCount))
        return fail(QStringLiteral("count '%1' is not a number from 1 to %2")
                        .arg(parser.value(count))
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
    print(out);
    return 0;
}
