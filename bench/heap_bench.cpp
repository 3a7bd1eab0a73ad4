// The heap one search takes, the reference search and the library side by
// side: two areas marked alike route the drawing's streams in order, and each
// search's peak heap growth is counted by the binary's own allocation
// functions (heap_counter.h). Run once per drawing; the time is no measure.
//
// Counters: `reference_max` and `library_max` the largest peak of a search in
// the drawing and `reference_mean` and `library_mean` the mean peak, in
// bytes; `above` the number of searches whose library peak exceeds the
// reference's, `above_most` the largest such excess in bytes and
// `above_passes` the most passes any such search ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "heap_counter.h"
#include "route_runs.h"

namespace {

using gridroute::bench::Engine;
using gridroute::bench::NamedDrawing;
using gridroute::test::StreamEnds;

// The peak heap growth of routing the installed stream.
double SearchPeak(RoutingArea& area, Engine engine, gridroute::bench::Routes& routes) {
    const gridroute::bench::HeapWindow window;
    gridroute::bench::Route(area, engine, routes);
    return static_cast<double>(window.Peak());
}

void HeapPerSearch(benchmark::State& state, const NamedDrawing* named) {
    const gridroute::test::Drawing& d = named->drawing;
    double referenceMax = 0, libraryMax = 0, referenceSum = 0, librarySum = 0;
    double above = 0, aboveMost = 0, abovePasses = 0;
    for (auto _ : state) {
        const std::unique_ptr<RoutingArea> reference = gridroute::bench::MarkedArea(d);
        const std::unique_ptr<RoutingArea> library = gridroute::bench::MarkedArea(d);
        gridroute::bench::Routes routes;
        for (const StreamEnds& e : d.streams) {
            reference->InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
            library->InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
            const long long passesBefore = routes.passes;
            const double r = SearchPeak(*reference, Engine::Reference, routes);
            const double l = SearchPeak(*library, Engine::Library, routes);
            referenceMax = std::max(referenceMax, r);
            libraryMax = std::max(libraryMax, l);
            referenceSum += r;
            librarySum += l;
            if (l > r) {
                above += 1;
                aboveMost = std::max(aboveMost, l - r);
                abovePasses =
                    std::max(abovePasses, static_cast<double>(routes.passes - passesBefore));
            }
        }
    }
    const double searches = static_cast<double>(d.streams.size());
    state.SetLabel(named->name);
    state.counters["searches"] = searches;
    state.counters["reference_max"] = referenceMax;
    state.counters["library_max"] = libraryMax;
    state.counters["reference_mean"] = referenceSum / searches;
    state.counters["library_mean"] = librarySum / searches;
    state.counters["above"] = above;
    state.counters["above_most"] = aboveMost;
    state.counters["above_passes"] = abovePasses;
}

const bool registered = [] {
    for (const auto* drawings :
         {&gridroute::bench::RouteDrawings(), &gridroute::bench::ScalingDrawings()}) {
        for (const NamedDrawing& named : *drawings) {
            benchmark::RegisterBenchmark(("BM_Heap/" + named.name).c_str(), HeapPerSearch, &named)
                ->Iterations(1)
                ->Repetitions(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
