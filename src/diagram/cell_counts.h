// How many objects (blocks, fixed lines, routes) cover each cell, kept beside
// the area's bitmap so that taking one object away frees exactly the cells
// that no other object covers. The area's bit of a cell is set while its count
// is above 0; marking and unmarking touch the same cells the area's own
// AddSolidRect and AddPath touch, and write the bits straight into the
// area's bitmap.
#ifndef GRIDROUTE_SRC_DIAGRAM_CELL_COUNTS_H
#define GRIDROUTE_SRC_DIAGRAM_CELL_COUNTS_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "grid/bitmap_view.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

class CellCounts {
  public:
    // Counts for the cells of `area`, a width x height grid that the counts
    // keep true from now on; every count starts at 0.
    CellCounts(RoutingArea& area, int width, int height);

    void AddBlock(const Rect& rect);
    void RemoveBlock(const Rect& rect);
    // A polyline as RoutingArea::AddPath marks it, segment by segment.
    void AddPolyline(const std::vector<Point>& points);
    void RemovePolyline(const std::vector<Point>& points);
    // Counts a polyline that the area has already marked itself (a route
    // just found by its search).
    void CountMarkedPolyline(const std::vector<Point>& points);

  private:
    // Counts are kept in square chunks made when first needed, one byte a
    // cell, row by row; a count beyond 255 keeps its excess in `overflow`.
    static constexpr int kChunkShift = 6;
    static constexpr int kChunkSide = 1 << kChunkShift;

    // Calls run(horizontal, fixed, lo, hi) for each run of cells that the
    // area marks for the polyline: the row (column) `fixed` from lo to hi.
    template <typename Run>
    void ForEachPolylineRun(const std::vector<Point>& points, Run run) const;
    // Calls change(count, x, y) for each cell of a run, in chunk order.
    template <typename Change>
    void ForEachCount(bool horizontal, int fixed, int lo, int hi, Change change);
    void RaiseRun(bool horizontal, int fixed, int lo, int hi, bool setBits);
    void LowerRun(bool horizontal, int fixed, int lo, int hi);
    // The count of the cell, its chunk made when missing.
    std::uint8_t* CountOf(int x, int y);
    std::int64_t CellKey(int x, int y) const;

    BitmapView bits;  // the area's bitmap
    int width;
    int height;
    int chunkColumns;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks;
    std::unordered_map<std::int64_t, std::uint32_t> overflow;
};

}  // namespace gridroute

#endif
