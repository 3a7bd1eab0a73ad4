// Marking and clearing of blocks and streams in the occupancy bitmap. Every
// operation keeps to the interior of the grid (columns 1 ... width - 1, rows
// 1 ... height - 1); column 0 and row 0 are never touched.
#include "gridroute/route_util.h"
#include "gridroute/routing_area.h"

namespace {

// An axis-parallel segment of at least two cells, its ends clamped into the
// interior of the grid.
struct InteriorSegment {
    int x1, y1, x2, y2;
};

// Clamps the segment's ends into the interior and tells whether what is left
// is a horizontal or vertical segment of more than one cell.
bool ClampSegment(int width, int height, int x1, int y1, int x2, int y2, InteriorSegment& seg) {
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
void ForEachCell(const InteriorSegment& seg, Visit visit) {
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

}  // namespace

void RoutingArea::AddSolidRect(int xMin, int xMax, int yMax, int yMin) {
    ForEachInteriorCell(width, height, xMin, xMax, yMax, yMin,
                        [this](int x, int y) { FillInSpace(x, y); });
}

void RoutingArea::ClearSolidRect(int xMin, int xMax, int yMax, int yMin) {
    ForEachInteriorCell(width, height, xMin, xMax, yMax, yMin,
                        [this](int x, int y) { ClearSpace(x, y); });
}

int RoutingArea::OccupiedSolidRect(int xMin, int xMax, int yMax, int yMin) {
    if (xMin < 1 || xMax > width - 1 || yMax > height - 1 || yMin < 1) return 1;
    for (int x = xMin; x <= xMax; ++x) {
        for (int y = yMin; y <= yMax; ++y) {
            if (OccupiedSpace(x, y)) return 1;
        }
    }
    return 0;
}

void RoutingArea::AddOrthoLine(int x1, int y1, int x2, int y2) {
    InteriorSegment seg;
    if (!ClampSegment(width, height, x1, y1, x2, y2, seg)) return;
    ForEachCell(seg, [this](int x, int y) { FillInSpace(x, y); });
}

void RoutingArea::ClearOrthoLine(int x1, int y1, int x2, int y2) {
    InteriorSegment seg;
    if (!ClampSegment(width, height, x1, y1, x2, y2, seg)) return;
    // A cell stays occupied while something touches it from across the line:
    // a crossing stream, or a block or stream running alongside.
    const int acrossX = seg.y1 == seg.y2 ? 0 : 1;
    const int acrossY = 1 - acrossX;
    ForEachCell(seg, [this, acrossX, acrossY](int x, int y) {
        if (OccupiedSpace(x - acrossX, y - acrossY) || OccupiedSpace(x + acrossX, y + acrossY)) {
            return;
        }
        ClearSpace(x, y);
    });
}

void RoutingArea::AddPath(int numPoints, int* xs, int* ys) {
    if (xs == nullptr || ys == nullptr) return;
    for (int k = 0; k + 1 < numPoints; ++k)
        AddOrthoLine(xs[k], ys[k], xs[k + 1], ys[k + 1]);
}

void RoutingArea::RemovePath(int numPoints, int* xs, int* ys) {
    if (xs == nullptr || ys == nullptr) return;
    for (int k = 0; k + 1 < numPoints; ++k)
        ClearOrthoLine(xs[k], ys[k], xs[k + 1], ys[k + 1]);
}
