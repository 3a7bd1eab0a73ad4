// The best-first route search behind the area's route request, on values of
// the area: its bitmap, goal and lattice, its open list and closed area.
#ifndef GRIDROUTE_SRC_ENGINE_FAST_SEARCH_H
#define GRIDROUTE_SRC_ENGINE_FAST_SEARCH_H

#include <cstdint>
#include <limits>

#include "engine/search_host.h"
#include "engine/search_observer.h"
#include "grid/lattice.h"
#include "gridroute/list.h"

namespace gridroute {

constexpr std::int64_t kNoCostBound = std::numeric_limits<std::int64_t>::max();

// The area's search state when the search begins.
struct SearchStart {
    GridView grid;
    Lattice lattice;
    PointerList* paths;        // the open list, the start path in it, read through grid.host
    PointerList* closedArea;   // the closed area (of PositionLink nodes), seeded
    SearchObserver* observer;  // learns each step measured [null: none]
    std::int64_t costBound = kNoCostBound;  // stops at a cheapest path this dear [eval]
};

// How a search ended.
enum class SearchEnd {
    Found,        // a path reached the goal
    NoSuccessor,  // no pass extended any path: the start has no step to take
    Exhausted,    // the open list ran empty before the goal was reached
    PassLimit,    // MAX_EXPANSIONS passes ran without reaching the goal
    CostBound,    // the cheapest open path cost at least the start's cost bound
};

// Runs up to MAX_EXPANSIONS passes from the paths of the open list: each
// pass takes the cheapest path, closes the unclosed lattice neighbours of its
// last position inside the grid and extends one path per neighbour, in
// neighbour order; a path that reaches the goal is the result (of several in
// one pass, the last). A pass whose path costs at least `costBound` (its
// evaluation, as a signed 32-bit value) ends the search first: CostBound.
// Found: puts the result's positions, first to last,
// before the nodes of `route` (which owns them); any other end leaves
// `route` as it was. Reads the two lists and leaves them as they are; the
// search's own state lives in the call and is released before it returns.
SearchEnd SearchRoute(const SearchStart& start, PointerList& route);

}  // namespace gridroute

#endif
