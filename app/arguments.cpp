// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "arguments.h"

namespace {

// Decides from the raw arguments whether the window or the command line is wanted. One constant
// table drives the choice: the sorter looks each option up in it by exact name, and the same
// entries are handed out for the help. The first argument that does not fit the table ends the
// loop with the command line as the answer.
constexpr QtWindowOption WindowOptions[] = {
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
    {"reverse", "", "Lays the window out from right to left."},
    {"widgetcount", "", "Prints how many widgets were left at exit."},
};

// The pointer goes into the static table, so it stays valid for the whole run; null means the name
// is not listed. The name comes without dashes or value.
const QtWindowOption *qtOption(std::string_view name)
{
    for (const QtWindowOption &option : WindowOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

std::span<const QtWindowOption> QtWindowOptions()
{
    return WindowOptions;
}

ArgumentUse classifyArguments(std::vector<std::string> &arguments)
{
    // Built apart and moved over only at the end, so that every early return leaves the caller's
    // arguments untouched.
    std::vector<std::string> window;
    if (!arguments.empty())
        window.push_back(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // A bare word or a lone "-" is no option. The size test also keeps argument[0] in range
        // for an empty argument.
        if (argument.size() < 2 || argument[0] != '-')
            return ArgumentUse::CommandLine;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = argument.find('=');
        // With no "=", equals is npos and substr gives the whole name; "--display=:1" gives
        // "display".
        const QtWindowOption *option = qtOption(argument.substr(0, equals));
        if (!option || (!option->takesValue() && equals != argument.npos))
            return ArgumentUse::CommandLine;
        window.push_back('-' + std::string(option->name));
        if (!option->takesValue())
            continue;
        // The ++i consumes the value, so it is never tested as an option itself: "-title -x" makes
        // "-x" the title.
        if (equals != argument.npos)
            window.emplace_back(argument.substr(equals + 1));
        else if (i + 1 < arguments.size())
            window.push_back(arguments[++i]);
        else
            return ArgumentUse::CommandLine; // a value missing: let the parser say so
    }
    arguments = std::move(window);
    return ArgumentUse::Window;
}
