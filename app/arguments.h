// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Whether the arguments ask for the window or for the command line. The
// window takes only Qt's own options (-display, -platform, -style ...),
// with one dash or two and a value after "=" or as the next argument, as
// every Qt program does; anything else is the command line's, which
// understands it or says why not.
#pragma once

#include <string>
#include <vector>

enum class ArgumentUse
{
    Window,
    CommandLine
};

// arguments[0] is the program. For the window, the options are rewritten
// in the one form Qt reads in every case: "-display" ":1".
ArgumentUse classifyArguments(std::vector<std::string> &arguments);
