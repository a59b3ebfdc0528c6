// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Run at build time: writes the built-in constants' texts in the CSS
// notations and their CSS counterparts, worked out by the same code the
// program runs for any other colour, as rows of the table the palette
// files read them from.
#include "catalog/builtincolors.h"
#include "palettefile/entrytexts.h"

#include <charconv>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// A C++ string literal of the text, any byte but printable ASCII as an
// octal escape.
std::string literal(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", u);
            out += escape;
        }
    }
    return out + '"';
}

std::string rgb(const catalog::Rgb &c)
{
    return "{" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
           std::to_string(c.blue) + "}";
}

const char *statusName(catalog::CssStatus status)
{
    switch (status) {
    case catalog::CssStatus::Same:
        return "catalog::CssStatus::Same";
    case catalog::CssStatus::Differs:
        return "catalog::CssStatus::Differs";
    case catalog::CssStatus::SameValue:
        return "catalog::CssStatus::SameValue";
    case catalog::CssStatus::None:
        break;
    }
    return "catalog::CssStatus::None";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: builtinentrytexts OUTPUT\n");
        return 2;
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by builtinentrytexts from the built-in catalogue: identifier,\n"
                      "// colour, hsl, hwb, lab, oklch, CSS status, name, colour, difference.\n");
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    for (int entry = 1; entry <= colors.Count(); ++entry) {
        const ComputedEntryTexts t = computeEntryTexts(colors, entry);
        // The shortest digits that read back as the same double.
        char deltaE[32];
        const auto [end, error] = std::to_chars(std::begin(deltaE), std::end(deltaE), t.css.deltaE);
        *end = '\0';
        std::fprintf(out, "{%s, %s, %s, %s, %s, %s, %s, %s, %s, %s},\n",
                     literal(colors.Identifier(entry).view()).c_str(),
                     rgb(catalog::RgbOf(colors, entry)).c_str(), literal(t.hsl).c_str(),
                     literal(t.hwb).c_str(), literal(t.lab).c_str(), literal(t.oklch).c_str(),
                     statusName(t.css.status), literal(t.css.name).c_str(),
                     rgb(t.css.color).c_str(), deltaE);
    }
    if (std::fflush(out) != 0 || std::ferror(out) || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
