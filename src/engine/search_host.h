// What the search engine reads of the area it searches, and what it asks of
// the layer that owns the area. The engine knows the grid through values
// (the bitmap, the goal, the lattice); the two things only the owning layer
// can do, measuring a step cell by cell and reading the paths a host put in
// the open list, it asks through SearchHost.
#ifndef GRIDROUTE_SRC_ENGINE_SEARCH_HOST_H
#define GRIDROUTE_SRC_ENGINE_SEARCH_HOST_H

#include "grid/bitmap_view.h"
#include "grid/goal.h"
#include "grid/path_cost.h"
#include "gridroute/list.h"

namespace gridroute {

class SearchHost {
  public:
    // The statistics of the step from (x1, y1) to (x2, y2) as the area's own
    // cell-by-cell measure gives them; the engine asks only for steps that
    // leave the grid or are not axis-parallel with nonzero length.
    virtual StepStats MeasureCellwise(int x1, int y1, int x2, int y2) = 0;
    // The cost and the node list of a path of the area's open list [a path
    // without node list: null `nodes`].
    virtual void ReadOpenPath(Link* path, PathCost& cost, PointerList*& nodes) = 0;

  protected:
    ~SearchHost() = default;
};

// What the step measure reads: the bitmap (only read), the goal, and the
// host for the steps it does not measure itself.
struct GridView {
    BitmapView cells;
    Goal goal;
    SearchHost* host;
};

}  // namespace gridroute

#endif
