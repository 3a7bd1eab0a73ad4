// Step measures on a routing area's own bitmap for the diagram layer's own
// searches and costs: the search engine's word-wise measure, toward the goal
// of a pair of ends, with the area's cell-by-cell measure for the steps the
// engine leaves to it. Both give exactly what RoutingArea::GetStats gives
// with those ends installed.
#ifndef GRIDROUTE_SRC_DIAGRAM_AREA_STEPS_H
#define GRIDROUTE_SRC_DIAGRAM_AREA_STEPS_H

#include "diagram/ends.h"
#include "engine/search_host.h"
#include "engine/step_stats.h"
#include "gridroute/routing_area.h"

namespace gridroute {

class AreaSteps final : public SearchHost {
  public:
    // Measures on `area`, which must outlive the object, toward the goal
    // of `ends` (as InstallEndPoints takes them).
    AreaSteps(RoutingArea& area, const SearchEnds& ends);

    StepStats Measure(int x1, int y1, int x2, int y2) const {
        return MeasureStep(view, x1, y1, x2, y2);
    }
    const GridView& View() const { return view; }

    // Installs the ends for the cell-by-cell measure and takes them away
    // again: the area is idle afterwards.
    StepStats MeasureCellwise(int x1, int y1, int x2, int y2) override;
    // The diagram's searches keep no paths in the area's open list.
    void ReadOpenPath(Link* path, PathCost& cost, PointerList*& nodes) override;

  private:
    RoutingArea& area;
    SearchEnds ends;
    GridView view;
};

}  // namespace gridroute

#endif
