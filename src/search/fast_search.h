// The best-first route search of RoutingArea::GetSolutionPath.
#ifndef GRIDROUTE_SRC_SEARCH_FAST_SEARCH_H
#define GRIDROUTE_SRC_SEARCH_FAST_SEARCH_H

#include "gridroute/list.h"
#include "gridroute/path.h"
#include "search/bit_stats.h"

namespace gridroute {

// The area's search state when the search begins.
struct SearchStart {
    GridView grid;
    PointerList* paths;       // the open list, the start path in it
    PointerList* closedArea;  // the closed area, seeded
};

// Runs up to MAX_EXPANSIONS passes from the paths of the open list: each
// pass takes the cheapest path, closes the unclosed lattice neighbours of its
// last position inside the grid and extends one path per neighbour, in
// neighbour order; a path that reaches the goal is the result (of several in
// one pass, the last). Returns the result as a new path owned by the caller,
// or null. Reads the two lists and leaves them as they are; the search's own
// state lives in the call and is released before it returns.
Path* SearchRoute(const SearchStart& start);

}  // namespace gridroute

#endif
