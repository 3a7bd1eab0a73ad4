// Jog removal: a straighter route between the same two points, for a route
// whose bends the search's lattice forced (a hook near a port, a small loop
// between ports a few cells apart, a step where the lattice had no row or
// column for a straight run).
//
// A window of consecutive corners of the route is replaced by a straight
// run, an L or a Z between its first and last corner, the Z turning at one
// of the window's own corner coordinates. A replacement is taken when the
// whole route then has fewer bends (or as many and is shorter), every
// occupied cell it passes is a cell the original passed (so it crosses no
// block and no stream that the original did not), it stays inside the
// grid's interior, it touches itself no more than the original did, and its
// cost by the search's own weights (length, bends, nearness, blocks and
// streams crossed and run along) is no higher. Windows are tried from the
// first corner on, the widest first, until none improves.
#ifndef GRIDROUTE_SRC_DIAGRAM_STRAIGHTEN_H
#define GRIDROUTE_SRC_DIAGRAM_STRAIGHTEN_H

#include <vector>

#include "diagram/ends.h"
#include "diagram/options/drawing_blocks.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// The widest window of route segments that one replacement spans.
constexpr int kStraightenWindow = 5;

// The straightened route, its first and last point those of `route`; the
// route itself when nothing is straighter. `area` holds what the route's
// search between `ends` saw: the drawing without the route. The area is
// left idle, its cells unchanged. With `blocks`, a straighter route must
// also have no more cells near a block than the original.
std::vector<Point> StraightenRoute(RoutingArea& area, const SearchEnds& ends,
                                   const std::vector<Point>& route,
                                   const DrawingBlocks* blocks = nullptr);

}  // namespace gridroute

#endif
