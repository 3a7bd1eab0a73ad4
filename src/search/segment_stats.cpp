// The statistics of one straight step of a route: its length, its nearness to
// obstacles, and the blocks and streams it passes through. The cells looked
// at are those after the step's first point up to and including its last.
//
// A step may reach far outside the grid, up to the ends of the int range. The
// cells whose score or class depends on the bitmap are visited one by one;
// all others read alike and are counted, so that a step costs at most about
// the grid's size whatever its length.
#include <climits>
#include <cstdint>

#include "numeric/wrap_int.h"
#include "gridroute/constants.h"
#include "gridroute/routing_area.h"
#include "search/cell_walk.h"
#include "grid/nearness.h"

namespace {

using gridroute::CellAt;
using gridroute::CellBound;
using gridroute::CellWalk;
using gridroute::kGoalNearExemption;
using gridroute::HullWhere;
using gridroute::IndexOf;
using gridroute::IndexSpan;
using gridroute::kNearRange;
using gridroute::WrapAbs;
using gridroute::WrapAdd;
using gridroute::WrapDiv;
using gridroute::WrapInt;
using gridroute::WrapMul;
using gridroute::WrapSub;

// The nearness score of (x, y): kNearRange less the distance to the closest
// obstacle or grid edge met probing both ways along (dx, dy); 0 beyond reach.
int NearScore(RoutingArea& area, int x, int y, int dx, int dy) {
    for (int d = 0; d <= kNearRange; ++d) {
        const int xAhead = WrapAdd(x, d * dx), yAhead = WrapAdd(y, d * dy);
        const int xBehind = WrapSub(x, d * dx), yBehind = WrapSub(y, d * dy);
        if (area.OutOfBounds(xAhead, yAhead) || area.OccupiedSpace(xAhead, yAhead) ||
            area.OutOfBounds(xBehind, yBehind) || area.OccupiedSpace(xBehind, yBehind)) {
            return kNearRange - d;
        }
    }
    return 0;
}

int Larger(int a, int b) {
    return a > b ? a : b;
}

// The number of cells walked from `from` to `to` in steps of `step` (+1 or
// -1), wrapping at the ends of the int range as the walk does.
std::int64_t WalkedCount(int from, int to, int step) {
    return static_cast<std::uint32_t>(WrapMul(WrapSub(to, from), step));
}

// Each span below holds one run of consecutive cells of a step's walk: a walk
// that leaves a range of r values of a moving coordinate needs 2^32 - r more
// cells to come back to it. The nearness walk (up to 2^31 cells) keeps a
// coordinate to the grid, fewer than 2^31 values, and the traversal walk (up
// to INT_MAX cells) keeps x to 0 ... INT_MAX; neither comes back.

// 1 when every cell of the walk lies in the grid, as a search's steps do. It
// is enough that the first and the last do: the walk moves by at most one a
// cell and is too short to wrap around the int range and come back.
bool InGridWhole(const CellWalk& walk, RoutingArea& area) {
    if (walk.count == 0) return true;
    int x, y;
    CellAt(walk, 1, x, y);
    if (area.OutOfBounds(x, y)) return false;
    CellAt(walk, walk.count, x, y);
    return area.OutOfBounds(x, y) == 0;
}

// The span of the walk's cells inside the grid. Any other cell scores the
// whole nearness range: its first probe is itself, outside the grid.
IndexSpan InGridSpan(const CellWalk& walk, int width, int height) {
    const CellBound bounds[] = {{1, 0, 0, std::int64_t{width} - 1},
                                {0, 1, 0, std::int64_t{height} - 1}};
    return HullWhere(walk, bounds, 2);
}

// The span of the walk's cells that may read as something other than solid;
// all others are solid. A cell reads as free only when x >= 0 and its bit index
// y * paddedWidth + x lies in -7 ... bitmapBits - 1 (the byte index truncates
// toward zero). A cell is solid when it is occupied and so is one of its
// diagonal neighbours; left of the grid one of (x - 1, .) and (x + 1, .) is,
// and elsewhere a cell that is not solid is itself free or has a free
// neighbour (x + 1, y + 1), whose bit index is paddedWidth + 1 above its own.
IndexSpan MaybeNotSolidSpan(const CellWalk& walk, int paddedWidth, int bitmapBytes) {
    if (bitmapBytes <= 0) return IndexSpan{1, 0};
    const std::int64_t bitmapBits = std::int64_t{bitmapBytes} * 8;
    const CellBound bounds[] = {{1, 0, 0, INT_MAX},
                                {1, paddedWidth, -std::int64_t{paddedWidth} - 8, bitmapBits - 1}};
    return HullWhere(walk, bounds, 2);
}

}  // namespace

void RoutingArea::GetStats(PositionLink* from, PositionLink* to, int& dPathLen, int& dNearLen,
                           int& dBlkXLen, int& dStrCLen, int& dStrXLen) {
    if (from == nullptr || to == nullptr) return;
    int x1, y1, x2, y2;
    from->GetData(x1, y1);
    to->GetData(x2, y2);
    int absDx, absDy, stepX, stepY;
    if (!GetDeltasOrthogonal(x1, y1, x2, y2, absDx, absDy, stepX, stepY)) return;
    LineSegNearEval(x1, y1, x2, y2, dNearLen);
    LineSegTraversals(x1, y1, x2, y2, dBlkXLen, dStrXLen, dStrCLen);
    dPathLen = Larger(absDx, absDy);
}

int RoutingArea::GetDeltasOrthogonal(int x1, int y1, int x2, int y2, int& absDx, int& absDy,
                                     int& stepX, int& stepY) {
    GetDeltas(x1, y1, x2, y2, absDx, absDy, stepX, stepY);
    if (absDx == absDy) return 0;
    if (absDx > 0 && absDy > 0) return 0;
    return 1;
}

void RoutingArea::GetDeltas(int x1, int y1, int x2, int y2, int& absDx, int& absDy, int& stepX,
                            int& stepY) {
    const int dx = WrapSub(x2, x1);
    const int dy = WrapSub(y2, y1);
    absDx = WrapAbs(dx);
    absDy = WrapAbs(dy);
    stepX = WrapDiv(dx, absDx);
    stepY = WrapDiv(dy, absDy);
}

void RoutingArea::LineSegNearEval(int x1, int y1, int x2, int y2, int& dNearLen) {
    int absDx, absDy, stepX, stepY;
    GetDeltas(x1, y1, x2, y2, absDx, absDy, stepX, stepY);
    // The cells from the last point back to the one after the first, along y
    // for a vertical segment and along x for any other.
    const bool vertical = stepX == 0;
    const CellWalk walk = vertical ? CellWalk{x1, y1, 0, stepY, WalkedCount(y1, y2, stepY)}
                                   : CellWalk{x1, y1, stepX, 0, WalkedCount(x1, x2, stepX)};
    const int goal = vertical ? endY : endX;
    const bool goalExempts = !vertical || endMode == DIR_NONE;
    auto exempt = [&](int along) {
        return goalExempts && WrapAbs(WrapSub(along, goal)) <= kGoalNearExemption;
    };

    int sum = 0;
    const IndexSpan inGrid =
        InGridWhole(walk, *this) ? IndexSpan{1, walk.count} : InGridSpan(walk, width, height);
    int x, y;
    CellAt(walk, inGrid.first, x, y);
    if (vertical) {
        for (std::int64_t i = inGrid.first; i <= inGrid.last; ++i, y = WrapAdd(y, stepY)) {
            if (!exempt(y)) sum = WrapAdd(sum, NearEvalSideBySide(x, y));
        }
    } else {
        for (std::int64_t i = inGrid.first; i <= inGrid.last; ++i, x = WrapAdd(x, stepX)) {
            if (!exempt(x)) sum = WrapAdd(sum, NearEvalUpAndDown(x, y));
        }
    }
    // Every other cell lies outside the grid and scores the whole range,
    // unless it is exempt: one of the coordinates whose wrapped distance to
    // the goal's is at most the exemption (INT_MIN counts as no more).
    std::int64_t outsideScored = walk.count - inGrid.Size();
    if (goalExempts && outsideScored > 0) {
        for (int offset = -kGoalNearExemption; offset <= kGoalNearExemption + 1; ++offset) {
            const int along = WrapAdd(goal, offset <= kGoalNearExemption ? offset : INT_MIN);
            const std::int64_t i = vertical ? IndexOf(walk, x1, along) : IndexOf(walk, along, y1);
            if (i != 0 && !inGrid.Holds(i)) --outsideScored;
        }
    }
    sum = WrapAdd(sum, WrapMul(kNearRange, WrapInt(static_cast<std::uint32_t>(outsideScored))));
    dNearLen = sum;
}

int RoutingArea::NearEvalSideBySide(int x, int y) {
    return NearScore(*this, x, y, 1, 0);
}

int RoutingArea::NearEvalUpAndDown(int x, int y) {
    return NearScore(*this, x, y, 0, 1);
}

void RoutingArea::LineSegTraversals(int x1, int y1, int x2, int y2, int& dBlkXLen, int& dStrXLen,
                                    int& dStrCLen) {
    int absDx, absDy, stepX, stepY;
    GetDeltas(x1, y1, x2, y2, absDx, absDy, stepX, stepY);
    const int n = Larger(absDx, absDy);
    const CellWalk walk{x1, y1, stepX, stepY, n > 0 ? n : 0};
    const IndexSpan readable = InGridWhole(walk, *this)
                                   ? IndexSpan{1, walk.count}
                                   : MaybeNotSolidSpan(walk, paddedWidth, bitmapBytes);
    const std::int64_t goalIndex = IndexOf(walk, endX, endY);
    int solid = 0, runs = 0, continuations = 0;
    // Before the span every cell is solid or the goal cell: the flag starts
    // cleared there as at the step's start.
    bool onLine = false;
    int x, y;
    CellAt(walk, readable.first, x, y);
    for (std::int64_t i = readable.first; i <= readable.last; ++i) {
        if (i != goalIndex) {  // the goal cell counts for nothing
            const int type = SpaceType(x, y);
            if (type == SPACE_SOLID) {
                ++solid;
                onLine = false;
            } else if (type == SPACE_LINE) {
                ++(onLine ? continuations : runs);
                onLine = true;
            } else {
                onLine = false;
            }
        }
        x = WrapAdd(x, walk.stepX);
        y = WrapAdd(y, walk.stepY);
    }
    const bool goalOutsideSpan = goalIndex != 0 && !readable.Holds(goalIndex);
    solid += static_cast<int>(walk.count - readable.Size() - (goalOutsideSpan ? 1 : 0));
    dBlkXLen = solid;
    dStrXLen = runs;
    dStrCLen = continuations;
}
