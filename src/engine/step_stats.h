// The statistics of one step of a route, read from whole words of the
// occupancy bitmap: the same five values the area's cell-by-cell measure
// gives, without probing the cells one by one.
#ifndef GRIDROUTE_SRC_ENGINE_STEP_STATS_H
#define GRIDROUTE_SRC_ENGINE_STEP_STATS_H

#include "engine/search_host.h"
#include "grid/path_cost.h"

namespace gridroute {

// The statistics of the step from (x1, y1) to (x2, y2), exactly as the
// area's cell-by-cell measure gives them (all 0 for a step it does not
// measure). A step with a point outside the grid, or one that is not
// axis-parallel with nonzero length, is measured by grid.host.
StepStats MeasureStep(const GridView& grid, int x1, int y1, int x2, int y2);

}  // namespace gridroute

#endif
