// Routing whole drawings: every stream of a drawing in order, each route an
// obstacle to the next, once with the reference search and once with the
// library's GetSolutionPath. Marking the drawing is not timed.
//
// Counters: `routes` streams per iteration, `per_route` and `per_pass` the
// time of one route and of one search pass (the number of passes is counted
// by the reference search, which runs exactly the same passes as the
// library). `checksum` folds the points of every route of the last
// iteration: equal checksums mean equal routes.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "route_runs.h"

namespace {

using gridroute::bench::Engine;
using gridroute::bench::NamedDrawing;
using gridroute::test::StreamEnds;

// Search passes of one routing of the drawing, counted by the reference
// search once per drawing and kept, outside the timed loops.
long long ReferencePasses(const NamedDrawing& named) {
    static std::map<std::string, long long> known;
    const auto found = known.find(named.name);
    if (found != known.end()) return found->second;
    const std::unique_ptr<RoutingArea> area = gridroute::bench::MarkedArea(named.drawing);
    gridroute::bench::Routes routes;
    for (const StreamEnds& e : named.drawing.streams) {
        area->InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
        gridroute::bench::Route(*area, Engine::Reference, routes);
    }
    known[named.name] = routes.passes;
    return routes.passes;
}

void RouteDrawing(benchmark::State& state, const NamedDrawing* named, Engine engine) {
    const gridroute::test::Drawing& d = named->drawing;
    const double passes = static_cast<double>(ReferencePasses(*named));
    gridroute::bench::Routes run;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RoutingArea> area = gridroute::bench::MarkedArea(d);
        run.routed = 0;
        run.checksum = gridroute::bench::Routes::kChecksumStart;
        state.ResumeTiming();
        for (const StreamEnds& e : d.streams) {
            area->InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
            gridroute::bench::Route(*area, engine, run);
        }
        benchmark::DoNotOptimize(run.xs.data());
        state.PauseTiming();
        area.reset();
        state.ResumeTiming();
    }
    const double routes = static_cast<double>(d.streams.size());
    using benchmark::Counter;
    state.SetLabel(std::to_string(d.width) + "x" + std::to_string(d.height) + ", " +
                   std::to_string(d.blocks.size()) + " blocks, " +
                   std::to_string(d.existingStreams.size()) + " existing streams");
    state.counters["routes"] = Counter(routes);
    state.counters["routed"] = Counter(static_cast<double>(run.routed));
    state.counters["per_route"] =
        Counter(routes, Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["passes"] = Counter(passes);
    state.counters["checksum"] = Counter(static_cast<double>(run.checksum));
    state.counters["per_pass"] =
        Counter(passes, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void RegisterAll(const char* family, const std::vector<NamedDrawing>& drawings) {
    for (const NamedDrawing& named : drawings) {
        for (Engine engine : {Engine::Reference, Engine::Library}) {
            const std::string name = std::string(family) + "/" + named.name + "/" +
                                     (engine == Engine::Reference ? "reference" : "library");
            benchmark::RegisterBenchmark(name.c_str(), RouteDrawing, &named, engine)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

const bool registered = [] {
    RegisterAll("BM_Route", gridroute::bench::RouteDrawings());
    RegisterAll("BM_Scaling", gridroute::bench::ScalingDrawings());
    return true;
}();

}  // namespace
