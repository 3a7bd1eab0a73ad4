/*
 * Checks the geometry and integer helpers of CRouteUtil against tables of hand-worked answers. The
 * point and turn tables run as parameterized tests, one named test per row, while the other tables
 * are looped over inside a single test and label a failure with the row's inputs or name. Expected
 * values are ints because the predicates answer 0 or 1. With y growing upwards, right means
 * clockwise of the direction of travel, and many rows sit on the borders: points on a line,
 * coinciding points, reversed bounds and the extremes of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "gridroute/route_util.h"

namespace {

// A point tested against the directed segment (x0, y0) -> (x1, y1).
struct SideCase {
    const char* name;
    int x, y;
    int x0, y0, x1, y1;
    // The four answers differ mainly on the line itself, where the side value is zero: OnRightSide
    // counts it as right, OnRightSideF does not, InLineSight accepts the whole infinite line and
    // OnLine only the part between the end points.
    int onRightSide, onRightSideF, onLine, inLineSight;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SideCase; without it a failure would show raw bytes.
void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class SidePredicates : public ::testing::TestWithParam<SideCase> {};

TEST_P(SidePredicates, AgreeWithTheSideValue) {
    const SideCase& c = GetParam();
    // The predicates take the end points as separate arrays of x and y, start first; swapping the
    // two entries reverses the direction and so the sides.
    int xs[2] = {c.x0, c.x1};
    int ys[2] = {c.y0, c.y1};
    EXPECT_EQ(CRouteUtil::OnRightSide(c.x, c.y, xs, ys), c.onRightSide);
    EXPECT_EQ(CRouteUtil::OnRightSideF(static_cast<float>(c.x), static_cast<float>(c.y), xs, ys),
              c.onRightSideF);
    EXPECT_EQ(CRouteUtil::OnLine(c.x, c.y, xs, ys), c.onLine);
    EXPECT_EQ(CRouteUtil::InLineSight(c.x, c.y, xs, ys), c.inLineSight);
}

// Worked row: for (3, 1) against (0, 0) -> (4, 2) the side value is 4 * 1 - 2 * 3 = -2, negative
// and so on the right. In HugeOneCellOff the exact value is -(2^32 - 1), tiny beside products near
// 2^63, so the integer version answers 1 while the float version is expected to answer 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SidePredicates,
    ::testing::Values(
        SideCase{"RightOfSegment", 5, -5, 0, 0, 10, 0, 1, 1, 0, 0},
        SideCase{"LeftOfSegment", 5, 5, 0, 0, 10, 0, 0, 0, 0, 0},
        SideCase{"OnLineBeyondEnd", 20, 0, 0, 0, 10, 0, 1, 0, 0, 1},
        SideCase{"OnLineBeforeStart", -1, 0, 0, 0, 10, 0, 1, 0, 0, 1},
        SideCase{"StartPoint", 0, 0, 0, 0, 10, 0, 1, 0, 1, 1},
        SideCase{"EndPoint", 10, 0, 0, 0, 10, 0, 1, 0, 1, 1},
        SideCase{"Inside", 4, 0, 0, 0, 10, 0, 1, 0, 1, 1},
        SideCase{"ReversedSegmentFlipsSides", 5, -5, 10, 0, 0, 0, 0, 0, 0, 0},
        SideCase{"SlantedInside", 2, 1, 0, 0, 4, 2, 1, 0, 1, 1},
        SideCase{"SlantedBeyond", 6, 3, 0, 0, 4, 2, 1, 0, 0, 1},
        SideCase{"InBoxOffLine", 3, 1, 0, 0, 4, 2, 1, 1, 0, 0},
        SideCase{"DegenerateSegmentElsewhere", 7, 9, 3, 3, 3, 3, 1, 0, 0, 1},
        SideCase{"DegenerateSegmentItself", 3, 3, 3, 3, 3, 3, 1, 0, 1, 1},
        // Differences of 2^32 - 1: products near 2^64, beyond any signed 64-bit value.
        SideCase{"HugeRight", INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 1, 0, 0},
        SideCase{"HugeLeft", INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0},
        SideCase{"HugeOnLine", 0, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 0, 1, 1},
        SideCase{"HugeOneCellOff", 1, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 0, 0, 0}));

// Three points in order of travel; the turn is the one made at the middle point.
struct TurnCase {
    const char* name;
    int xs[3], ys[3];
    int rightTurnAhead, inStraightLine;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnPredicates : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnPredicates, AgreeWithTheTurnValue) {
    // Copied rather than bound by reference, since the predicates take int* and the arrays of a
    // const case would not convert.
    TurnCase c = GetParam();
    EXPECT_EQ(CRouteUtil::RightTurnAhead(c.xs, c.ys), c.rightTurnAhead);
    EXPECT_EQ(CRouteUtil::InStraightLine(c.xs, c.ys), c.inStraightLine);
}

// A zero turn value is straight and never a right turn. That covers doubling back, as in 0, 10, 5,
// and two coinciding points, where one leg has no length. The huge rows have legs of 2^32 - 1,
// which overflow int before any multiplication.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnPredicates,
    ::testing::Values(
        TurnCase{"RightTurn", {0, 10, 10}, {0, 0, -10}, 1, 0},
        TurnCase{"LeftTurn", {0, 10, 10}, {0, 0, 10}, 0, 0},
        TurnCase{"Collinear", {0, 5, 10}, {0, 5, 10}, 0, 1},
        TurnCase{"CollinearTurningBack", {0, 10, 5}, {0, 0, 0}, 0, 1},
        TurnCase{"FirstTwoCoincide", {3, 3, 8}, {3, 3, 1}, 0, 1},
        TurnCase{"LastTwoCoincide", {0, 8, 8}, {4, 1, 1}, 0, 1},
        TurnCase{"HugeRightTurn", {INT_MIN, INT_MAX, INT_MAX}, {INT_MIN, INT_MAX, INT_MIN}, 1, 0},
        TurnCase{"HugeLeftTurn", {INT_MIN, INT_MAX, INT_MIN}, {INT_MIN, INT_MAX, INT_MAX}, 0, 0}));

struct TrianglePoint {
    int x, y, inside;
};

// Going round clockwise keeps the interior on the right of every edge, and points on an edge count
// as inside. The slanted edge is x + y = 10, so (5, 5) is held and (6, 6) is not.
TEST(InTriangle, ClockwiseTriangleHoldsItsInteriorAndBoundary) {
    int xs[3] = {0, 0, 10};
    int ys[3] = {0, 10, 0};
    const TrianglePoint points[] = {{2, 2, 1}, {0, 0, 1},   {0, 5, 1},  {5, 5, 1},  {10, 0, 1},
                                    {6, 6, 0}, {20, 20, 0}, {-1, 5, 0}, {5, -1, 0}, {0, 11, 0}};
    for (const TrianglePoint& p : points) {
        EXPECT_EQ(CRouteUtil::InTriangle(p.x, p.y, xs, ys), p.inside) << p.x << ", " << p.y;
    }
}

// The same triangle listed the other way round has its interior on the left, so even its corner
// (0, 0) is refused. The point (20, 20) is right of the first edge but left of the second, so it
// fails too.
TEST(InTriangle, CounterClockwiseTriangleHoldsNoPoint) {
    int xs[3] = {10, 0, 0};
    int ys[3] = {0, 10, 0};
    const TrianglePoint points[] = {{2, 2, 0}, {0, 0, 0}, {0, 5, 0}, {20, 20, 0}};
    for (const TrianglePoint& p : points) {
        EXPECT_EQ(CRouteUtil::InTriangle(p.x, p.y, xs, ys), p.inside) << p.x << ", " << p.y;
    }
}

// With all corners on x = y, each point of that line has side value zero for every edge and
// passes, even (20, 20) beyond the corners. A point off the line is right of one edge but left of
// the edge running back.
TEST(InTriangle, DegenerateTriangleHoldsItsWholeLine) {
    int xs[3] = {0, 5, 10};
    int ys[3] = {0, 5, 10};
    const TrianglePoint points[] = {{-3, -3, 1}, {7, 7, 1}, {20, 20, 1}, {1, 0, 0}, {0, 1, 0}};
    for (const TrianglePoint& p : points) {
        EXPECT_EQ(CRouteUtil::InTriangle(p.x, p.y, xs, ys), p.inside) << p.x << ", " << p.y;
    }
}

// Only y matters: the x arguments 12345 and -1 lie far from the arrays' x of 0 and must not affect
// the answer.
TEST(InYrange, IncludesBothBoundsWhicheverIsLarger) {
    int xs[2] = {0, 0};
    const int rangeYs[2][2] = {{2, 5}, {5, 2}};
    for (const auto& range : rangeYs) {
        int ys[2] = {range[0], range[1]};
        for (int y = 0; y <= 7; ++y) {
            const int expected = y >= 2 && y <= 5 ? 1 : 0;
            EXPECT_EQ(CRouteUtil::InYrange(12345, y, xs, ys), expected) << y;
            EXPECT_EQ(CRouteUtil::InYrangeF(-1.0f, static_cast<float>(y), xs, ys), expected) << y;
        }
        // Fractions catch a conversion to int: 5.5 would be cut to 5 and wrongly accepted.
        EXPECT_EQ(CRouteUtil::InYrangeF(0.0f, 5.5f, xs, ys), 0);
        EXPECT_EQ(CRouteUtil::InYrangeF(0.0f, 1.99f, xs, ys), 0);
        EXPECT_EQ(CRouteUtil::InYrangeF(0.0f, 3.5f, xs, ys), 1);
        // Comparisons with NaN are false, so the range test has to be written such that a false
        // comparison means outside.
        EXPECT_EQ(CRouteUtil::InYrangeF(0.0f, std::nanf(""), xs, ys), 0);
    }
}

TEST(OnRightSideF, NotANumberIsNotOnTheRight) {
    int xs[2] = {0, 10};
    int ys[2] = {0, 0};
    EXPECT_EQ(CRouteUtil::OnRightSideF(5.0f, std::nanf(""), xs, ys), 0);
    // A control for the NaN row: half a unit below the line is already right, which truncating
    // -0.5 to 0 would lose.
    EXPECT_EQ(CRouteUtil::OnRightSideF(5.0f, -0.5f, xs, ys), 1);
}

struct ArrayPredicateCase {
    const char* name;
    // A plain function pointer suffices because the lambdas capture nothing; each one fixes the
    // tested point and leaves only the arrays to vary.
    int (*predicate)(int* xs, int* ys);
    int xs[3], ys[3];  // points for which the predicate answers 1
};

// Predicates on a two-point segment use the first two entries, and the third is padding.
TEST(ArrayPredicates, NullArrayAnswersZero) {
    const ArrayPredicateCase cases[] = {
        {"RightTurnAhead",
         [](int* xs, int* ys) { return CRouteUtil::RightTurnAhead(xs, ys); },
         {0, 10, 10},
         {0, 0, -10}},
        {"OnRightSide",
         [](int* xs, int* ys) { return CRouteUtil::OnRightSide(5, -5, xs, ys); },
         {0, 10, 0},
         {0, 0, 0}},
        {"OnRightSideF",
         [](int* xs, int* ys) { return CRouteUtil::OnRightSideF(5.0f, -5.0f, xs, ys); },
         {0, 10, 0},
         {0, 0, 0}},
        {"InTriangle",
         [](int* xs, int* ys) { return CRouteUtil::InTriangle(8, -2, xs, ys); },
         {0, 10, 10},
         {0, 0, -10}},
        {"OnLine",
         [](int* xs, int* ys) { return CRouteUtil::OnLine(5, 0, xs, ys); },
         {0, 10, 0},
         {0, 0, 0}},
        {"InLineSight",
         [](int* xs, int* ys) { return CRouteUtil::InLineSight(20, 0, xs, ys); },
         {0, 10, 0},
         {0, 0, 0}},
        {"InStraightLine",
         [](int* xs, int* ys) { return CRouteUtil::InStraightLine(xs, ys); },
         {0, 5, 10},
         {0, 5, 10}},
        {"InYrange",
         [](int* xs, int* ys) { return CRouteUtil::InYrange(0, 3, xs, ys); },
         {0, 0, 0},
         {2, 5, 0}},
        {"InYrangeF",
         [](int* xs, int* ys) { return CRouteUtil::InYrangeF(0.0f, 3.0f, xs, ys); },
         {0, 0, 0},
         {2, 5, 0}},
    };
    for (const ArrayPredicateCase& c : cases) {
        int xs[3] = {c.xs[0], c.xs[1], c.xs[2]};
        int ys[3] = {c.ys[0], c.ys[1], c.ys[2]};
        // Must hold first: it shows that the points alone give 1, so the zeros below can only come
        // from the null arrays.
        EXPECT_EQ(c.predicate(xs, ys), 1) << c.name;
        EXPECT_EQ(c.predicate(nullptr, ys), 0) << c.name;
        EXPECT_EQ(c.predicate(xs, nullptr), 0) << c.name;
        EXPECT_EQ(c.predicate(nullptr, nullptr), 0) << c.name;
    }
}

// Shared by three tests with different roles for the inputs: LCM ignores c, OutOfStep takes c as
// the step, and ReadjustVal takes a value, a low and a high bound.
struct IntCase {
    int a, b, c, expected;
};

// Despite its name, LCM yields 6 for 12 and 18, not 36. Any zero or negative argument gives 0,
// even 6 and 0, whose divisor would mathematically be 6.
TEST(LCM, GivesTheGreatestCommonDivisor) {
    const IntCase cases[] = {{12, 18, 0, 6},
                             {18, 12, 0, 6},
                             {7, 7, 0, 7},
                             {1, 9, 0, 1},
                             {4, 6, 0, 2},
                             {0, 6, 0, 0},
                             {6, 0, 0, 0},
                             {-4, 6, 0, 0},
                             {6, -4, 0, 0},
                             {INT_MIN, INT_MIN, 0, 0},
                             {INT_MAX, INT_MAX, 0, INT_MAX},
                             {INT_MAX, INT_MAX - 1, 0, 1},
                             {1 << 30, 3 << 20, 0, 1 << 20}};
    for (const IntCase& c : cases) {
        EXPECT_EQ(CRouteUtil::LCM(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

// The answer is 0 when both values are multiples of the step, whatever its sign. Step 0 has only 0
// as a multiple and must not reach a division; INT_MIN with step -1 needs care as well, because
// that remainder overflows in C++.
TEST(OutOfStep, TellsWhetherBothAreMultiples) {
    const IntCase cases[] = {{20, 30, 10, 0},
                             {20, 35, 10, 1},
                             {35, 20, 10, 1},
                             {-20, 0, 10, 0},
                             {-25, 0, 10, 1},
                             {30, -30, -10, 0},
                             {30, -35, -10, 1},
                             {0, 0, 0, 0},
                             {0, 5, 0, 1},
                             {5, 0, 0, 1},
                             {INT_MIN, 7, -1, 0},
                             {INT_MIN, INT_MIN, -1, 0},
                             {INT_MIN, 0, 10, 1},
                             {INT_MIN, 0, INT_MIN, 0},
                             {INT_MAX, 0, INT_MIN, 1}};
    for (const IntCase& c : cases) {
        EXPECT_EQ(CRouteUtil::OutOfStep(c.a, c.b, c.c), c.expected)
            << c.a << ", " << c.b << ", " << c.c;
    }
}

// Reversed bounds fix the order of the checks: with low 9 and high 1, the value 5 is below 9 and
// becomes 9, without then being lowered to 1, while 10 passes the low check and drops to 1.
// std::clamp is undefined for such bounds.
TEST(ReadjustVal, ClampsWithTheLowBoundFirst) {
    const IntCase cases[] = {{0, 1, 9, 1},       {12, 1, 9, 9},     {5, 1, 9, 5},  {1, 1, 9, 1},
                             {9, 1, 9, 9},       {5, 9, 1, 9},      {10, 9, 1, 1}, {0, 9, 1, 9},
                             {INT_MIN, 1, 9, 1}, {INT_MAX, 1, 9, 9}};
    for (const IntCase& c : cases) {
        EXPECT_EQ(CRouteUtil::ReadjustVal(c.a, c.b, c.c), c.expected)
            << c.a << ", " << c.b << ", " << c.c;
    }
}

// Results are random, so ranges are checked over many draws. The sign of the modulus does not
// matter: 7 and -7 both give 0 to 6, and 0 gives 0 instead of dividing. For INT_MIN only the lower
// bound is tested, as its magnitude does not fit an int.
TEST(Randnum, StaysWithinTheRangeOfItsModulus) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(CRouteUtil::randnum(1), 0);
        EXPECT_EQ(CRouteUtil::randnum(-1), 0);
        EXPECT_EQ(CRouteUtil::randnum(0), 0);
        const int positive = CRouteUtil::randnum(7);
        EXPECT_GE(positive, 0);
        EXPECT_LT(positive, 7);
        const int negative = CRouteUtil::randnum(-7);
        EXPECT_GE(negative, 0);
        EXPECT_LT(negative, 7);
        EXPECT_GE(CRouteUtil::randnum(INT_MIN), 0);
    }
}

}  // namespace
