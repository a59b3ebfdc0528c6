// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Sorting arguments into the window's and the command line's, on arbitrary
// argument lists (NUL-separated): no crash, and what goes to the window is
// the program and at most an option and a value for each argument given,
// the first of them an option with one dash.
#include "app/arguments.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> arguments{"colorpalette"};
    std::string_view input(reinterpret_cast<const char *>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        arguments.emplace_back(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    const std::size_t given = arguments.size();
    if (classifyArguments(arguments) == ArgumentUse::Window) {
        if (arguments.empty() || arguments.front() != "colorpalette" ||
            arguments.size() > 2 * given)
            std::abort();
        if (arguments.size() > 1 &&
            (!arguments[1].starts_with('-') || arguments[1].starts_with("--") ||
             arguments[1].find('=') != std::string::npos))
            std::abort();
    }
    return 0;
}
