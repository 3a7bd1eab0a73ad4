// RoutingAreaInternals: the one door through which the library's own layers
// above the grid (Path, the search driver, the diagram layer) reach a routing
// area's private state. It is not exported and adds nothing to the area: each
// accessor hands out a view of, or a reference to, what the area owns, valid
// while the area lives and until the area changes that part itself.
#ifndef GRIDROUTE_SRC_GRID_AREA_INTERNALS_H
#define GRIDROUTE_SRC_GRID_AREA_INTERNALS_H

#include "grid/bitmap_view.h"
#include "grid/goal.h"
#include "grid/lattice.h"
#include "gridroute/routing_area.h"

struct RoutingAreaInternals {
    // The area's bitmap: bitmapBytes bytes from `bytes`, which may be read and
    // written directly (a snapshot is a copy of them; writing one back
    // restores the cells). Writing a padding bit (a column at or past the
    // width) makes the area read that cell as occupied where OccupiedSpace
    // reads past the width; snapshots taken from the area never hold one.
    static gridroute::BitmapView Bitmap(RoutingArea& area) {
        return {area.bitmap, area.width, area.height, area.paddedWidth, area.bitmapBytes};
    }

    // The goal of the installed end points (end mode, x, y; y is FREE_COORD
    // for a free end).
    static gridroute::Goal GoalOf(const RoutingArea& area) {
        return {area.endMode, area.endX, area.endY};
    }

    // A copy of the lattice built from the installed end points.
    static gridroute::Lattice LatticeOf(const RoutingArea& area) {
        gridroute::Lattice lattice;
        for (int i = 0; i < kProfileSize; ++i) {
            lattice.x.low[i] = area.xProfileLow[i];
            lattice.x.high[i] = area.xProfileHigh[i];
            lattice.y.low[i] = area.yProfileLow[i];
            lattice.y.high[i] = area.yProfileHigh[i];
        }
        return lattice;
    }

    // The installed end points as the area keeps them [none installed: null].
    static PositionLink* StartPoint(RoutingArea& area) { return area.startPoint; }
    static PositionLink* EndPoint(RoutingArea& area) { return area.endPoint; }

    // The open list (of Path nodes) and the closed area (of PositionLink nodes).
    static PointerList& Paths(RoutingArea& area) { return area.paths; }
    static PointerList& ClosedArea(RoutingArea& area) { return area.closedArea; }
};

#endif
