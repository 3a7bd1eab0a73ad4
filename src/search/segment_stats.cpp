// The statistics of one straight step of a route: its length, its nearness to
// obstacles, and the blocks and streams it passes through. The cells looked
// at are those after the step's first point up to and including its last.
#include "grid/nearness.h"
#include "gridroute/constants.h"
#include "gridroute/routing_area.h"
#include "numeric/wrap_int.h"

namespace {

using gridroute::kGoalNearExemption;
using gridroute::kNearRange;
using gridroute::WrapAbs;
using gridroute::WrapAdd;
using gridroute::WrapDiv;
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
    int sum = 0;
    if (stepX == 0) {
        const bool goalRowExempt = endMode == DIR_NONE;
        for (int y = y2; y != y1; y = WrapSub(y, stepY)) {
            if (!goalRowExempt || WrapAbs(WrapSub(y, endY)) > kGoalNearExemption) {
                sum = WrapAdd(sum, NearEvalSideBySide(x1, y));
            }
        }
    } else {
        for (int x = x2; x != x1; x = WrapSub(x, stepX)) {
            if (WrapAbs(WrapSub(x, endX)) > kGoalNearExemption) {
                sum = WrapAdd(sum, NearEvalUpAndDown(x, y1));
            }
        }
    }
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
    int solid = 0, runs = 0, continuations = 0;
    bool onLine = false;
    int x = x1, y = y1;
    for (int i = 0; i < n; ++i) {
        x = WrapAdd(x, stepX);
        y = WrapAdd(y, stepY);
        if (x == endX && y == endY) continue;  // the goal cell counts for nothing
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
    dBlkXLen = solid;
    dStrXLen = runs;
    dStrCLen = continuations;
}
