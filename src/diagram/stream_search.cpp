/*
 * Runs one route search over the area and hands back its status, its points and the patches it
 * read. The solver reports its reads to a recorder, which gathers them in a tile set kept between
 * runs. That set and the point buffers are shared by all runs of one StreamSearch, so its runs
 * must not overlap.
 */
#include "diagram/stream_search.h"

#include "engine/search_observer.h"
#include "gridroute/constants.h"
#include "search/route_search.h"

namespace gridroute {

namespace {

// Learns what one search read, as patches.
class FootprintRecorder final : public SearchObserver {
  public:
    explicit FootprintRecorder(TileSet& read) : read(read) {}

    void StepMeasured(int x1, int y1, int x2, int y2) override {
        const CellBox box = StepReadBox(x1, y1, x2, y2);
        read.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
    }

    // yMax comes before yMin here, while AddBox takes both minimums first.
    void CellsRead(int xMin, int xMax, int yMax, int yMin) override {
        read.AddBox(xMin, yMin, xMax, yMax, 0);
    }

  private:
    TileSet& read;
};

// The stream's status for how its search ended.
RouteStatus StatusOf(SearchEnd end) {
    switch (end) {
        case SearchEnd::Found:
            return RouteStatus::Routed;
        case SearchEnd::NoSuccessor:
            return RouteStatus::NoWayOut;
        case SearchEnd::Exhausted:
            return RouteStatus::NoRoute;
        case SearchEnd::CostBound:
            // Not a final answer: the search stopped at the caller's bound, which Run passes on in
            // stoppedAt.
            return RouteStatus::Pending;
        case SearchEnd::PassLimit:
            break;
    }
    return RouteStatus::GaveUp;
}

}  // namespace

StreamSearch::StreamSearch(const TileGrid& tiles)
    : read(tiles), xs(kMaxRoutePoints), ys(kMaxRoutePoints), aux(kMaxRoutePoints) {}

SearchOutcome StreamSearch::Run(RoutingArea& area, const SearchEnds& ends, std::int64_t costBound) {
    // Without this, the footprint would still hold the last run's patches.
    read.Clear();
    FootprintRecorder recorder(read);
    area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    int numPoints = 0;
    const SearchEnd end = SolveRoute(area, kMaxRoutePoints, numPoints, xs.data(), ys.data(),
                                     aux.data(), &recorder, costBound);
    SearchOutcome outcome;
    outcome.status = StatusOf(end);
    if (end == SearchEnd::CostBound) outcome.stoppedAt = costBound;
    if (end == SearchEnd::Found) {
        outcome.points.reserve(static_cast<std::size_t>(numPoints));
        for (int i = 0; i < numPoints; ++i)
            outcome.points.push_back({xs[i], ys[i]});
        // The cells of both ends join the footprint even if the search reported no read of them.
        for (const Point& cell : {outcome.points.front(), outcome.points.back()})
            read.AddBox(cell.x, cell.y, cell.x, cell.y, 0);
    }
    // Taken for failed searches too, so a later change in what they read can be noticed.
    outcome.footprint = Footprint::Of(read);
    return outcome;
}

}  // namespace gridroute
