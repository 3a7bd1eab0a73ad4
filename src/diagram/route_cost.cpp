/*
 * Prices a route as the sum of its segments, each measured once and then looked up by its end
 * coordinates. Steps are read from the mirror's view or, without one, from the area itself.
 */
#include "diagram/route_cost.h"

#include "gridroute/path.h"

namespace gridroute {

RouteCost::RouteCost(RoutingArea& area, const SearchEnds& ends, const OccupancyMirror* mirror)
    : area(area) {
    if (mirror != nullptr) {
        view = mirror->View(ends.x1, ends.y1, ends.x2, ends.y2);
    } else {
        area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    }
}

RouteCost::~RouteCost() {
    // An empty view means the constructor installed end points in the area.
    if (!view) area.DeleteStructs();
}

long long RouteCost::Of(const std::vector<Point>& route) {
    long long cost = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        cost += SegmentCost(route[i - 1], route[i]);
    return cost;
}

// A path of one step carries the search's evaluation of it, with one segment.
long long RouteCost::SegmentCost(Point a, Point b) {
    // The key keeps direction, so a segment walked backwards is measured anew.
    const auto key = std::make_tuple(a.x, a.y, b.x, b.y);
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    StepStats s;
    if (view) {
        s = MeasureStep(*view, a.x, a.y, b.x, b.y);
    } else {
        PositionLink from(a.x, a.y);
        PositionLink to(b.x, b.y);
        area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    }
    Path step;
    // Each pair of points pays for one segment: (0,0), (2,0), (5,0) costs 300 more than (0,0),
    // (5,0).
    step.Evaluate(s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen, 1, 0);
    const long long cost = step.GetEvaluation();
    known.emplace(key, cost);
    return cost;
}

}  // namespace gridroute
