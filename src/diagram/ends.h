// The one rule for ports of the whole project, and how the ends of a stream
// become the two end points of a search. A port is a cell of the block's own
// outermost column or row on its side; the router sees the block on one side
// of it and free space on the other.
#ifndef GRIDROUTE_SRC_DIAGRAM_ENDS_H
#define GRIDROUTE_SRC_DIAGRAM_ENDS_H

#include <optional>

#include "gridroute/diagram/types.h"

namespace gridroute {

// True for the four sides (a value cast from any other number is none).
bool IsSide(Side side);

// The number of cells along the side: the block's height for left and
// right, its width for top and bottom.
int SideLength(const Rect& block, Side side);

// The offset of the port along its side: the given one, or the middle.
int PortOffset(const Rect& block, Side side, const std::optional<int>& offset);

// True when the offset lies on the side: 0 ... SideLength - 1.
bool OffsetOnSide(const Rect& block, Side side, int offset);

// The cell at `offset` along the side, counted from the block's top row
// (left, right) or its left column (top, bottom).
Point PortCell(const Rect& block, Side side, int offset);

// The end points of a search, as RoutingArea::InstallEndPoints takes them
// (a y of FREE_COORD for a column end).
struct SearchEnds {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};
inline bool operator==(const SearchEnds& a, const SearchEnds& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
inline bool operator!=(const SearchEnds& a, const SearchEnds& b) {
    return !(a == b);
}

// What a stream asks the router for: its search ends, or why there is no
// search (EndOutsideGrid, BothEndsFree; Pending when there is one).
struct SearchRequest {
    RouteStatus refusal = RouteStatus::Pending;
    SearchEnds ends;
};

// The request of a stream whose port ends lie at the given cells (not read
// for the other kinds) on a width x height grid.
SearchRequest MakeRequest(const End& from, Point fromPort, const End& to, Point toPort, int width,
                          int height);

}  // namespace gridroute

#endif
