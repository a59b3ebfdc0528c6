// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The commands, one row each: the option that asks for it, what the help
// says, the formats it writes, and the function that runs it. A new
// command is a row here and its function.
#pragma once

#ifndef Q_MOC_RUN
#include "catalog/colorcatalog.h"
#endif

#include <span>
#include <string_view>

struct Options;

enum class Repeat
{
    Once, // given twice, refused
    Many  // each value kept, in order
};

struct CommandSpec
{
    std::string_view name = {};
    // What the help calls its value; empty for a command without one.
    std::string_view value = {};
    std::string_view help = {};
    // The --format values it takes, blank-separated.
    std::string_view formats = {};
    // An option it cannot run without, empty for none.
    std::string_view needs = {};
    // What the arguments that are no option are to it ("paths"), empty for
    // a command that takes none.
    std::string_view positional = {};
    // The status to end with: 0; 1 with nothing printed when it finds
    // nothing; 2 with one line for an argument that cannot be used.
    int (*run)(const Options &options, catalog::ColorCatalog &colors) = nullptr;
    // Left out of --help, as no reader needs it.
    bool hidden = false;
    Repeat repeat = Repeat::Once;
};

// In the order --help lists them.
std::span<const CommandSpec> commandTable();
