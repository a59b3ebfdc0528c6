// What one display order costs over catalogues up to the capacity.
#include "catalog/builtincolors.h"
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

BENCHMARK_MAIN();
