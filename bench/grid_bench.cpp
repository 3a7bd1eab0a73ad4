// The grid primitives the search uses most, on the flowsheet drawing with
// its streams routed: GetStats for lattice steps of 10 and 30 cells in both
// directions, SpaceType and OccupiedSpace over the cells of the grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "route_runs.h"

namespace {

// The flowsheet with all its streams routed, so that the probes meet blocks
// and lines.
RoutingArea& RoutedFlowsheet() {
    static const std::unique_ptr<RoutingArea> area = [] {
        const gridroute::test::Drawing& d = gridroute::bench::RouteDrawings().front().drawing;
        std::unique_ptr<RoutingArea> a = gridroute::bench::MarkedArea(d);
        gridroute::bench::Routes routes;
        for (const gridroute::test::StreamEnds& e : d.streams) {
            a->InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
            gridroute::bench::Route(*a, gridroute::bench::Engine::Library, routes);
        }
        // A goal for the statistics' exemptions, as during a search.
        a->InstallEndPoints(10, 10, 1590, 990);
        return a;
    }();
    return *area;
}

// Steps of `length` cells from every 10th column and row, horizontal and vertical.
void BM_GetStats(benchmark::State& state) {
    RoutingArea& area = RoutedFlowsheet();
    const int length = static_cast<int>(state.range(0));
    std::vector<PositionLink> starts;
    for (int y = 10; y < 990; y += 70) {
        for (int x = 10; x + length < 1590; x += 70)
            starts.emplace_back(x, y);
    }
    long long steps = 0;
    for (auto _ : state) {
        for (PositionLink& from : starts) {
            int x = 0;
            int y = 0;
            from.GetData(x, y);
            PositionLink across(x + length, y);
            PositionLink down(x, y + length);
            int len = 0, nearLen = 0, blk = 0, strC = 0, strX = 0;
            area.GetStats(&from, &across, len, nearLen, blk, strC, strX);
            area.GetStats(&from, &down, len, nearLen, blk, strC, strX);
            benchmark::DoNotOptimize(nearLen + blk + strC + strX);
            steps += 2;
        }
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_GetStats)->Arg(10)->Arg(30);

// Every cell of a band of rows.
template <typename Probe>
void ProbeCells(benchmark::State& state, Probe probe) {
    RoutingArea& area = RoutedFlowsheet();
    long long cells = 0;
    for (auto _ : state) {
        int sum = 0;
        for (int y = 400; y < 420; ++y) {
            for (int x = 0; x < 1600; ++x)
                sum += probe(area, x, y);
        }
        benchmark::DoNotOptimize(sum);
        cells += 20 * 1600;
    }
    state.SetItemsProcessed(cells);
}

void BM_SpaceType(benchmark::State& state) {
    ProbeCells(state, [](RoutingArea& a, int x, int y) { return a.SpaceType(x, y); });
}
BENCHMARK(BM_SpaceType);

void BM_OccupiedSpace(benchmark::State& state) {
    ProbeCells(state, [](RoutingArea& a, int x, int y) { return a.OccupiedSpace(x, y); });
}
BENCHMARK(BM_OccupiedSpace);

}  // namespace
