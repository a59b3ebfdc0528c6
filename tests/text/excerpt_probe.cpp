// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The excerpt for a script: each line of standard input, shown whole as
// an excerpt, one line of standard output.
#include "text/excerpt.h"

#include <iostream>
#include <limits>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << text::VisibleExcerpt(line, std::numeric_limits<std::size_t>::max()) << '\n';
    return 0;
}
