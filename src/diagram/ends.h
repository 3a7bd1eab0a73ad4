// How the ends of a stream become the two end points of a search (the port
// rule itself is gridroute/diagram/ports.h).
#ifndef GRIDROUTE_SRC_DIAGRAM_ENDS_H
#define GRIDROUTE_SRC_DIAGRAM_ENDS_H

#include <optional>
#include <vector>

#include "gridroute/diagram/ports.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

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

// A container that a stream's search finds open: the block, and the cells
// of it that are taken out of the bitmap around the search (all of it, or
// its inside within the frame; maybe none).
struct OpenedBlock {
    BlockId block;
    Rect cells;
};
inline bool operator==(const OpenedBlock& a, const OpenedBlock& b) {
    return a.block == b.block && a.cells == b.cells;
}

// What a stream asks the router for: its search ends, or why there is no
// search (EndOutsideGrid, BothEndsFree; Pending when there is one).
struct SearchRequest {
    RouteStatus refusal = RouteStatus::Pending;
    SearchEnds ends;
    std::optional<PortAt> fromPort;  // the ports of the ends on blocks
    std::optional<PortAt> toPort;
    // Floating ends: other ports to try, in order, when the route between
    // these ends is not acceptable (diagram/port_trials.h).
    std::vector<SearchRequest> fallbacks;
    // Floating ends: where to split the route when none of the trials finds one.
    std::vector<Point> waypoints;
    // A loop back against the drawing's flow: the corners of its lane round
    // the blocks it passes, tried before the trials (diagram/port_trials.h).
    std::vector<Point> via;
    // The containers open to the stream (diagram/nesting.h), by handle.
    std::vector<OpenedBlock> opened;
};

// The request of a stream whose port ends lie at the given cells (not read
// for the other kinds) on a width x height grid.
SearchRequest MakeRequest(const End& from, Point fromPort, const End& to, Point toPort, int width,
                          int height);

}  // namespace gridroute

#endif
