/*
 * Turns a stream's two ends into search coordinates, or into a refusal when no search can run. Two
 * column ends are refused before either is placed; otherwise both are placed, and one outside the
 * grid refuses the request.
 */
#include "diagram/ends.h"

#include "gridroute/constants.h"

namespace gridroute {

namespace {

bool CellInGrid(long long x, long long y, int width, int height) {
    return x >= 0 && x < width && y >= 0 && y < height;
}

// The cell or column of one end; false when it lies outside the grid.
bool PlaceEnd(const End& end, Point port, int width, int height, int& x, int& y) {
    switch (end.kind) {
        case EndKind::Port:
            // A port cell is taken without a bounds check, so EndOutsideGrid never stems from a
            // port end.
            x = port.x;
            y = port.y;
            return true;
        case EndKind::Column:
            x = end.x;
            y = FREE_COORD;
            // Row 0 stands in for the missing row, so on a grid with rows this tests the column
            // alone.
            return CellInGrid(end.x, 0, width, height);
        case EndKind::Point:
            break;
    }
    x = end.x;
    y = end.y;
    return CellInGrid(end.x, end.y, width, height);
}

}  // namespace

SearchRequest MakeRequest(const End& from, Point fromPort, const End& to, Point toPort, int width,
                          int height) {
    SearchRequest request;
    if (from.kind == EndKind::Column && to.kind == EndKind::Column) {
        request.refusal = RouteStatus::BothEndsFree;
        return request;
    }
    SearchEnds& ends = request.ends;
    const bool fromInGrid = PlaceEnd(from, fromPort, width, height, ends.x1, ends.y1);
    const bool toInGrid = PlaceEnd(to, toPort, width, height, ends.x2, ends.y2);
    if (!fromInGrid || !toInGrid) request.refusal = RouteStatus::EndOutsideGrid;
    return request;
}

}  // namespace gridroute
