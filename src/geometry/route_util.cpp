// The static predicates and integer helpers of CRouteUtil.
#include "gridroute/route_util.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "numeric/wrap_int.h"

namespace {

// The sign (-1, 0 or +1) of a * b - c * d, exact for every four differences of
// two ints. Each factor has at most 33 bits, so a product's magnitude fits in
// 64 unsigned bits although the product itself may not fit in a signed one.
int SignOfProductDifference(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    auto magnitude = [](std::int64_t v) {
        return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v)
                     : static_cast<std::uint64_t>(v);
    };
    auto sign = [](std::int64_t u, std::int64_t v) {
        if (u == 0 || v == 0) return 0;
        return (u < 0) == (v < 0) ? 1 : -1;
    };
    const int signLeft = sign(a, b);
    const int signRight = sign(c, d);
    if (signLeft != signRight) return signLeft > signRight ? 1 : -1;
    if (signLeft == 0) return 0;
    const std::uint64_t left = magnitude(a) * magnitude(b);
    const std::uint64_t right = magnitude(c) * magnitude(d);
    if (left == right) return 0;
    const int largerLeft = left > right ? 1 : -1;
    return signLeft > 0 ? largerLeft : -largerLeft;
}

// The sign of the side value of (x, y) against the directed segment from
// (x0, y0) to (x1, y1): negative right of it, zero on its line.
int SideSign(int x, int y, int x0, int y0, int x1, int y1) {
    return SignOfProductDifference(std::int64_t{x1} - x0, std::int64_t{y} - y1,
                                   std::int64_t{x} - x1, std::int64_t{y1} - y0);
}

// The sign of the side value of (x, y) against the segment from point 0 to
// point 1 of the arrays.
int SideSign(int x, int y, const int* xs, const int* ys) {
    return SideSign(x, y, xs[0], ys[0], xs[1], ys[1]);
}

// The sign of the turn value of points 0, 1 and 2: negative for a right turn.
int TurnSign(const int* xs, const int* ys) {
    return SideSign(xs[2], ys[2], xs, ys);
}

bool Between(int v, int a, int b) {
    return (a < b ? a : b) <= v && v <= (a < b ? b : a);
}

bool HasArrays(const int* xs, const int* ys) {
    return xs != nullptr && ys != nullptr;
}

}  // namespace

int CRouteUtil::RightTurnAhead(int* xs, int* ys) {
    return HasArrays(xs, ys) && TurnSign(xs, ys) < 0 ? 1 : 0;
}

int CRouteUtil::OnRightSide(int x, int y, int* xs, int* ys) {
    return HasArrays(xs, ys) && SideSign(x, y, xs, ys) <= 0 ? 1 : 0;
}

int CRouteUtil::OnRightSideF(float x, float y, int* xs, int* ys) {
    if (!HasArrays(xs, ys)) return 0;
    const float x0 = static_cast<float>(xs[0]);
    const float y0 = static_cast<float>(ys[0]);
    const float x1 = static_cast<float>(xs[1]);
    const float y1 = static_cast<float>(ys[1]);
    const float alongTimesAcross = (x1 - x0) * (y - y1);
    const float acrossTimesAlong = (x - x1) * (y1 - y0);
    const float side = alongTimesAcross - acrossTimesAlong;
    return side < 0.0f ? 1 : 0;
}

int CRouteUtil::InTriangle(int x, int y, int* xs, int* ys) {
    if (!HasArrays(xs, ys)) return 0;
    // Each edge runs from the previous vertex, starting with the last one.
    const int from[3] = {2, 0, 1};
    const int to[3] = {0, 1, 2};
    for (int edge = 0; edge < 3; ++edge) {
        const int a = from[edge];
        const int b = to[edge];
        if (SideSign(x, y, xs[a], ys[a], xs[b], ys[b]) > 0) return 0;
    }
    return 1;
}

int CRouteUtil::OnLine(int x, int y, int* xs, int* ys) {
    if (!HasArrays(xs, ys)) return 0;
    const bool inX = Between(x, xs[0], xs[1]);
    const bool inY = Between(y, ys[0], ys[1]);
    const bool onLine = SideSign(x, y, xs, ys) == 0;
    return inX && inY && onLine ? 1 : 0;
}

int CRouteUtil::InLineSight(int x, int y, int* xs, int* ys) {
    return HasArrays(xs, ys) && SideSign(x, y, xs, ys) == 0 ? 1 : 0;
}

int CRouteUtil::InStraightLine(int* xs, int* ys) {
    return HasArrays(xs, ys) && TurnSign(xs, ys) == 0 ? 1 : 0;
}

int CRouteUtil::InYrange(int, int y, int* xs, int* ys) {
    return HasArrays(xs, ys) && Between(y, ys[0], ys[1]) ? 1 : 0;
}

int CRouteUtil::InYrangeF(float, float y, int* xs, int* ys) {
    if (!HasArrays(xs, ys)) return 0;
    const float low = static_cast<float>(ys[0] < ys[1] ? ys[0] : ys[1]);
    const float high = static_cast<float>(ys[0] < ys[1] ? ys[1] : ys[0]);
    return y <= high && y >= low ? 1 : 0;
}

int CRouteUtil::LCM(int a, int b) {
    if (a < 1 || b < 1) return 0;
    int remainder = a > b ? a : b;
    int divisor = a > b ? b : a;
    while (divisor != 0) {
        const int next = gridroute::WrapRem(remainder, divisor);
        remainder = divisor;
        divisor = next;
    }
    return remainder;
}

int CRouteUtil::OutOfStep(int a, int b, int step) {
    if (step == 0) return a != 0 || b != 0 ? 1 : 0;
    return gridroute::WrapRem(a, step) != 0 || gridroute::WrapRem(b, step) != 0 ? 1 : 0;
}

int CRouteUtil::randnum(int n) {
    // A local static is initialised exactly once, and every other thread that
    // arrives meanwhile waits for it: the generator is seeded once, before
    // any call draws from it.
    static const bool seeded = [] {
        std::srand(static_cast<std::uint32_t>(std::time(nullptr)));
        return true;
    }();
    static_cast<void>(seeded);
    return gridroute::WrapRem(std::rand(), n);
}

int CRouteUtil::ReadjustVal(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

CRouteUtil& CRouteUtil::operator=(const CRouteUtil&) {
    return *this;
}
