// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Reading each colour notation, and every ordered pair of constants that
// reaches a contrast (the whole catalogue's 19,460 must stay within one
// 60 Hz frame, 16.7 ms, and grow linearly in pairs: items per second
// stay level from 35 entries to 200).
#include "catalog/builtincolors.h"
#include "catalog/colortext.h"
#include "catalog/legibility.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace catalog;

namespace {

ColorCatalog catalogueOf(int count)
{
    ColorCatalog c;
    for (int n = 0; n < count; ++n) {
        const auto &color = BuiltInColors[static_cast<std::size_t>(n) % BuiltInColors.size()];
        c.AddColor(n < static_cast<int>(BuiltInColors.size())
                       ? std::string(color.identifier)
                       : std::string(color.identifier) + std::to_string(n),
                   color.valueText);
    }
    return c;
}

const char *const Notations[] = {
    "#dc143c",
    "rgb(220 20 60 / 50%)",
    "hsl(348 83.3% 47.1%)",
    "hwb(348 7.8% 13.7%)",
    "lab(47.88 71.28 35.48)",
    "lch(47.88 79.6 26.46)",
    "oklab(0.5712 0.2084 0.0762)",
    "oklch(0.5712 0.2219 20.09)",
    "color(display-p3 1 0 0)", // gamut-mapped
    "color(rec2020 1 0 0)",    // gamut-mapped
    "color(prophoto-rgb 0.4 0.3 0.2)",
    "color(xyz-d50 0.2 0.15 0.1)",
    "medium purple",
};

void BM_ReadColor(benchmark::State &state)
{
    const ColorCatalog colors = catalogueOf(static_cast<int>(BuiltInColors.size()));
    const char *text = Notations[state.range(0)];
    state.SetLabel(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadColor(text, colors));
}
BENCHMARK(BM_ReadColor)->DenseRange(0, std::size(Notations) - 1)->Unit(benchmark::kMicrosecond);

void BM_ContrastPairs(benchmark::State &state)
{
    const ColorCatalog colors = catalogueOf(static_cast<int>(state.range(0)));
    const std::optional<Vision> vision =
        state.range(1) ? std::optional<Vision>(Vision::Deutan) : std::nullopt;
    const long pairs = static_cast<long>(colors.Count()) * (colors.Count() - 1);
    if (static_cast<long>(ContrastPairs(colors, 1, vision, 6).size()) != pairs) {
        state.SkipWithError("a pair is missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ContrastPairs(colors, 1, vision, 6));
    state.SetItemsProcessed(state.iterations() * pairs);
}
// Threshold 1: every pair is kept and sorted, the most work there is.
BENCHMARK(BM_ContrastPairs)
    ->ArgsProduct({{35, 70, 140, 200}, {0, 1}})
    ->ArgNames({"entries", "vision"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
