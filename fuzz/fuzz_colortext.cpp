// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The colour-text reader on arbitrary input, the CSS functions among it:
// no crash or overflow, every colour it reads has components 0 to 255 and
// an alpha, if any, of 0 to 1; every refusal is a typed error whose
// message is one line of bounded length.
#include "catalog/builtincolors.h"
#include "catalog/colortext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const catalog::ColorReading reading = catalog::ReadColor(text, colors);
        const catalog::Rgb color = reading.color;
        if (reading.alpha && !(*reading.alpha >= 0 && *reading.alpha <= 1))
            std::abort();
        if (catalog::AlphaNote(reading).size() > 32)
            std::abort();
        for (int component : {color.red, color.green, color.blue})
            if (component < 0 || component > 255)
                std::abort();
        if (catalog::WebColor(color).size() != 7)
            std::abort();
    } catch (const catalog::ColorTextError &error) {
        const std::string_view message = error.what();
        // The excerpt's 60 characters may each be escaped to ten
        // ("\U000E0001"), then come the forms or the reason.
        const std::size_t longest = 60 * 10 + 64 + catalog::ColorTextForms().size();
        if (message.find('\n') != message.npos || message.size() > longest)
            std::abort();
    }
    return 0;
}
