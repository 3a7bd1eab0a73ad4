// The cells that marking a block or a stream segment touches. Marking keeps to
// the interior of the grid (columns 1 ... width - 1, rows 1 ... height - 1):
// a rectangle loses what lies outside it, a segment has its ends clamped into
// it and is marked only when what is left is horizontal or vertical and
// longer than one cell. The area marks and clears through these, and the
// diagram layer counts the same cells, so both always agree.
#ifndef GRIDROUTE_SRC_GRID_MARKED_CELLS_H
#define GRIDROUTE_SRC_GRID_MARKED_CELLS_H

#include "gridroute/route_util.h"

namespace gridroute {

// An axis-parallel segment of at least two cells, inside the interior.
struct InteriorSegment {
    int x1, y1, x2, y2;
};

// Clamps the segment's ends into the interior of a width x height grid and
// tells whether what is left is a horizontal or vertical segment of more than
// one cell.
inline bool ClampSegment(int width, int height, int x1, int y1, int x2, int y2,
                         InteriorSegment& seg) {
    if (width < 2 || height < 2) return false;  // no interior at all
    seg.x1 = CRouteUtil::ReadjustVal(x1, 1, width - 1);
    seg.x2 = CRouteUtil::ReadjustVal(x2, 1, width - 1);
    seg.y1 = CRouteUtil::ReadjustVal(y1, 1, height - 1);
    seg.y2 = CRouteUtil::ReadjustVal(y2, 1, height - 1);
    const bool horizontal = seg.y1 == seg.y2;
    const bool vertical = seg.x1 == seg.x2;
    return horizontal != vertical;
}

// Calls visit(x, y) for every cell of the segment, from (x1, y1) to (x2, y2).
template <typename Visit>
void ForEachSegmentCell(const InteriorSegment& seg, Visit visit) {
    if (seg.y1 == seg.y2) {
        const int step = seg.x2 > seg.x1 ? 1 : -1;
        for (int x = seg.x1;; x += step) {
            visit(x, seg.y1);
            if (x == seg.x2) break;
        }
    } else {
        const int step = seg.y2 > seg.y1 ? 1 : -1;
        for (int y = seg.y1;; y += step) {
            visit(seg.x1, y);
            if (y == seg.y2) break;
        }
    }
}

// Calls visit(x, y) for every cell of the rectangle that lies in the interior,
// column by column. Only the bounds that reach outside are moved, so a
// rectangle with xMin beyond xMax (or yMin beyond yMax) stays empty.
template <typename Visit>
void ForEachInteriorCell(int width, int height, int xMin, int xMax, int yMax, int yMin,
                         Visit visit) {
    if (xMin < 1) xMin = 1;
    if (xMax > width - 1) xMax = width - 1;
    if (yMax > height - 1) yMax = height - 1;
    if (yMin < 1) yMin = 1;
    for (int x = xMin; x <= xMax; ++x) {
        for (int y = yMin; y <= yMax; ++y) {
            visit(x, y);
        }
    }
}

}  // namespace gridroute

#endif
