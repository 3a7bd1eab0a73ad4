// The cost of a route by the search's own weights: twice its length, 300 a
// segment, and the nearness, blocks crossed, streams run along and streams
// crossed that RoutingArea::GetStats measures, each segment measured as one
// step, with the goal's exemptions of the route's ends. Routes are compared
// by it on the area as their search saw it: the drawing without them.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTE_COST_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTE_COST_H

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "diagram/ends.h"
#include "diagram/occupancy_mirror.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

class RouteCost {
  public:
    // Costs of routes between `ends` on the area, which must stay unchanged
    // while the object lives. Without a mirror the area's end points are
    // installed for the measure and taken away again (the area is idle
    // afterwards); with a mirror of the area, steps are measured on it.
    RouteCost(RoutingArea& area, const SearchEnds& ends, const OccupancyMirror* mirror = nullptr);
    ~RouteCost();
    RouteCost(const RouteCost&) = delete;
    RouteCost& operator=(const RouteCost&) = delete;

    long long Of(const std::vector<Point>& route);

  private:
    long long SegmentCost(Point a, Point b);

    RoutingArea& area;
    std::optional<GridView> view;
    std::map<std::tuple<int, int, int, int>, long long> known;
};

}  // namespace gridroute

#endif
