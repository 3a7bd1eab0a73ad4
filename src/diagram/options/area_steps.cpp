/*
 * Joins a routing area's bitmap to the engine's step measure, with the object itself as the host
 * that answers the steps left to the cell-by-cell measure.
 */
#include "diagram/options/area_steps.h"

#include "grid/area_internals.h"

namespace gridroute {

AreaSteps::AreaSteps(RoutingArea& area, const SearchEnds& ends)
    : area(area),
      ends(ends),
      view{RoutingAreaInternals::Bitmap(area), GoalOfEnds(ends.x1, ends.y1, ends.x2, ends.y2),
           this} {}

StepStats AreaSteps::MeasureCellwise(int x1, int y1, int x2, int y2) {
    StepStats s;
    // GetStats measures toward the installed ends, so it must run before DeleteStructs.
    area.InstallEndPoints(ends.x1, ends.y1, ends.x2, ends.y2);
    PositionLink from(x1, y1);
    PositionLink to(x2, y2);
    area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    area.DeleteStructs();
    return s;
}

void AreaSteps::ReadOpenPath(Link*, PathCost& cost, PointerList*& nodes) {
    cost = PathCost{};
    nodes = nullptr;
}

}  // namespace gridroute
