// SearchObserver: learns what a search read of the bitmap, so that a caller
// can tell whether a later change of some cells could change its result. A
// search reports every step it measured, and the cells its driver read
// around the end points (port directions, which seed the closed area). A
// change of cells none of which any report may read leaves the route, and
// every answer of the search, exactly as they were. The observer is optional
// (null): the search runs the same with or without it.
#ifndef GRIDROUTE_SRC_ENGINE_SEARCH_OBSERVER_H
#define GRIDROUTE_SRC_ENGINE_SEARCH_OBSERVER_H

#include <cstdint>

#include "grid/bitmap_view.h"
#include "grid/nearness.h"

namespace gridroute {

// How far beside the line of a measured step a cell can change its
// statistics [cells]: the nearness probes score an obstacle up to this far
// away (one kNearRange away scores nothing), and the traversal count reads
// the diagonal neighbours, 1 away.
constexpr int kStepReachAcross = kNearRange - 1;
// How far beyond the step's end points along its line a cell can change
// them [cells]: the diagonal neighbours of the last cell.
constexpr int kStepReachAlong = 1;

class SearchObserver {
  public:
    // The search measured the step from (x1, y1) to (x2, y2) (StepReadBox
    // and StepMayRead tell which cells that read). A step may be reported
    // more than once.
    virtual void StepMeasured(int x1, int y1, int x2, int y2) = 0;
    // The search read cells of the rectangle, bounds included, clipped to the
    // grid: the port probes around an end point.
    virtual void CellsRead(int xMin, int xMax, int yMax, int yMin) = 0;

  protected:
    ~SearchObserver() = default;
};

// A rectangle of cells, bounds included, in 64 bits so that no grown bound
// overflows; it may reach outside the grid.
struct CellBox {
    std::int64_t xMin;
    std::int64_t xMax;
    std::int64_t yMax;
    std::int64_t yMin;
};

// The box of the cells a step's measurement may read: the two end points'
// box grown by kStepReachAlong along the step and kStepReachAcross across
// it (any other step grows by kStepReachAcross both ways).
CellBox StepReadBox(int x1, int y1, int x2, int y2);

// True when a change of the in-grid cell (cellX, cellY) may change the
// statistics of the step: the cell is in StepReadBox, or a diagonal
// neighbour of the step's cells at or past the last column reads as this
// cell. (A cell outside the grid reads as the bitmap byte that holds it: a
// column at or past the width reads the padding and then the next rows, as
// OccupiedSpace does.)
bool StepMayRead(const BitmapView& grid, int x1, int y1, int x2, int y2, int cellX, int cellY);

}  // namespace gridroute

#endif
