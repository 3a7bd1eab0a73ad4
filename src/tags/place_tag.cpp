// The anchor point of a stream's tag: beside the route's longest horizontal
// segment, offset along x from the segment's left end and lifted toward
// smaller y. Sums wrap as 32-bit two's complement; divisions truncate.
#include <cstdint>

#include "gridroute/routing_area.h"
#include "numeric/wrap_int.h"

namespace {

using gridroute::WrapAdd;
using gridroute::WrapMul;
using gridroute::WrapSub;

constexpr int kNoSegment = -1;
constexpr int kTagGapX = 10;
constexpr int kTagLiftShort = 8;
constexpr int kTagLift = 10;
constexpr int kTagMargin = 40;
constexpr int kTagWidthFactor = 3;
constexpr int kTagWidthDivisor = 5;

// The first segment whose horizontal extent exceeds that of every earlier
// one and 0, or kNoSegment. The extent is exact in 64 bits.
int LongestHorizontalSegment(int numPoints, const int* xs) {
    int chosen = kNoSegment;
    std::int64_t longest = 0;
    for (int i = 0; i + 1 < numPoints; ++i) {
        std::int64_t extent = static_cast<std::int64_t>(xs[i]) - xs[i + 1];
        if (extent < 0) extent = -extent;
        if (extent > longest) {
            longest = extent;
            chosen = i;
        }
    }
    return chosen;
}

int LeftEnd(const int* xs, int segment) {
    return xs[segment] < xs[segment + 1] ? xs[segment] : xs[segment + 1];
}

int Halve(int a, int b) {
    return WrapAdd(a, b) / 2;
}

// The anchor when no segment was chosen and no other case applies: beside
// the point of a one-point route, else (0, 0), as for an empty route or, in
// the five-argument form, a vertical route of three or more points.
void PlaceBesidePoint(int numPoints, const int* xs, const int* ys, int& tagX, int& tagY) {
    if (numPoints == 1) {
        tagX = WrapAdd(xs[0], kTagGapX);
        tagY = WrapSub(ys[0], kTagLiftShort);
    } else {
        tagX = 0;
        tagY = 0;
    }
}

// The offset from the chosen segment's left end, for a tag of width `width`.
int TagOffset(int numPoints, const int* xs, const int* ys, int chosen, int width, bool leftwardRule,
              bool rightwardRule) {
    const int last = numPoints - 2;
    const int lastRun = WrapSub(xs[last + 1], xs[last]);
    const bool fits = WrapSub(lastRun, kTagMargin) >= width;
    bool tight;
    if (leftwardRule == rightwardRule) {
        tight = chosen == last && ys[last + 1] == ys[last] && lastRun >= 0 && !fits;
    } else if (rightwardRule) {
        tight = lastRun > 0 && !fits;
    } else {
        tight = lastRun <= 0 && !fits;
    }
    return tight ? WrapSub(WrapSub(lastRun, width), kTagMargin) : kTagMargin;
}

}  // namespace

void RoutingArea::PlaceTag(int numPoints, int* xs, int* ys, int& tagX, int& tagY) {
    if (xs == nullptr || ys == nullptr) numPoints = 0;
    const int chosen = LongestHorizontalSegment(numPoints, xs);
    if (chosen != kNoSegment) {
        tagX = WrapAdd(LeftEnd(xs, chosen), kTagGapX);
        tagY = WrapSub(ys[chosen], kTagLiftShort);
    } else if (numPoints == 2) {
        tagX = WrapAdd(xs[0], kTagGapX);
        tagY = Halve(ys[0], ys[1]);
    } else {
        PlaceBesidePoint(numPoints, xs, ys, tagX, tagY);
    }
}

void RoutingArea::PlaceTag(int numPoints, int* xs, int* ys, int tagSizeA, int tagSizeB, int& tagX,
                           int& tagY, bool leftwardRule, bool rightwardRule) {
    if (xs == nullptr || ys == nullptr) numPoints = 0;
    const int chosen = LongestHorizontalSegment(numPoints, xs);
    if (chosen != kNoSegment) {
        const int width = WrapMul(WrapMul(tagSizeA, kTagWidthFactor), tagSizeB) / kTagWidthDivisor;
        const int offset = TagOffset(numPoints, xs, ys, chosen, width, leftwardRule, rightwardRule);
        tagX = WrapAdd(LeftEnd(xs, chosen), offset);
        tagY = WrapSub(ys[chosen], kTagLift);
    } else if (numPoints >= 3) {
        tagX = WrapAdd(xs[0], kTagGapX);
        tagY = Halve(ys[0], ys[numPoints - 1]);
    } else if (numPoints == 2) {
        // The second cell is read only when the first is free.
        const bool halve = OccupiedSpace(xs[0], ys[0]) == 0 && OccupiedSpace(xs[1], ys[1]) != 0;
        tagX = WrapAdd(xs[0], kTagGapX);
        tagY = halve ? Halve(ys[0], ys[1]) : ys[1];
    } else {
        PlaceBesidePoint(numPoints, xs, ys, tagX, tagY);
    }
}
