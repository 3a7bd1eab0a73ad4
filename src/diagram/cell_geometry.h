// Cell geometry of a drawing in 64-bit integers: boxes of cells, and the
// horizontal and vertical segments of many lines, with the crossings and
// shared cells between them.
#ifndef GRIDROUTE_SRC_DIAGRAM_CELL_GEOMETRY_H
#define GRIDROUTE_SRC_DIAGRAM_CELL_GEOMETRY_H

#include <vector>

#include "engine/search_observer.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// A box of cells is the search observer's CellBox: bounds included, in 64
// bits; empty when xMin > xMax or yMin > yMax.
inline CellBox Box(long long x0, long long y0, long long x1, long long y1) {
    return {x0, x1, y1, y0};
}

CellBox BoxOf(const Rect& rect);
// The cells of the horizontal or vertical segment from a to b.
CellBox SegmentBox(Point a, Point b);
CellBox Grown(const CellBox& box, long long margin);
// The box of a polyline's points [no points: empty].
CellBox BoundingBox(const std::vector<Point>& points);
bool Overlap(const CellBox& a, const CellBox& b);
// The part of the box inside a grid of width x height cells.
CellBox ClippedToGrid(const CellBox& box, int width, int height);

// The cells of the route that lie in at least one of the boxes, each cell
// once (a corner belongs to one segment), not counting the first and the
// last `endCells` cells along the route. Slanted segments count nothing.
long long CellsInBoxes(const std::vector<Point>& route, const std::vector<CellBox>& boxes,
                       long long endCells);

// The horizontal and vertical segments of a set of lines, routes and fixed
// lines, each line known by the order of adding. Repeated points and slanted
// segments are left out.
class LineSegments {
  public:
    void AddLine(const std::vector<Point>& points, bool route);

    // The (cell, pair of different lines, one of them a route) where a
    // horizontal segment of one line and a vertical segment of the other meet.
    long long Crossings() const;
    // The cells where horizontal segments of two different lines, one of
    // them a route, overlap, plus those where vertical segments do.
    long long SharedCells() const;
    // True when a segment has a cell in the box.
    bool AnyCellIn(const CellBox& box) const;

  private:
    // A segment along `axis` = the row (horizontal) or column (vertical) it
    // lies on, from `from` to `to` (from <= to) along the other coordinate.
    struct Segment {
        long long axis;
        long long from;
        long long to;
        int line;
    };

    std::vector<Segment> horizontal;
    std::vector<Segment> vertical;
    std::vector<bool> isRoute;  // per line
};

}  // namespace gridroute

#endif
