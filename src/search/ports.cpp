// Port directions of the end points, the lattice neighbours of a position,
// and the closed area that bars positions from the search.
#include <cstdint>
#include <limits>

#include "gridroute/routing_area.h"

namespace {

struct DiagonalProbe {
    int dx;
    int dy;
};

// The four diagonal directions probed around a point, in probe order.
constexpr DiagonalProbe kDiagonalProbes[4] = {{-1, +1}, {+1, +1}, {+1, -1}, {-1, -1}};
constexpr int kProbeCount = 4;
constexpr int kMaxProbeDistance = 9;
constexpr int kNeighbourCount = 4;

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
    for (int d = 1; d <= kMaxProbeDistance; ++d) {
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
    switch (code) {
        case DIR_NEG_X:
            return 0;
        case DIR_POS_Y:
            return 1;
        case DIR_POS_X:
            return 2;
        case DIR_NEG_Y:
            return 3;
        default:
            return -1;
    }
}

void RoutingArea::GeneratePositions2(int x, int y, int* xs, int* ys) {
    if (xs == nullptr || ys == nullptr) return;
    xs[0] = NextLowestLocX2(x);
    ys[0] = y;
    xs[1] = x;
    ys[1] = NextHighestLocY2(y);
    xs[2] = NextHighestLocX2(x);
    ys[2] = y;
    xs[3] = x;
    ys[3] = NextLowestLocY2(y);
}

void RoutingArea::InitClosedArea() {
    if (startPoint == nullptr) return;
    closedArea.AddHead(startPoint->Copy());
    const int ends[2][2] = {{startX, startY}, {endX, endY}};
    for (const auto& end : ends) {
        const int portIndex = GetDirectionIndex(GetPortLoc(end[0], end[1]));
        if (portIndex < 0) continue;
        int xs[kNeighbourCount];
        int ys[kNeighbourCount];
        GeneratePositions2(end[0], end[1], xs, ys);
        for (int k = 0; k < kNeighbourCount; ++k) {
            if (k != portIndex && OutOfBounds(xs[k], ys[k]) == 0) {
                closedArea.AddHead(new PositionLink(xs[k], ys[k]));
            }
        }
    }
}

int RoutingArea::InClosedArea5(int x, int y) {
    for (Link* node = closedArea.GetFirst(); node != nullptr; node = closedArea.GetNext(node)) {
        int cx = 0;
        int cy = 0;
        static_cast<PositionLink*>(node)->GetData(cx, cy);
        if (cx == x && cy == y) return 1;
    }
    return 0;
}
