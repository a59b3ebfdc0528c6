// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What one display order costs over catalogues up to the capacity.
#include "catalog/builtincolors.h"
#include "catalog/colordistance.h"
#include "catalog/displayorders.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace catalog;

namespace {

ColorCatalog syntheticCatalog(int count)
{
    ColorCatalog c;
    for (int n = 0; n < count; ++n) {
        const auto &color = BuiltInColors[n % BuiltInColors.size()];
        c.AddColor(std::string(color.identifier) + std::to_string(n), color.valueText);
    }
    return c;
}

template <typename Run>
void runOrder(benchmark::State &state, Run run)
{
    ColorCatalog c = syntheticCatalog(static_cast<int>(state.range(0)));
    long rows = 0;
    run(c, [&](int, int) { ++rows; }); // check it hands over everything before timing
    if (rows != c.Count()) {
        state.SkipWithError("order dropped entries");
        return;
    }
    for (auto _ : state) {
        run(c, [&](int entry, int row) { benchmark::DoNotOptimize(entry + row); });
    }
    state.SetItemsProcessed(state.iterations() * c.Count());
}

void BM_OrderByName(benchmark::State &state)
{
    runOrder(state, [](ColorCatalog &c, const PlaceAction &a) { OrderByName(c, a); });
}

void BM_OrderByChannel(benchmark::State &state)
{
    runOrder(state, [](ColorCatalog &c, const PlaceAction &a) { OrderByChannel(c, "G", a); });
}

} // namespace

BENCHMARK(BM_OrderByName)->Arg(35)->Arg(70)->Arg(140)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderByChannel)->Arg(35)->Arg(70)->Arg(140)->Arg(200)->Unit(benchmark::kMicrosecond);

// One nearest query over the built-in catalogue, its L*a*b* values ready.
void BM_Nearest(benchmark::State &state)
{
    const catalog::ColorCatalog colors = catalog::BuiltInCatalog();
    const catalog::NearestColors nearest(colors);
    // The result is checked before it counts.
    if (colors.Identifier(nearest.Nearest({0xdc, 0x14, 0x3d}, 3).front().entry).str() !=
        "clCrimson") {
        state.SkipWithError("the nearest constant is wrong");
        return;
    }
    int blue = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(nearest.Nearest({0xdc, 0x14, blue++ & 0xff}, 3));
}
BENCHMARK(BM_Nearest)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
