// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "arguments.h"

#include <string_view>

namespace {

struct QtOption
{
    std::string_view name;
    bool takesValue;
};

// What QGuiApplication, QApplication and the X11 platform read.
constexpr QtOption QtWindowOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"name", true},
    {"title", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
};

const QtOption *qtOption(std::string_view name)
{
    for (const QtOption &option : QtWindowOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}

} // namespace

ArgumentUse classifyArguments(std::vector<std::string> &arguments)
{
    std::vector<std::string> window;
    if (!arguments.empty())
        window.push_back(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument.size() < 2 || argument[0] != '-')
            return ArgumentUse::CommandLine;
        argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
        const std::size_t equals = argument.find('=');
        const QtOption *option = qtOption(argument.substr(0, equals));
        if (!option || (!option->takesValue && equals != argument.npos))
            return ArgumentUse::CommandLine;
        window.push_back('-' + std::string(option->name));
        if (!option->takesValue)
            continue;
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
