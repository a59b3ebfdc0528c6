// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// AddColor on arbitrary identifiers and value texts, then every display
// order over the result: no crash, every failure a typed error that leaves
// the catalogue as it was, every success a complete entry.
#include "catalog/colorcatalog.h"
#include "catalog/displayorders.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace catalog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    ColorCatalog colors;
    // Lines of "identifier<TAB>value text".
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const std::size_t tab = line.find('\t');
        const std::string_view identifier = line.substr(0, tab);
        const std::string_view valueText =
            tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        const int before = colors.Count();
        try {
            colors.AddColor(identifier, valueText);
            const int n = colors.Count();
            if (n != before + 1)
                std::abort();
            for (std::int32_t c : {colors.Red(n), colors.Green(n), colors.Blue(n)})
                if (c < 0 || c > 255)
                    std::abort();
        } catch (const text::ConvertError &) {
            if (colors.Count() != before)
                std::abort();
        } catch (const CatalogFullError &) {
            if (colors.Count() != ColorCatalog::Capacity)
                std::abort();
        }
    }
    for (const char *order : {"Name", "R", "G", "B"}) {
        int rows = 0;
        auto count = [&](int, int row) {
            if (row != ++rows)
                std::abort();
        };
        if (std::string_view(order) == "Name")
            OrderByName(colors, count);
        else
            OrderByChannel(colors, order, count);
        if (rows != colors.Count())
            std::abort();
    }
    return 0;
}
