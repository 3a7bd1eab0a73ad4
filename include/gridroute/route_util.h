// CRouteUtil: stateless geometric predicates on points and segments given as
// parallel coordinate arrays (point k is (xs[k], ys[k]), owned by the caller
// and only read), and four small integer helpers.
//
// The side value of P against P0 -> P1 is S = (x1 - x0)(y - y1) - (x - x1)(y1 - y0),
// the turn value of P0, P1, P2 is the same with P2 for P; negative means the
// right side or a right turn (clockwise with y up). Both are computed in 64-bit,
// so no coordinates overflow. Results are 1 for true and 0 for false; a null
// array makes every predicate answer 0.
#ifndef GRIDROUTE_ROUTE_UTIL_H
#define GRIDROUTE_ROUTE_UTIL_H

#include "gridroute/export.h"

class GRIDROUTE_API CRouteUtil {
  public:
    // 1 when P0, P1, P2 make a right turn (T < 0).
    static int RightTurnAhead(int* xs, int* ys);
    // 1 when (x, y) is right of or on the line P0 P1 (S <= 0).
    static int OnRightSide(int x, int y, int* xs, int* ys);
    // 1 when (x, y) is strictly right of the line P0 P1, in single precision.
    static int OnRightSideF(float x, float y, int* xs, int* ys);
    // 1 when (x, y) is on the right side of each edge P2 P0, P0 P1, P1 P2.
    static int InTriangle(int x, int y, int* xs, int* ys);
    // 1 when (x, y) lies on the closed segment P0 P1.
    static int OnLine(int x, int y, int* xs, int* ys);
    // 1 when (x, y) lies on the infinite line through P0 and P1.
    static int InLineSight(int x, int y, int* xs, int* ys);
    // 1 when P0, P1, P2 are collinear.
    static int InStraightLine(int* xs, int* ys);
    // 1 when y lies between y0 and y1, both included; x is not read.
    static int InYrange(int x, int y, int* xs, int* ys);
    static int InYrangeF(float x, float y, int* xs, int* ys);
    // The greatest common divisor of a and b (the name is historical) [a or b < 1: 0].
    static int LCM(int a, int b);
    // 1 when a or b is not a multiple of `step` [step 0: 1 unless both are 0].
    static int OutOfStep(int a, int b, int step);
    // A pseudo-random int rem n [n 0: 0], from the C library's rand(). The
    // first call in the process seeds that generator with srand(time), which
    // replaces whatever seed the host gave it; the seeding happens once, also
    // when several threads make their first calls at the same time.
    static int randnum(int n);
    // `value` clamped to [low, high], the test against `low` first.
    static int ReadjustVal(int value, int low, int high);

    CRouteUtil& operator=(const CRouteUtil& other);
};

#endif
