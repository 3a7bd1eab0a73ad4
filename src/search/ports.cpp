// Port directions of the end points: on which side of a point the free
// space lies, found by probing the diagonals around it.
#include <cstdint>
#include <limits>

#include "grid/directions.h"
#include "grid/nearness.h"
#include "gridroute/routing_area.h"

namespace {

struct DiagonalProbe {
    int dx;
    int dy;
};

// The four diagonal directions probed around a point, in probe order.
constexpr int kProbeCount = 4;
constexpr DiagonalProbe kDiagonalProbes[kProbeCount] = {{-1, +1}, {+1, +1}, {+1, -1}, {-1, -1}};

// The port direction named by two free probes, `first` < `second`: the side
// the two share, or none when they lie at opposite corners.
int PortOfFreePair(int first, int second) {
    if (first == 0 && second == 1) return DIR_POS_Y;
    if (first == 0 && second == 3) return DIR_NEG_X;
    if (first == 1 && second == 2) return DIR_POS_X;
    if (first == 2 && second == 3) return DIR_NEG_Y;
    return DIR_NONE;
}

// A probe cell is free when it lies in the grid and is not occupied. Its
// coordinates are computed in 64 bits, so a probe beyond the int range is
// simply outside the grid.
bool ProbeIsFree(RoutingArea& area, std::int64_t x, std::int64_t y) {
    constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
    if (x < kLowest || x > kHighest || y < kLowest || y > kHighest) return false;
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    return area.OutOfBounds(cx, cy) == 0 && area.OccupiedSpace(cx, cy) == 0;
}

}  // namespace

int RoutingArea::GetPortLoc(int x, int y) {
    if (OutOfBounds(x, y)) return DIR_NONE;
    for (int d = 1; d <= gridroute::kPortProbeReach; ++d) {
        int freeProbes[kProbeCount];
        int freeCount = 0;
        for (int k = 0; k < kProbeCount; ++k) {
            const std::int64_t px = static_cast<std::int64_t>(x) + d * kDiagonalProbes[k].dx;
            const std::int64_t py = static_cast<std::int64_t>(y) + d * kDiagonalProbes[k].dy;
            if (ProbeIsFree(*this, px, py)) freeProbes[freeCount++] = k;
        }
        if (freeCount == 2) return PortOfFreePair(freeProbes[0], freeProbes[1]);
    }
    return DIR_NONE;
}

int RoutingArea::GetDirectionIndex(int code) {
    return gridroute::DirectionIndex(code);
}
