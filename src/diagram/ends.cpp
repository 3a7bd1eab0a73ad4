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
            x = port.x;
            y = port.y;
            return true;
        case EndKind::Column:
            x = end.x;
            y = FREE_COORD;
            return CellInGrid(end.x, 0, width, height);
        case EndKind::Point:
            break;
    }
    x = end.x;
    y = end.y;
    return CellInGrid(end.x, end.y, width, height);
}

}  // namespace

bool IsSide(Side side) {
    return side == Side::Left || side == Side::Right || side == Side::Top || side == Side::Bottom;
}

int SideLength(const Rect& block, Side side) {
    return side == Side::Left || side == Side::Right ? block.height : block.width;
}

int PortOffset(const Rect& block, Side side, const std::optional<int>& offset) {
    return offset ? *offset : SideLength(block, side) / 2;
}

bool OffsetOnSide(const Rect& block, Side side, int offset) {
    return offset >= 0 && offset < SideLength(block, side);
}

Point PortCell(const Rect& block, Side side, int offset) {
    switch (side) {
        case Side::Left:
            return {block.x, block.y + offset};
        case Side::Right:
            return {block.x + block.width - 1, block.y + offset};
        case Side::Top:
            return {block.x + offset, block.y};
        case Side::Bottom:
            break;
    }
    return {block.x + offset, block.y + block.height - 1};
}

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
