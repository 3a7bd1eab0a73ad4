// The improvement of a routed drawing: each routed stream, in routing order,
// is searched again with every other route in place, by the lattice search
// (and in the first round, where that finds nothing cheaper, by the route
// search, and where the route strays far from the way between its ends, by
// the lattice search on the drawing's tracks, drawing_tracks.h), and the
// cheapest of its route and the new ones by the search's own weights is kept,
// measured on the drawing without it. A new route must cross no block and
// pass near blocks no more than the route it replaces; a straight route, and
// a loop back along its lane, stays as it is. After the first round a stream
// is searched again only when a route changed near its lattice window since
// its last search; rounds repeat while a route changes, at most
// kImproveRounds of them. No stream loses its route.
#ifndef GRIDROUTE_SRC_DIAGRAM_IMPROVE_H
#define GRIDROUTE_SRC_DIAGRAM_IMPROVE_H

#include <functional>
#include <vector>

#include "diagram/options/route_work.h"

namespace gridroute {

// Calls `progress`, when set, with (done, total) after each stream of each
// round, done counting from 1 again in every round.
void ImproveRoutes(RouteWork& work, std::vector<PassStream>& streams,
                   const std::function<void(int done, int total)>& progress);

}  // namespace gridroute

#endif
