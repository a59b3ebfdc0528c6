// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Copy templates on arbitrary input: no crash or overflow; a template
// either expands whole, for every constant alike but for %css where a
// constant has no CSS name, or is refused with a one-line message.
#include "catalog/builtincolors.h"
#include "catalog/colortemplate.h"
#include "catalog/webnames.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    bool checked = true;
    try {
        catalog::CheckTemplate(text);
    } catch (const catalog::TemplateError &) {
        checked = false;
    }
    // One constant without a CSS counterpart, for %css.
    static const int withoutCss = [] {
        for (int entry = 1; entry <= colors.Count(); ++entry)
            if (catalog::CounterpartOf(colors, entry).status == catalog::CssStatus::None)
                return entry;
        return 1;
    }();
    for (int entry : {1, colors.Count(), withoutCss}) {
        try {
            const std::string out = catalog::ExpandTemplate(text, colors, entry);
            if (!checked || out.size() > 64 * catalog::MaxTemplateLength)
                std::abort();
        } catch (const catalog::TemplateError &error) {
            const std::string_view message = error.what();
            const bool noCssName =
                error.field() == "%css" &&
                catalog::CounterpartOf(colors, entry).status == catalog::CssStatus::None;
            if ((checked && !noCssName) || message.find('\n') != message.npos ||
                message.size() > 512)
                std::abort();
        }
    }
    return 0;
}
