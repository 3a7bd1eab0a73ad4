#include "drawing_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gridroute::drawing {

namespace {

int Clamped(double cells) {
    const double lowest = std::numeric_limits<int>::min();
    const double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::max(lowest, std::min(highest, cells)));
}

}  // namespace

int AutoScale(double width, double height, std::vector<double> smallerSides) {
    int byBlocks = 1;
    if (!smallerSides.empty()) {
        const std::size_t middle = (smallerSides.size() - 1) / 2;
        std::nth_element(smallerSides.begin(),
                         smallerSides.begin() + static_cast<std::ptrdiff_t>(middle),
                         smallerSides.end());
        const double side = smallerSides[middle];
        while (byBlocks < MAX_SCALE && side / (2.0 * byBlocks) >= AUTO_BLOCK_CELLS)
            byBlocks *= 2;
    }
    int byGrid = 1;
    const double longer = std::max(width, height);
    while (byGrid < MAX_SCALE && longer / byGrid > AUTO_GRID_CELLS)
        byGrid *= 2;
    return std::max(byBlocks, byGrid);
}

int CellOf(double unit, int scale) {
    return Clamped(std::floor(unit / scale));
}

void CellSpan(double start, double length, int scale, int& first, int& count) {
    first = CellOf(start, scale);
    // The last cell holds the unit just before start + length.
    const int last = Clamped(std::ceil((start + length) / scale) - 1);
    count = std::max(1, last - first + 1);
}

int CellsFor(double length, int scale) {
    return std::max(1, Clamped(std::ceil(length / scale)));
}

double UnitOf(int cell, int scale) {
    return static_cast<double>(cell) * scale;
}

}  // namespace gridroute::drawing
