// Cell geometry of a drawing in 64-bit integers: boxes of cells, an index of
// many boxes by tile, and the horizontal and vertical segments of many lines,
// with the crossings and shared cells between them.
#ifndef GRIDROUTE_SRC_DIAGRAM_CELL_GEOMETRY_H
#define GRIDROUTE_SRC_DIAGRAM_CELL_GEOMETRY_H

#include <algorithm>
#include <cstdint>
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

// Calls visit(box) for at most four disjoint non-empty boxes that cover the
// cells of `a` outside `b` [a empty: none; b empty: a itself].
template <typename Visit>
void ForEachBoxOutside(const CellBox& a, const CellBox& b, Visit visit) {
    const auto visitIfAny = [&visit](const CellBox& box) {
        if (box.xMin <= box.xMax && box.yMin <= box.yMax) visit(box);
    };
    if (!Overlap(a, b)) {
        visitIfAny(a);
        return;
    }
    // The rows of `a` above and below `b`, then the columns beside it.
    visitIfAny(Box(a.xMin, a.yMin, a.xMax, b.yMin - 1));
    visitIfAny(Box(a.xMin, b.yMax + 1, a.xMax, a.yMax));
    const long long yMin = std::max(a.yMin, b.yMin);
    const long long yMax = std::min(a.yMax, b.yMax);
    visitIfAny(Box(a.xMin, yMin, b.xMin - 1, yMax));
    visitIfAny(Box(b.xMax + 1, yMin, a.xMax, yMax));
}

// Boxes found by the cells they cover: the boxes' common bounding box is cut
// into about as many tiles as there are boxes, and each tile lists the boxes
// that meet it. A box that meets more than a few tiles is kept in a list of
// its own that every query reads, so that the index takes memory linear in
// the number of boxes whatever their sizes. The index owns a copy of the boxes.
class BoxIndex {
  public:
    BoxIndex() = default;
    explicit BoxIndex(std::vector<CellBox> boxes);

    std::size_t Size() const { return boxes.size(); }
    const CellBox& operator[](std::size_t i) const { return boxes[i]; }

    // Calls visit(i) once for each box i that overlaps `box` (Overlap), in no
    // particular order.
    template <typename Visit>
    void ForEachOverlapping(const CellBox& box, Visit visit) const;
    // True when some box overlaps `box`.
    bool AnyOverlapping(const CellBox& box) const;

  private:
    // The tile of a cell of the bounding box, along one axis.
    std::int64_t Column(std::int64_t x) const { return (x - area.xMin) / tileWidth; }
    std::int64_t Row(std::int64_t y) const { return (y - area.yMin) / tileHeight; }

    std::vector<CellBox> boxes;
    CellBox area{0, -1, -1, 0};  // the boxes' bounding box (empty: no box)
    std::int64_t columns = 0;    // tiles across the area
    std::int64_t tileWidth = 1;  // [cells]
    std::int64_t tileHeight = 1;
    std::vector<std::uint32_t> firstOfTile;  // per tile (row-major) and one past the last
    std::vector<std::uint32_t> inTiles;      // the boxes of tile t from firstOfTile[t]
    std::vector<std::uint32_t> large;        // the boxes kept outside the tiles
};

template <typename Visit>
void BoxIndex::ForEachOverlapping(const CellBox& box, Visit visit) const {
    for (const std::uint32_t i : large) {
        if (Overlap(boxes[i], box)) visit(static_cast<std::size_t>(i));
    }
    if (!Overlap(box, area) || firstOfTile.empty()) return;
    const std::int64_t c0 = Column(std::max(box.xMin, area.xMin));
    const std::int64_t c1 = Column(std::min(box.xMax, area.xMax));
    const std::int64_t r0 = Row(std::max(box.yMin, area.yMin));
    const std::int64_t r1 = Row(std::min(box.yMax, area.yMax));
    for (std::int64_t r = r0; r <= r1; ++r) {
        for (std::int64_t c = c0; c <= c1; ++c) {
            const auto tile = static_cast<std::size_t>(r * columns + c);
            for (std::uint32_t k = firstOfTile[tile]; k < firstOfTile[tile + 1]; ++k) {
                const CellBox& found = boxes[inTiles[k]];
                if (!Overlap(found, box)) continue;
                // A pair that meets in several tiles is reported in the tile
                // of the lowest corner of their overlap only.
                if (Column(std::max(found.xMin, box.xMin)) != c ||
                    Row(std::max(found.yMin, box.yMin)) != r) {
                    continue;
                }
                visit(static_cast<std::size_t>(inTiles[k]));
            }
        }
    }
}

// The cells of the route that lie in at least one of the boxes, each cell
// once (a corner belongs to one segment), not counting the first and the
// last `endCells` cells along the route. Slanted segments count nothing.
long long CellsInBoxes(const std::vector<Point>& route, const BoxIndex& boxes, long long endCells);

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
    // The cells of every segment, one box a segment.
    BoxIndex Cells() const;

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
