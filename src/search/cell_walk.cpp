// The span of a walk's cells that meet linear bounds.
//
// The walk is cut where a coordinate wraps from INT_MAX to INT_MIN or back
// (at most once each); within a piece both coordinates move by at most one
// per index without wrapping, so each bound is a linear function of the index
// and holds on one range of it.
#include "search/cell_walk.h"

#include <algorithm>
#include <climits>

#include "numeric/wrap_int.h"

namespace gridroute {
namespace {

// a / d rounded down and up, for d > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t d) {
    std::int64_t q = a / d;
    if (a % d != 0 && a < 0) --q;
    return q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t d) {
    std::int64_t q = a / d;
    if (a % d != 0 && a > 0) ++q;
    return q;
}

// The first index at which the coordinate starting at `start` and moving by
// `step` wraps [it never wraps: 0].
std::int64_t WrapIndex(int start, int step) {
    if (step > 0) return std::int64_t{INT_MAX} - start + 1;
    if (step < 0) return std::int64_t{start} - INT_MIN + 1;
    return 0;
}

// The offsets k = 0 ... kMax, from a piece's first cell whose bound value is
// `value`, at which value + k * rate lies within the bound.
IndexSpan OffsetsWithin(const CellBound& bound, std::int64_t value, std::int64_t rate,
                        std::int64_t kMax) {
    IndexSpan k{0, kMax};
    if (rate == 0) {
        if (value < bound.lower || value > bound.upper) k.first = kMax + 1;
        return k;
    }
    if (rate > 0) {
        k.first = std::max(k.first, CeilDiv(bound.lower - value, rate));
        k.last = std::min(k.last, FloorDiv(bound.upper - value, rate));
    } else {
        k.first = std::max(k.first, CeilDiv(value - bound.upper, -rate));
        k.last = std::min(k.last, FloorDiv(value - bound.lower, -rate));
    }
    return k;
}

}  // namespace

void CellAt(const CellWalk& walk, std::int64_t i, int& x, int& y) {
    const auto index = static_cast<std::uint32_t>(i);
    x = WrapInt(static_cast<std::uint32_t>(walk.x0) +
                index * static_cast<std::uint32_t>(walk.stepX));
    y = WrapInt(static_cast<std::uint32_t>(walk.y0) +
                index * static_cast<std::uint32_t>(walk.stepY));
}

IndexSpan HullWhere(const CellWalk& walk, const CellBound* bounds, int boundCount) {
    IndexSpan hull{1, 0};
    std::int64_t cuts[4] = {1, WrapIndex(walk.x0, walk.stepX), WrapIndex(walk.y0, walk.stepY),
                            walk.count + 1};
    std::sort(cuts, cuts + 4);
    std::int64_t first = 1;
    for (std::int64_t cut : cuts) {
        if (cut <= first || cut > walk.count + 1) continue;
        // The piece first ... cut - 1 moves without wrapping.
        int x, y;
        CellAt(walk, first, x, y);
        IndexSpan k{0, cut - 1 - first};
        for (int b = 0; b < boundCount && k.first <= k.last; ++b) {
            const CellBound& bound = bounds[b];
            const std::int64_t value = bound.alongX * x + bound.alongY * y;
            const std::int64_t rate = bound.alongX * walk.stepX + bound.alongY * walk.stepY;
            const IndexSpan within = OffsetsWithin(bound, value, rate, k.last);
            k.first = std::max(k.first, within.first);
            k.last = std::min(k.last, within.last);
        }
        if (k.first <= k.last) {
            if (hull.Size() == 0) hull.first = first + k.first;
            hull.last = first + k.last;
        }
        first = cut;
    }
    return hull;
}

std::int64_t IndexOf(const CellWalk& walk, int x, int y) {
    std::uint32_t index;
    if (walk.stepX != 0) {
        index = static_cast<std::uint32_t>(walk.stepX * (std::int64_t{x} - walk.x0));
    } else if (walk.stepY != 0 && x == walk.x0) {
        index = static_cast<std::uint32_t>(walk.stepY * (std::int64_t{y} - walk.y0));
    } else {
        return 0;
    }
    if (index == 0 || index > walk.count) return 0;
    int cellX, cellY;
    CellAt(walk, index, cellX, cellY);
    return cellX == x && cellY == y ? index : 0;
}

}  // namespace gridroute
