// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the arguments ask for. Every option is one row of one table (its
// name, value, help, whether it may be given twice, the commands it goes
// with); the commands are rows of the table in commands.h. The parser, the
// help, the checks of what goes with what and the message for a command
// missing are all read from the two tables.
#pragma once

#ifndef Q_MOC_RUN
#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#endif

#include "app/commands.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct OptionSpec
{
    std::string_view name = {};
    // What the help calls its value; empty for a switch.
    std::string_view value = {};
    std::string_view help = {};
    std::string_view defaultValue = {};
    Repeat repeat = Repeat::Once;
    // The commands it goes with, by name, blank-separated, empty for every
    // command; "pairs+vision" is --pairs given with --vision.
    std::string_view with = {};
};

std::span<const OptionSpec> optionTable();

// What the arguments ask for, read and checked: a command gets only
// options it can use, each already in range.
struct Options
{
    const CommandSpec *command = nullptr;
    // The command's own value: a colour, or --confusable's vision.
    QString subject;
    // The arguments after the options, for a command that takes them.
    QStringList positional;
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
    // Every option given, by name, with its values as typed, for a
    // command that reads its own.
    QHash<QString, QStringList> given;

    bool json() const { return format == u"json"; }
    bool isSet(const QString &name) const { return given.contains(name); }
};

// The options the arguments give, or the status to end with instead: after
// the help or the version is printed, or one line says what cannot be used.
std::variant<Options, int> readOptions(const catalog::ColorCatalog &colors);

// The colour a text names, or the error that says why it is none. What
// the text said beyond the colour (an alpha, a colour outside sRGB) goes
// to standard error as a note, the output as it always is; where, when
// given, begins the note ("line 3").
QString readColor(std::string_view text, const catalog::ColorCatalog &colors,
                  catalog::ColorReading *reading, const QString &where = {});
QString readColor(const QString &text, const catalog::ColorCatalog &colors, catalog::Rgb *color);
