// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Whether the arguments ask for the window or for the command line. The
// window takes only Qt's own options (-display, -platform, -style ...),
// with one dash or two and a value after "=" or as the next argument, as
// every Qt program does; anything else is the command line's, which
// understands it or says why not.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ArgumentUse
{
    Window,
    CommandLine
};

// One of Qt's own options, which open the window. The sorter reads the
// name and whether a value follows; --help-all prints the same entry, so
// an option cannot open the window without being listed there.
struct QtWindowOption
{
    std::string_view name;
    // What the help calls the value; empty for an option without one.
    std::string_view value;
    std::string_view description;

    constexpr bool takesValue() const { return !value.empty(); }
};

// What QGuiApplication, QApplication and the X11 platform read.
std::span<const QtWindowOption> QtWindowOptions();

// arguments[0] is the program. For the window, the options are rewritten
// in the one form Qt reads in every case: "-display" ":1".
ArgumentUse classifyArguments(std::vector<std::string> &arguments);
