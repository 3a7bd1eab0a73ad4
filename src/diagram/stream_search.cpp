#include "diagram/stream_search.h"

#include <algorithm>

#include "engine/search_observer.h"
#include "gridroute/constants.h"
#include "search/route_search.h"

namespace gridroute {

namespace {

// Learns what one search read, as tiles, and which cells its steps reached.
class FootprintRecorder final : public SearchObserver {
  public:
    FootprintRecorder(TileSet& read, std::vector<std::int64_t>& reached)
        : read(read), reached(reached) {}

    void StepMeasured(int x1, int y1, int x2, int y2) override {
        const CellBox box = StepReadBox(x1, y1, x2, y2);
        read.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
        reached.push_back(static_cast<std::int64_t>(y2) << 32 | static_cast<std::uint32_t>(x2));
    }

    void CellsRead(int xMin, int xMax, int yMax, int yMin) override {
        read.AddBox(xMin, yMin, xMax, yMax, 0);
    }

  private:
    TileSet& read;
    std::vector<std::int64_t>& reached;
};

// Why a search that found no route stopped, from the cells its steps
// reached. Each step extends a path to a cell no earlier step reached, and
// every path but the start one came from a step; a search that found no
// route took every one of them off its open list, one a pass, unless it ran
// out of passes first.
RouteStatus Failure(std::vector<std::int64_t>& reached) {
    std::sort(reached.begin(), reached.end());
    const std::size_t successors =
        static_cast<std::size_t>(std::unique(reached.begin(), reached.end()) - reached.begin());
    if (successors == 0) return RouteStatus::NoWayOut;
    const std::size_t paths = successors + 1;
    return paths >= static_cast<std::size_t>(MAX_EXPANSIONS) ? RouteStatus::GaveUp
                                                             : RouteStatus::NoRoute;
}

}  // namespace

StreamSearch::StreamSearch(const TileGrid& tiles)
    : read(tiles), xs(kMaxRoutePoints), ys(kMaxRoutePoints), aux(kMaxRoutePoints) {}

SearchOutcome StreamSearch::Run(RoutingArea& area, const SearchEnds& ends) {
    read.Clear();
    reached.clear();
    FootprintRecorder recorder(read, reached);
    area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    int numPoints = 0;
    SolveRoute(area, kMaxRoutePoints, numPoints, xs.data(), ys.data(), aux.data(), &recorder);
    SearchOutcome outcome;
    if (numPoints > 0) {
        outcome.status = RouteStatus::Routed;
        outcome.points.reserve(static_cast<std::size_t>(numPoints));
        for (int i = 0; i < numPoints; ++i)
            outcome.points.push_back({xs[i], ys[i]});
        for (const Point& end : {outcome.points.front(), outcome.points.back()})
            read.AddBox(end.x, end.y, end.x, end.y, 0);
    } else {
        outcome.status = Failure(reached);
    }
    outcome.footprint = Footprint::Of(read.Sorted());
    return outcome;
}

}  // namespace gridroute
