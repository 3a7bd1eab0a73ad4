#include "diagram/stream_search.h"

#include "gridroute/constants.h"

namespace gridroute {

namespace {

// A route has at most one corner per search pass besides its two ends, so
// arrays of this size never cut a route short.
constexpr int MAX_ROUTE_POINTS = MAX_EXPANSIONS + 2;

}  // namespace

StreamSearch::StreamSearch(const TileGrid& tiles)
    : tiles(tiles), xs(MAX_ROUTE_POINTS), ys(MAX_ROUTE_POINTS), aux(MAX_ROUTE_POINTS) {}

SearchOutcome StreamSearch::Run(RoutingArea& area, const SearchEnds& ends) {
    SearchOutcome outcome;
    area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    int numPoints = 0;
    area.GetSolutionPath(MAX_ROUTE_POINTS, numPoints, xs.data(), ys.data(), aux.data());
    if (numPoints > 0) {
        outcome.status = RouteStatus::Routed;
        outcome.points.reserve(static_cast<std::size_t>(numPoints));
        for (int i = 0; i < numPoints; ++i)
            outcome.points.push_back({xs[i], ys[i]});
    } else {
        outcome.status = Failure(area, ends);
    }
    outcome.footprint = Footprint::Everything();
    return outcome;
}

RouteStatus StreamSearch::Failure(RoutingArea& area, const SearchEnds& ends) {
    // The first pass of the search expands the start: when the closed area
    // seeded from the two ends leaves it no neighbour, there is no way out.
    area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    area.InitClosedArea();
    const bool firstFree = ends.y1 == FREE_COORD;
    PositionLink start(firstFree ? ends.x2 : ends.x1, firstFree ? ends.y2 : ends.y1);
    PointerList* children = area.GenerateChildren4(&start);
    const bool wayOut = children != nullptr;
    delete children;
    area.DeleteStructs();
    return wayOut ? RouteStatus::GaveUp : RouteStatus::NoWayOut;
}

}  // namespace gridroute
