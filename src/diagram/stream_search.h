// One search of a stream's route on the area, and what the search read. This
// is the one place that decides the footprint of a search: the tiles whose
// cells the search may have read, so that a stream whose footprint meets no
// changed cell is known to find the same route again.
#ifndef GRIDROUTE_SRC_DIAGRAM_STREAM_SEARCH_H
#define GRIDROUTE_SRC_DIAGRAM_STREAM_SEARCH_H

#include <vector>

#include "diagram/ends.h"
#include "diagram/tiles.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

struct SearchOutcome {
    RouteStatus status = RouteStatus::Pending;  // Routed, NoWayOut, NoRoute or GaveUp
    std::vector<Point> points;                  // the route, first end first
    Footprint footprint;
};

class StreamSearch {
  public:
    explicit StreamSearch(const TileGrid& tiles);

    // Searches the route between the ends on the area, which then holds the
    // route marked as a stream, as GetSolutionPath leaves it.
    SearchOutcome Run(RoutingArea& area, const SearchEnds& ends);

  private:
    // Why a search found no route.
    RouteStatus Failure(RoutingArea& area, const SearchEnds& ends);

    const TileGrid& tiles;
    std::vector<int> xs, ys, aux;
};

}  // namespace gridroute

#endif
