// The cells of a route as a list, and the ones that lie inside a block: for
// the tests and the measures of drawings routed with floating ends.
#ifndef GRIDROUTE_TESTING_ROUTE_CELLS_H
#define GRIDROUTE_TESTING_ROUTE_CELLS_H

#include <vector>

#include "gridroute/diagram/types.h"

namespace gridroute::test {

// Every cell of the polyline once, from its first point to its last.
inline std::vector<gridroute::Point> RouteCells(const std::vector<gridroute::Point>& points) {
    std::vector<gridroute::Point> cells;
    if (points.empty()) return cells;
    cells.push_back(points.front());
    for (std::size_t k = 1; k < points.size(); ++k) {
        gridroute::Point p = points[k - 1];
        const gridroute::Point q = points[k];
        while (p != q) {
            p.x += (q.x > p.x) - (q.x < p.x);
            p.y += (q.y > p.y) - (q.y < p.y);
            cells.push_back(p);
        }
    }
    return cells;
}

inline bool InsideRect(const gridroute::Rect& r, gridroute::Point p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The number of cells of the route inside the block, its two end cells not counted.
inline int CellsInside(const std::vector<gridroute::Point>& points, const gridroute::Rect& r) {
    const std::vector<gridroute::Point> cells = RouteCells(points);
    int inside = 0;
    for (std::size_t k = 1; k + 1 < cells.size(); ++k)
        inside += InsideRect(r, cells[k]) ? 1 : 0;
    return inside;
}

}  // namespace gridroute::test

#endif
