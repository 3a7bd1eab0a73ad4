// The drawing's measures against routing it, as block diagrams grow from
// 1000 x 1000 to 16000 x 16000 cells with the same density of blocks and
// streams (one block per 60,000 cells, one and a half streams a block):
// BM_Measures/side reads the measures of the routed diagram, BM_Routing/side
// routes it from nothing. The measures should take a small part of the
// routing's time at every size.
//
//   build-bench/bench/gridroute_measures_bench --benchmark_min_time=0.2s
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/block_diagram.h"

namespace {

constexpr long long kCellsPerBlock = 60000;

gridroute::test::BlockDiagram Recipe(int side) {
    gridroute::test::BlockDiagramRecipe recipe;
    recipe.seed = 7;
    recipe.width = side;
    recipe.height = side;
    recipe.blocks = static_cast<int>(static_cast<long long>(side) * side / kCellsPerBlock);
    recipe.streams = recipe.blocks * 3 / 2;
    return gridroute::test::MakeBlockDiagram(recipe);
}

std::unique_ptr<gridroute::Diagram> Load(int side) {
    const gridroute::test::BlockDiagram d = Recipe(side);
    auto diagram = std::make_unique<gridroute::Diagram>(side, side);
    gridroute::test::LoadBlockDiagram(d, *diagram);
    return diagram;
}

// The routed diagram of each size, routed once.
const gridroute::Diagram& Routed(int side) {
    static std::map<int, std::unique_ptr<gridroute::Diagram>> routed;
    std::unique_ptr<gridroute::Diagram>& diagram = routed[side];
    if (!diagram) {
        diagram = Load(side);
        diagram->Update();
    }
    return *diagram;
}

void BM_Measures(benchmark::State& state) {
    const gridroute::Diagram& diagram = Routed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const gridroute::DrawingMeasures m = gridroute::MeasureDiagram(diagram);
        benchmark::DoNotOptimize(m);
        state.counters["crossings"] = static_cast<double>(m.crossings);
        state.counters["near"] = static_cast<double>(m.cellsNearBlocks);
    }
}

void BM_Routing(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<gridroute::Diagram> diagram = Load(side);
        state.ResumeTiming();
        diagram->Update();
    }
}

void Sides(benchmark::internal::Benchmark* b) {
    for (const int side : {1000, 2000, 4000, 8000, 16000})
        b->Arg(side);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Measures)->Apply(Sides);
BENCHMARK(BM_Routing)->Apply(Sides)->Iterations(1);

}  // namespace
