// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The ready-made copy formats for a script: one line each, its name, a
// tab and its template filled in for clCrimson.
#include "catalog/colortemplate.h"
#include "fixture.h"

#include <cstdio>
#include <string>

int main()
{
    const catalog::ColorCatalog colors = builtInCatalog();
    int crimson = 0;
    for (int entry = 1; entry <= colors.Count(); ++entry)
        if (colors.Identifier(entry).str() == "clCrimson")
            crimson = entry;
    if (!crimson)
        return 1;
    for (const catalog::ReadyMadeTemplate &ready : catalog::ReadyMadeTemplates()) {
        const std::string text = catalog::ExpandTemplate(ready.text, colors, crimson);
        std::printf("%.*s\t%s\n", static_cast<int>(ready.name.size()), ready.name.data(),
                    text.c_str());
    }
    return 0;
}
