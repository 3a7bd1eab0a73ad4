// The cost of a route, by the search's own weights unless a caller gives
// others (the options' passes weigh nearness less): twice its length, 300 a
// segment, and the nearness, blocks crossed, streams run along and streams
// crossed that RoutingArea::GetStats measures, each segment measured as one
// step, with the goal's exemptions of the route's ends. Routes are compared
// by it on the area as their search saw it: the drawing without them. It is
// the one cost of a whole route in the diagram layer (the port trials and
// the options both use it); it equals the search's evaluation at the goal
// (AddStep), summed exactly in 64 bits where AddStep wraps at 32: the
// wrapping belongs to the search's order of candidates, which the
// compatibility interface fixes, not to comparing finished routes.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTE_COST_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTE_COST_H

#include <map>
#include <tuple>
#include <vector>

#include "diagram/ends.h"
#include "diagram/options/area_steps.h"
#include "grid/path_cost.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// What a route's cost sums: the weight of a cell of each kind a step
// measures, and of a segment.
struct RouteWeights {
    long long length;
    long long near;
    long long solidCrossed;
    long long lineContinued;
    long long lineCrossed;
    long long segment;
};

// The route search's own weights.
constexpr RouteWeights kSearchWeights{kWeightLength,        kWeightNear,        kWeightSolidCrossed,
                                      kWeightLineContinued, kWeightLineCrossed, kWeightSegment};

// A step's weighed statistics, without the weight of its segment; exact in
// 64 bits.
inline long long WeighedStep(const StepStats& s, const RouteWeights& w = kSearchWeights) {
    return w.length * s.pathLen + w.near * s.nearLen + w.solidCrossed * s.blkXLen +
           w.lineContinued * s.strCLen + w.lineCrossed * s.strXLen;
}

class RouteCost {
  public:
    // Costs of routes between `ends` on the area, which must stay unchanged
    // while the object lives, by `weights`.
    RouteCost(RoutingArea& area, const SearchEnds& ends,
              const RouteWeights& weights = kSearchWeights);

    long long Of(const std::vector<Point>& route);

  private:
    AreaSteps steps;
    RouteWeights weights;
    std::map<std::tuple<int, int, int, int>, long long> known;
};

}  // namespace gridroute

#endif
