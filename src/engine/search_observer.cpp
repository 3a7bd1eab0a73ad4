#include "engine/search_observer.h"

#include <algorithm>

namespace gridroute {
namespace {

// Floor and ceiling of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

}  // namespace

CellBox StepReadBox(int x1, int y1, int x2, int y2) {
    int reachX = kStepReachAcross;
    int reachY = kStepReachAcross;
    if (y1 == y2 && x1 != x2) reachX = kStepReachAlong;
    if (x1 == x2 && y1 != y2) reachY = kStepReachAlong;
    return {std::int64_t{std::min(x1, x2)} - reachX, std::int64_t{std::max(x1, x2)} + reachX,
            std::int64_t{std::max(y1, y2)} + reachY, std::int64_t{std::min(y1, y2)} - reachY};
}

bool StepMayRead(const BitmapView& grid, int x1, int y1, int x2, int y2, int cellX, int cellY) {
    const CellBox box = StepReadBox(x1, y1, x2, y2);
    if (cellX >= box.xMin && cellX <= box.xMax && cellY >= box.yMin && cellY <= box.yMax) {
        return true;
    }
    // Only the diagonal neighbours of the step's cells are read outside the
    // grid (the nearness probes stop at its edges). A cell at or past the
    // width reads the bit (y * paddedWidth + x) of the bitmap, which is cell
    // (cellX, cellY) when that equals the cell's own bit number.
    const std::int64_t xMax = std::int64_t{std::max(x1, x2)} + 1;
    const std::int64_t first =
        std::max<std::int64_t>(std::int64_t{std::min(x1, x2)} - 1, grid.width);
    if (first > xMax || grid.paddedWidth <= 0) return false;
    const std::int64_t yMin = std::int64_t{std::min(y1, y2)} - 1;
    const std::int64_t yMax = std::int64_t{std::max(y1, y2)} + 1;
    const std::int64_t bit = std::int64_t{cellY} * grid.paddedWidth + cellX;
    const std::int64_t lowRow = std::max(yMin, CeilDiv(bit - xMax, grid.paddedWidth));
    const std::int64_t highRow = std::min(yMax, FloorDiv(bit - first, grid.paddedWidth));
    return lowRow <= highRow;
}

}  // namespace gridroute
