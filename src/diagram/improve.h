// The improvement of a routed drawing: each routed stream, in routing order,
// is searched again with every other route in place (from its first end and,
// when neither end is free, from its second too), and the cheapest of its
// route and the new ones by the search's own weights is kept, measured on
// the drawing without it. Rounds repeat while a route changes, at most
// IMPROVE_ROUNDS of them. No stream loses its route.
#ifndef GRIDROUTE_SRC_DIAGRAM_IMPROVE_H
#define GRIDROUTE_SRC_DIAGRAM_IMPROVE_H

#include <vector>

#include "diagram/route_work.h"

namespace gridroute {

void ImproveRoutes(RouteWork& work, std::vector<PassStream>& streams);

}  // namespace gridroute

#endif
