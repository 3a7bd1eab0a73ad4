/*
 * Keeps a packed bit copy of the area's occupancy and hands out views of it for measuring steps.
 * Both LookAt forms limit their cells to the grid and pass them to Read, which overwrites one bit,
 * so a change in the area shows up in a view only after its cells are looked at again.
 */
#include "diagram/occupancy_mirror.h"

#include <algorithm>

#include "gridroute/constants.h"

namespace gridroute {

// Rows are padded to whole bytes: a width of 13 gives paddedWidth 16, two bytes a row.
OccupancyMirror::OccupancyMirror(RoutingArea& area, int width, int height)
    : area(area),
      width(width > 0 ? width : 0),
      height(height > 0 ? height : 0),
      paddedWidth((this->width + 7) / 8 * 8),
      bits(static_cast<std::size_t>(paddedWidth / 8) * static_cast<std::size_t>(this->height)) {}

// Does no range check; callers clamp first. The lowest bit is the leftmost cell: x = 10 is bit 2
// of the row's second byte.
void OccupancyMirror::Read(int x, int y) {
    unsigned char& byte = bits[static_cast<std::size_t>(y) * (paddedWidth / 8) + x / 8];
    const unsigned char mask = static_cast<unsigned char>(1u << (x % 8));
    if (area.OccupiedSpace(x, y)) {
        byte |= mask;
    } else {
        byte &= static_cast<unsigned char>(~mask);
    }
}

void OccupancyMirror::LookAt(const Rect& rect) {
    // Sums are taken in long long so a huge rectangle cannot overflow; one outside the grid or
    // empty leaves the loops nothing to do.
    const long long x0 = std::max(rect.x, 0);
    const long long y0 = std::max(rect.y, 0);
    const long long x1 =
        std::min<long long>(static_cast<long long>(rect.x) + rect.width, width) - 1;
    const long long y1 =
        std::min<long long>(static_cast<long long>(rect.y) + rect.height, height) - 1;
    for (long long y = y0; y <= y1; ++y) {
        for (long long x = x0; x <= x1; ++x)
            Read(static_cast<int>(x), static_cast<int>(y));
    }
}

// Marking clamps a segment's ends into the interior (columns and rows from
// 1 to the last) before it draws the segment.
void OccupancyMirror::LookAt(const std::vector<Point>& polyline) {
    const auto clamp = [](int v, int limit) { return std::min(std::max(v, 1), limit - 1); };
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        const int ax = clamp(polyline[i - 1].x, width), ay = clamp(polyline[i - 1].y, height);
        const int bx = clamp(polyline[i].x, width), by = clamp(polyline[i].y, height);
        // Tested after clamping, since clamping can make a slanted segment straight; one still
        // slanted is skipped.
        if (ax != bx && ay != by) continue;
        for (int x = std::min(ax, bx); x <= std::max(ax, bx); ++x) {
            for (int y = std::min(ay, by); y <= std::max(ay, by); ++y)
                Read(x, y);
        }
    }
}

GridView OccupancyMirror::View(int x1, int y1, int x2, int y2) const {
    GridView view{};
    view.area = &area;
    view.bitmap = bits.data();
    view.width = width;
    view.height = height;
    view.paddedWidth = paddedWidth;
    view.bitmapBytes = static_cast<int>(bits.size());
    // With the first end's row free, the goal is column x1 and the second end is ignored.
    if (y1 == FREE_COORD) {
        view.endMode = DIR_NEG_X;
        view.endX = x1;
        view.endY = FREE_COORD;
    } else {
        view.endMode = y2 == FREE_COORD ? DIR_POS_X : DIR_NONE;
        view.endX = x2;
        view.endY = y2;
    }
    return view;
}

}  // namespace gridroute
