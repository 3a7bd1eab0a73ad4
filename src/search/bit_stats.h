// The statistics of one step of a route, read from whole words of the
// occupancy bitmap: the same five values RoutingArea::GetStats gives, without
// probing the cells one by one.
#ifndef GRIDROUTE_SRC_SEARCH_BIT_STATS_H
#define GRIDROUTE_SRC_SEARCH_BIT_STATS_H

#include "gridroute/routing_area.h"

namespace gridroute {

// What the search reads of its area: the bitmap, the grid size and the goal.
struct GridView {
    RoutingArea* area;  // measures the rare steps that leave the grid
    const unsigned char* bitmap;
    int width;
    int height;
    int paddedWidth;
    int bitmapBytes;
    int endMode;
    int endX;
    int endY;
};

// The five statistics of a step, in the order GetStats reports them.
struct StepStats {
    int pathLen = 0;
    int nearLen = 0;
    int blkXLen = 0;
    int strCLen = 0;
    int strXLen = 0;
};

// The statistics of the step from (x1, y1) to (x2, y2), exactly as
// RoutingArea::GetStats gives them (all 0 for a step it does not measure).
StepStats MeasureStep(const GridView& grid, int x1, int y1, int x2, int y2);

}  // namespace gridroute

#endif
