// Routing the streams of a benchmark drawing with either search: the
// reference search of the tests (step by step with the area's own step
// operations) or the library's GetSolutionPath.
#ifndef GRIDROUTE_BENCH_ROUTE_RUNS_H
#define GRIDROUTE_BENCH_ROUTE_RUNS_H

#include <cstdint>
#include <memory>
#include <vector>

#include "bench_drawings.h"
#include "testing/reference_search.h"

namespace gridroute::bench {

enum class Engine { Reference, Library };

inline std::unique_ptr<RoutingArea> MarkedArea(const Drawing& d) {
    auto area = std::make_unique<RoutingArea>(d.width, d.height);
    gridroute::test::MarkDrawing(*area, d);
    return area;
}

// The host's arrays and what the searches of a drawing gave.
struct Routes {
    std::vector<int> xs = std::vector<int>(kMaxRoutePoints);
    std::vector<int> ys = std::vector<int>(kMaxRoutePoints);
    std::vector<int> aux = std::vector<int>(kMaxRoutePoints);
    long long passes = 0;  // counted by the reference search only
    long long routed = 0;
    // FNV-1a over every route's point count and points, in routing order: the
    // same in two runs exactly when they route alike.
    static constexpr std::uint32_t kChecksumStart = 2166136261u;
    std::uint32_t checksum = kChecksumStart;

    void Fold(int value) {
        for (int shift = 0; shift < 32; shift += 8) {
            checksum ^= (static_cast<std::uint32_t>(value) >> shift) & 0xFFu;
            checksum *= 16777619u;
        }
    }
};

// Routes the installed stream; counts its passes and whether it was routed.
inline void Route(RoutingArea& area, Engine engine, Routes& routes) {
    int numPoints = 0;
    if (engine == Engine::Reference) {
        routes.passes += gridroute::test::ReferenceSolutionPath(area, kMaxRoutePoints, numPoints,
                                                                routes.xs.data(), routes.ys.data(),
                                                                routes.aux.data());
    } else {
        area.GetSolutionPath(kMaxRoutePoints, numPoints, routes.xs.data(), routes.ys.data(),
                             routes.aux.data());
    }
    if (numPoints > 0) ++routes.routed;
    routes.Fold(numPoints);
    for (int i = 0; i < numPoints; ++i) {
        routes.Fold(routes.xs[static_cast<std::size_t>(i)]);
        routes.Fold(routes.ys[static_cast<std::size_t>(i)]);
    }
}

}  // namespace gridroute::bench

#endif
