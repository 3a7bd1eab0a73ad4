// One search of a stream's route on the area, and what the search read. This
// is the one place that decides the footprint of a search: the patches whose
// cells the search may have read, so that a stream whose footprint meets no
// changed cell is known to find the same route again.
#ifndef GRIDROUTE_SRC_DIAGRAM_STREAM_SEARCH_H
#define GRIDROUTE_SRC_DIAGRAM_STREAM_SEARCH_H

#include <cstdint>
#include <vector>

#include "diagram/ends.h"
#include "diagram/tiles.h"
#include "engine/fast_search.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

struct SearchOutcome {
    // Routed, NoWayOut, NoRoute or GaveUp; Pending for a search stopped at
    // its cost bound.
    RouteStatus status = RouteStatus::Pending;
    std::vector<Point> points;  // the route, first end first
    Footprint footprint;
    // The cost bound the search stopped at: any route between its ends costs
    // at least this much [kNoCostBound: the search ran to its end].
    std::int64_t stoppedAt = kNoCostBound;
};

class StreamSearch {
  public:
    explicit StreamSearch(const TileGrid& tiles);

    // Searches the route between the ends on the area, which then holds the
    // route marked as a stream, as GetSolutionPath leaves it. The footprint
    // holds the patches of every cell the search read (the steps it measured,
    // as far as their statistics reach, and the port probes around the ends)
    // and of the route's two ends, which placing a tag may read. A search
    // whose cheapest open path costs at least `costBound` (the cost RouteCost
    // measures) stops there, the area unchanged, its footprint what it read
    // until then.
    SearchOutcome Run(RoutingArea& area, const SearchEnds& ends,
                      std::int64_t costBound = kNoCostBound);

  private:
    TileSet read;  // the tiles the running search read
    std::vector<int> xs, ys, aux;
};

}  // namespace gridroute

#endif
