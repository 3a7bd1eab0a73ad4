// Marking and clearing of blocks and streams in the occupancy bitmap. Every
// operation keeps to the interior of the grid (columns 1 ... width - 1, rows
// 1 ... height - 1); column 0 and row 0 are never touched.
#include "grid/marked_cells.h"
#include "gridroute/routing_area.h"

using gridroute::ClampSegment;
using gridroute::ForEachInteriorCell;
using gridroute::ForEachSegmentCell;
using gridroute::InteriorSegment;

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
    ForEachSegmentCell(seg, [this](int x, int y) { FillInSpace(x, y); });
}

void RoutingArea::ClearOrthoLine(int x1, int y1, int x2, int y2) {
    InteriorSegment seg;
    if (!ClampSegment(width, height, x1, y1, x2, y2, seg)) return;
    // A cell stays occupied while something touches it from across the line:
    // a crossing stream, or a block or stream running alongside.
    const int acrossX = seg.y1 == seg.y2 ? 0 : 1;
    const int acrossY = 1 - acrossX;
    ForEachSegmentCell(seg, [this, acrossX, acrossY](int x, int y) {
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
