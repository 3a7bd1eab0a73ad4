// Seam cells by their definition, one cell at a time over plain rectangles:
// the independent version of src/diagram/options/seams.h for the tests. A
// seam cell is a cell of a block's outline that lies in another block, or
// whose row or column neighbour outside its own block lies in another one,
// and that lies inside no block's inner rectangle (the block without its
// outline).
#ifndef GRIDROUTE_TESTING_PLAIN_SEAMS_H
#define GRIDROUTE_TESTING_PLAIN_SEAMS_H

#include <vector>

#include "gridroute/diagram/types.h"

namespace gridroute::test {

inline bool RectHoldsCell(const gridroute::Rect& r, long long x, long long y) {
    return x >= r.x && x < static_cast<long long>(r.x) + r.width && y >= r.y &&
           y < static_cast<long long>(r.y) + r.height;
}

inline bool InnerHoldsCell(const gridroute::Rect& r, long long x, long long y) {
    return x > r.x && x < static_cast<long long>(r.x) + r.width - 1 && y > r.y &&
           y < static_cast<long long>(r.y) + r.height - 1;
}

inline bool IsSeamCell(const std::vector<gridroute::Rect>& blocks, long long x, long long y) {
    bool touched = false;
    for (const gridroute::Rect& r : blocks) {
        if (InnerHoldsCell(r, x, y)) return false;
    }
    for (const gridroute::Rect& own : blocks) {
        if (!RectHoldsCell(own, x, y)) continue;
        for (const gridroute::Rect& other : blocks) {
            if (&other == &own) continue;
            if (RectHoldsCell(other, x, y)) touched = true;
            const long long nx[] = {x - 1, x + 1, x, x};
            const long long ny[] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (RectHoldsCell(other, nx[k], ny[k]) && !RectHoldsCell(own, nx[k], ny[k]))
                    touched = true;
            }
        }
    }
    return touched;
}

}  // namespace gridroute::test

#endif
