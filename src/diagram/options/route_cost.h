// The cost of a route by the search's own weights: twice its length, 300 a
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

#include "diagram/options/area_steps.h"
#include "diagram/ends.h"
#include "grid/path_cost.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// A step's weighed statistics, without the weight of its segment; exact in
// 64 bits.
inline long long WeighedStep(const StepStats& s) {
    return static_cast<long long>(kWeightLength) * s.pathLen +
           static_cast<long long>(kWeightNear) * s.nearLen +
           static_cast<long long>(kWeightSolidCrossed) * s.blkXLen +
           static_cast<long long>(kWeightLineContinued) * s.strCLen +
           static_cast<long long>(kWeightLineCrossed) * s.strXLen;
}

class RouteCost {
  public:
    // Costs of routes between `ends` on the area, which must stay unchanged
    // while the object lives.
    RouteCost(RoutingArea& area, const SearchEnds& ends);

    long long Of(const std::vector<Point>& route);

  private:
    AreaSteps steps;
    std::map<std::tuple<int, int, int, int>, long long> known;
};

}  // namespace gridroute

#endif
