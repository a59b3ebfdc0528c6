// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The colour-text reader for a script: one colour text a line on
// standard input, one answer a line on standard output,
// "r g b mapped alpha nearest" (alpha "-" when none was given) or
// "error" and the message.
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "fixture.h"

#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    const catalog::ColorCatalog colors = builtInCatalog();
    const catalog::NearestColors nearest(colors);
    std::string line;
    while (std::getline(std::cin, line)) {
        try {
            const catalog::ColorReading r = catalog::ReadColor(line, colors);
            const catalog::Match m = nearest.Nearest(r.color, 1).front();
            char alpha[32] = "-";
            if (r.alpha)
                std::snprintf(alpha, sizeof alpha, "%.6f", *r.alpha);
            std::printf("%d %d %d %d %s %s\n", r.color.red, r.color.green, r.color.blue,
                        r.mapped ? 1 : 0, alpha, colors.Identifier(m.entry).str().c_str());
        } catch (const catalog::ColorTextError &error) {
            std::printf("error %s\n", error.what());
        }
    }
    return 0;
}
