// Queries that read more than occupancy out of the bitmap: the class of a
// cell (block or stream, told apart by its diagonal neighbours) and whether a
// rectangle with a margin stays inside the grid and clear of blocks.
#include <climits>
#include <cstdint>

#include "gridroute/route_util.h"
#include "gridroute/routing_area.h"
#include "numeric/wrap_int.h"

namespace {

// Columns and rows between two samples of AreaFreeOfRects.
constexpr int kSampleColumnStep = 24;
constexpr int kSampleRowStep = 10;

// The clearance that AvailableRectArea asks for around a rectangle.
constexpr int kRectClearance = 25;

// A bound grown by a margin (exactly, in 64-bit) and clamped into low ... high.
int GrownBound(int bound, std::int64_t growth, int low, int high) {
    std::int64_t grown = bound + growth;
    if (grown < INT_MIN) grown = INT_MIN;
    if (grown > INT_MAX) grown = INT_MAX;
    return CRouteUtil::ReadjustVal(static_cast<int>(grown), low, high);
}

}  // namespace

int RoutingArea::SpaceType(int x, int y) {
    using gridroute::WrapAdd;
    using gridroute::WrapSub;
    if (OccupiedSpace(x, y) == 0) return SPACE_FREE;
    const int left = WrapSub(x, 1);
    const int right = WrapAdd(x, 1);
    const int below = WrapSub(y, 1);
    const int above = WrapAdd(y, 1);
    if (OccupiedSpace(left, above) || OccupiedSpace(right, below) || OccupiedSpace(right, above) ||
        OccupiedSpace(left, below)) {
        return SPACE_SOLID;
    }
    return SPACE_LINE;
}

int RoutingArea::RectOutOfBounds(int xMin, int xMax, int yMax, int yMin, int margin) {
    const std::int64_t yLimit = std::int64_t{height} - margin;
    const std::int64_t xLimit = std::int64_t{width} - margin;
    return xMin < margin || yMax > yLimit || xMax > xLimit || yMin < margin ? 1 : 0;
}

int RoutingArea::AreaFreeOfRects(int xMin, int xMax, int yMax, int yMin, int margin) {
    const int x0 = GrownBound(xMin, -std::int64_t{margin}, 1, width - 1);
    const int x1 = GrownBound(xMax, margin, 1, width - 1);
    const int y1 = GrownBound(yMax, margin, 1, height - 1);
    const int y0 = GrownBound(yMin, -std::int64_t{margin}, 1, height - 1);

    // The samples step in 64-bit: a grid may reach up to INT_MAX cells along
    // an axis, where the last step would pass INT_MAX.
    auto sampledSolid = [&]() {
        for (std::int64_t x = x0; x < x1; x += kSampleColumnStep) {
            const int column = static_cast<int>(x);
            for (std::int64_t y = y0; y < y1; y += kSampleRowStep) {
                if (SpaceType(column, static_cast<int>(y)) == SPACE_SOLID) return true;
            }
            if (SpaceType(column, y1) == SPACE_SOLID) return true;
        }
        return false;
    };
    const bool solidSample = sampledSolid();
    const bool solidCorner = SpaceType(x1, y1) == SPACE_SOLID;
    return solidSample || solidCorner ? 0 : 1;
}

int RoutingArea::AvailableRectArea(int xMin, int xMax, int yMax, int yMin) {
    if (RectOutOfBounds(xMin, xMax, yMax, yMin, kRectClearance)) return 0;
    if (AreaFreeOfRects(xMin, xMax, yMax, yMin, 0) == 0) return 0;
    return AreaFreeOfRects(xMin, xMax, yMax, yMin, kRectClearance);
}
