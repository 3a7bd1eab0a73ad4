// The route search of a routing area for the library's own layers above the
// search (the diagram layer): RoutingArea::GetSolutionPath with an observer
// that learns what the search read.
#ifndef GRIDROUTE_SRC_SEARCH_ROUTE_SEARCH_H
#define GRIDROUTE_SRC_SEARCH_ROUTE_SEARCH_H

#include "engine/fast_search.h"
#include "engine/search_observer.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// Exactly area.GetSolutionPath(maxPoints, numPoints, xs, ys, aux): routes
// between the installed end points, writes the route, marks it and leaves
// the area idle. `observer`, when not null, learns every step the search
// measured and the cells read around the end points, before the route is
// marked; a refused request (no end points, or one outside the grid) reports
// nothing. Results are the same with or without an observer. Returns how the
// search ended: Found when it wrote a route (a start on the goal is found at
// once), and NoSuccessor for a refused request, whose start has no step.
// `costBound` ends the search as SearchRoute's bound does (CostBound: no
// route written, nothing marked).
SearchEnd SolveRoute(RoutingArea& area, int maxPoints, int& numPoints, int* xs, int* ys, int* aux,
                     SearchObserver* observer, std::int64_t costBound = kNoCostBound);

}  // namespace gridroute

#endif
