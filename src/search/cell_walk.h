// The cells a step's statistics visit, as a walk of unit moves, and the parts
// of such a walk that meet linear bounds on their coordinates. With these the
// statistics look only at the cells whose reading depends on the bitmap and
// count the others, however far the step reaches outside the grid.
#ifndef GRIDROUTE_SRC_SEARCH_CELL_WALK_H
#define GRIDROUTE_SRC_SEARCH_CELL_WALK_H

#include <cstdint>

namespace gridroute {

// Cells (x0 + i * stepX, y0 + i * stepY) for i = 1 ... count, each coordinate
// wrapped to 32 bits as the cell-by-cell walk steps it.
struct CellWalk {
    int x0, y0;
    int stepX, stepY;    // -1, 0 or +1
    std::int64_t count;  // 0 ... 2^32 - 1
};

// The walk's indices first ... last [first > last: none].
struct IndexSpan {
    std::int64_t first, last;
    std::int64_t Size() const { return last >= first ? last - first + 1 : 0; }
    bool Holds(std::int64_t i) const { return first <= i && i <= last; }
};

// lower <= alongX * x + alongY * y <= upper, on a cell's int coordinates.
// |alongX| + |alongY| <= 2^31 and |lower|, |upper| < 2^62.
struct CellBound {
    std::int64_t alongX, alongY, lower, upper;
};

// The smallest span holding every index whose cell meets all `boundCount`
// bounds [no such cell: an empty span]. Where a walk leaves the bounds and
// comes back, the span holds the cells between too.
IndexSpan HullWhere(const CellWalk& walk, const CellBound* bounds, int boundCount);

// The index 1 ... count of the walk's cell at (x, y) [not on the walk: 0].
std::int64_t IndexOf(const CellWalk& walk, int x, int y);

// The cell at index i of the walk.
void CellAt(const CellWalk& walk, std::int64_t i, int& x, int& y);

}  // namespace gridroute

#endif
