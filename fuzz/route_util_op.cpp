/*
 * Feeds the CRouteUtil helpers arguments drawn from the fuzz input and holds each result to one
 * worked out here independently, through Require. One draw picks between the geometric predicates
 * and the integer helpers. The expected values use integers wider than int, so extreme coordinates
 * cannot overflow the check itself.
 */
#include "route_util_op.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gridroute/gridroute.h"

namespace gridroute::fuzz {
namespace {

// A difference of two ints can reach 2^32 - 1, so a product of two can near 2^64, beyond a signed
// 64-bit integer.
__extension__ typedef __int128 Wide;  // holds every product of two int differences

// Sign of the side value of (x, y) against (x0, y0) -> (x1, y1), exactly.
int Side(int x, int y, int x0, int y0, int x1, int y1) {
    // Widening comes before each subtraction, which could overflow in int. For (0, 0) -> (10, 0),
    // the point (5, 3) gives 30 and (5, -3) gives -30; when both ends coincide, every point gives
    // 0.
    Wide s = (Wide{x1} - x0) * (Wide{y} - y1) - (Wide{x} - x1) * (Wide{y1} - y0);
    return s < 0 ? -1 : (s > 0 ? 1 : 0);
}

float AnyFloat(FuzzInput& in) {
    switch (in.Below(6)) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -std::numeric_limits<float>::infinity();
        case 3:
            return static_cast<float>(in.Extreme()) / 7.0f;
        default: {
            float whole = static_cast<float>(in.AnyCoord(64));
            return whole + static_cast<float>(in.Below(4)) / 4.0f;
        }
    }
}

void CheckPredicates(FuzzInput& in) {
    int xs[3];
    int ys[3];
    for (int i = 0; i < 3; ++i) {
        xs[i] = in.AnyCoord(64);
        ys[i] = in.AnyCoord(64);
    }
    int x = in.AnyCoord(64);
    int y = in.AnyCoord(64);
    int* px = in.Below(16) == 0 ? nullptr : xs;
    int* py = in.Below(16) == 0 ? nullptr : ys;
    int right = CRouteUtil::OnRightSide(x, y, px, py);
    int turn = CRouteUtil::RightTurnAhead(px, py);
    int sight = CRouteUtil::InLineSight(x, y, px, py);
    int straight = CRouteUtil::InStraightLine(px, py);
    int online = CRouteUtil::OnLine(x, y, px, py);
    int yrange = CRouteUtil::InYrange(x, y, px, py);
    int triangle = CRouteUtil::InTriangle(x, y, px, py);
    float fx = AnyFloat(in);
    float fy = AnyFloat(in);
    int rightF = CRouteUtil::OnRightSideF(fx, fy, px, py);
    int yrangeF = CRouteUtil::InYrangeF(fx, fy, px, py);
    Require((rightF == 0 || rightF == 1) && (yrangeF == 0 || yrangeF == 1));
    // The helpers have already run with the null pointer, and one null array is enough to require
    // 0 from all of them.
    if (px == nullptr || py == nullptr) {
        Require(right == 0 && turn == 0 && sight == 0 && straight == 0 && online == 0 &&
                yrange == 0 && triangle == 0 && rightF == 0 && yrangeF == 0);
        return;
    }
    int s = Side(x, y, xs[0], ys[0], xs[1], ys[1]);
    int t = Side(xs[2], ys[2], xs[0], ys[0], xs[1], ys[1]);
    bool inX = std::min(xs[0], xs[1]) <= x && x <= std::max(xs[0], xs[1]);
    bool inY = std::min(ys[0], ys[1]) <= y && y <= std::max(ys[0], ys[1]);
    // A point on the line counts as right, while the turn below needs t strictly negative.
    Require(right == (s <= 0 ? 1 : 0) && sight == (s == 0 ? 1 : 0));
    Require(turn == (t < 0 ? 1 : 0) && straight == (t == 0 ? 1 : 0));
    Require(online == (inX && inY && s == 0 ? 1 : 0) && yrange == (inY ? 1 : 0));
    // Only one corner order can hold an area: (1, 1) is inside (0, 0), (0, 4), (4, 0), but with
    // the corners reversed all three signs turn positive and 0 is expected.
    bool inside = Side(x, y, xs[2], ys[2], xs[0], ys[0]) <= 0 &&
                  Side(x, y, xs[0], ys[0], xs[1], ys[1]) <= 0 &&
                  Side(x, y, xs[1], ys[1], xs[2], ys[2]) <= 0;
    Require(triangle == (inside ? 1 : 0));
    if (std::isnan(fy)) Require(yrangeF == 0 && rightF == 0);
}

void CheckIntegerHelpers(FuzzInput& in) {
    int a = in.AnyInt();
    int b = in.AnyInt();
    int step = in.AnyInt();
    int gcd = CRouteUtil::LCM(a, b);
    if (a < 1 || b < 1) {
        Require(gcd == 0);
    } else {
        // Despite the helper's name, a common divisor is expected: 6 passes for 12 and 18.
        Require(gcd >= 1 && a % gcd == 0 && b % gcd == 0);
    }
    int outOfStep = CRouteUtil::OutOfStep(a, b, step);
    if (step == 0) {
        Require(outOfStep == (a == 0 && b == 0 ? 0 : 1));
    } else {
        // In 64 bits the remainder of INT_MIN by -1 is defined; in int it overflows.
        std::int64_t m = step;
        bool off = std::int64_t{a} % m != 0 || std::int64_t{b} % m != 0;
        Require(outOfStep == (off ? 1 : 0));
    }
    int r = CRouteUtil::randnum(step);
    std::int64_t bound = std::int64_t{step} < 0 ? -std::int64_t{step} : std::int64_t{step};
    Require(step == 0 ? r == 0 : (r >= 0 && r < bound));
    int low = in.AnyInt();
    int high = in.AnyInt();
    int clamped = CRouteUtil::ReadjustVal(a, low, high);
    // The low bound is tested first, so with crossed bounds a = 5, low = 8, high = 3 must give 8.
    Require(clamped == (a < low ? low : (a > high ? high : a)));
    CRouteUtil first;
    CRouteUtil second;
    Require(&(first = second) == &first);
}

}  // namespace

void RouteUtilOp(FuzzInput& in) {
    if (in.Bool()) {
        CheckPredicates(in);
    } else {
        CheckIntegerHelpers(in);
    }
}

}  // namespace gridroute::fuzz
