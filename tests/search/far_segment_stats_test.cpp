// Step statistics of segments that reach outside the grid, up to the ends of
// the int range. Walked cell by cell such a segment takes minutes; the area
// counts the cells outside the grid instead, and must give exactly what the
// walk gives. The random cases compare it with that walk written plainly
// here; the far cases, too long to walk, with expectations worked out by
// hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/random_drawing.h"

namespace {

using Access = RoutingAreaTestAccess;
using gridroute::test::DrawingRandom;

struct Stats {
    int pathLen, nearLen, blkXLen, strCLen, strXLen;
    bool operator==(const Stats& o) const {
        return pathLen == o.pathLen && nearLen == o.nearLen && blkXLen == o.blkXLen &&
               strCLen == o.strCLen && strXLen == o.strXLen;
    }
};

std::ostream& operator<<(std::ostream& os, const Stats& s) {
    return os << "{len " << s.pathLen << ", near " << s.nearLen << ", blk " << s.blkXLen
              << ", strC " << s.strCLen << ", strX " << s.strXLen << "}";
}

int Wrap(std::int64_t v) {
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

void SetGoal(RoutingArea& area, int endMode, int endX, int endY) {
    Access::endMode(area) = endMode;
    Access::endX(area) = endX;
    Access::endY(area) = endY;
}

Stats Measure(RoutingArea& area, int x1, int y1, int x2, int y2) {
    PositionLink from(x1, y1), to(x2, y2);
    Stats s{-1, -1, -1, -1, -1};
    area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    return s;
}

// The nearness sum walked cell by cell, from the last point back to the one
// after the first.
int PlainNearEval(RoutingArea& area, int x1, int y1, int x2, int y2) {
    int absDx, absDy, stepX, stepY;
    area.GetDeltas(x1, y1, x2, y2, absDx, absDy, stepX, stepY);
    const int endMode = Access::endMode(area), endX = Access::endX(area);
    const int endY = Access::endY(area);
    auto far = [](int a, int b) {
        const std::int64_t d = Wrap(std::int64_t{a} - b);
        return d > 5 || (d < -5 && d != INT_MIN);
    };
    int sum = 0;
    if (stepX == 0) {
        for (int y = y2; y != y1; y = Wrap(std::int64_t{y} - stepY)) {
            if (endMode != DIR_NONE || far(y, endY))
                sum = Wrap(std::int64_t{sum} + area.NearEvalSideBySide(x1, y));
        }
    } else {
        for (int x = x2; x != x1; x = Wrap(std::int64_t{x} - stepX)) {
            if (far(x, endX)) sum = Wrap(std::int64_t{sum} + area.NearEvalUpAndDown(x, y1));
        }
    }
    return sum;
}

// Solid cells, runs and continuations walked cell by cell.
void PlainTraversals(RoutingArea& area, int x1, int y1, int x2, int y2, int& solid, int& runs,
                     int& continuations) {
    int absDx, absDy, stepX, stepY;
    area.GetDeltas(x1, y1, x2, y2, absDx, absDy, stepX, stepY);
    const int n = absDx > absDy ? absDx : absDy;
    solid = runs = continuations = 0;
    bool onLine = false;
    for (int i = 1; i <= n; ++i) {
        const int x = Wrap(x1 + std::int64_t{i} * stepX);
        const int y = Wrap(y1 + std::int64_t{i} * stepY);
        if (x == Access::endX(area) && y == Access::endY(area)) continue;
        const int type = area.SpaceType(x, y);
        if (type == SPACE_LINE) ++(onLine ? continuations : runs);
        if (type == SPACE_SOLID) ++solid;
        onLine = type == SPACE_LINE;
    }
}

// A coordinate for a segment's end: mostly about the grid and as far out as
// the bitmap's rows reach when read past a row's end, sometimes just beside
// either end of the int range.
int RandomEnd(DrawingRandom& random, int reach) {
    switch (random.Between(0, 5)) {
        case 0:
            return INT_MAX - random.Between(0, 40);
        case 1:
            return INT_MIN + random.Between(0, 40);
        default:
            return random.Between(-reach, reach);
    }
}

// Short in 32-bit wrapped terms: the plain walk must stay quick.
bool ShortWalk(int a, int b) {
    const std::int64_t d = Wrap(std::int64_t{a} - b);
    return d > -600 && d < 600;
}

TEST(FarSegmentStatsTest, CountedLikeTheCellByCellWalk) {
    DrawingRandom random(14);
    for (int round = 0; round < 400; ++round) {
        const int width = random.Between(0, 20);
        const int height = random.Between(0, 12);
        RoutingArea area(width, height);
        const int fill = random.Between(0, 60);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (random.Percent(fill)) area.FillInSpace(x, y);
            }
        }
        const int reach = (height + 3) * Access::paddedWidth(area) + 30;
        for (int segment = 0; segment < 60; ++segment) {
            const int x1 = RandomEnd(random, reach), y1 = RandomEnd(random, height + 30);
            int x2 = RandomEnd(random, reach), y2 = RandomEnd(random, height + 30);
            switch (random.Between(0, 3)) {
                case 0:
                    x2 = x1;
                    break;
                case 1:
                    y2 = y1;
                    break;
                default:
                    break;  // a slanted one for the two walks
            }
            if (!ShortWalk(x1, x2) || !ShortWalk(y1, y2)) continue;
            const bool onWalk = random.Percent(30);
            const int goalX =
                onWalk ? Wrap(x1 + std::int64_t{random.Between(-3, 3)}) : RandomEnd(random, reach);
            const int goalY = random.Percent(20) ? FREE_COORD
                              : onWalk           ? Wrap(y2 + std::int64_t{random.Between(-8, 8)})
                                                 : RandomEnd(random, height + 30);
            SetGoal(area, random.Percent(50) ? DIR_NONE : DIR_POS_X, goalX, goalY);

            SCOPED_TRACE(::testing::Message()
                         << width << " x " << height << " area, (" << x1 << ", " << y1 << ") to ("
                         << x2 << ", " << y2 << "), goal (" << goalX << ", " << goalY << ")");
            int nearLen = -1;
            area.LineSegNearEval(x1, y1, x2, y2, nearLen);
            ASSERT_EQ(nearLen, PlainNearEval(area, x1, y1, x2, y2));
            int solid, runs, continuations, plainSolid, plainRuns, plainContinuations;
            area.LineSegTraversals(x1, y1, x2, y2, solid, runs, continuations);
            PlainTraversals(area, x1, y1, x2, y2, plainSolid, plainRuns, plainContinuations);
            ASSERT_EQ(solid, plainSolid);
            ASSERT_EQ(runs, plainRuns);
            ASSERT_EQ(continuations, plainContinuations);
        }
    }
}

struct FarCase {
    const char* name;
    int endMode, endX, endY;
    int x1, y1, x2, y2;
    Stats expected;
};

// Every cell outside the grid scores 10 unless it is within 5 of the goal's
// coordinate along the step, and is solid unless it reads the bitmap through
// a row's end.
TEST(FarSegmentStatsTest, StepsToTheEndsOfTheIntRange) {
    constexpr int kGoal = 500;  // outside the 100 x 100 grid; 11 exempt cells about it
    const FarCase cases[] = {
        // Column 0 scores 9 a cell inside the grid (rows 1 ... 99).
        {"up column 0 to INT_MAX",
         DIR_NONE,
         kGoal,
         kGoal,
         0,
         0,
         0,
         INT_MAX,
         {INT_MAX, 99 * 9 + Wrap(10 * (std::int64_t{INT_MAX} - 99 - 11)), INT_MAX - 99, 0, 0}},
        // y2 - y1 is INT_MIN, |INT_MIN| stays INT_MIN: the nearness walk
        // goes the long way round (rows INT_MIN, INT_MAX, ..., 1, 2^31 cells)
        // while the length and the traversals count no cell.
        {"down column 0 to INT_MIN",
         DIR_NONE,
         kGoal,
         kGoal,
         0,
         0,
         0,
         INT_MIN,
         {0, 99 * 9 + Wrap(10 * ((std::int64_t{1} << 31) - 99 - 11)), 0, 0, 0}},
        // Row 20 lies 20 rows from the edge; column 10 is 10 from it and
        // scores 0. Below row 0 every cell is solid.
        {"down column 10, far",
         DIR_NONE,
         kGoal,
         kGoal,
         10,
         20,
         10,
         -2000000000,
         {2000000020, Wrap(10 * std::int64_t{2000000000}), 2000000000, 0, 0}},
        // The goal cell is skipped wherever it lies; its row is exempt too.
        {"up through a goal outside the grid",
         DIR_NONE,
         0,
         1000,
         0,
         0,
         0,
         INT_MAX,
         {INT_MAX, 99 * 9 + Wrap(10 * (std::int64_t{INT_MAX} - 99 - 11)), INT_MAX - 100, 0, 0}},
        // With a free end no row is exempt, and the cell at (endX, FREE_COORD)
        // is still the goal cell.
        {"down column 0, free end",
         DIR_POS_X,
         0,
         FREE_COORD,
         0,
         0,
         0,
         -2000000000,
         {2000000000, Wrap(10 * std::int64_t{2000000000}), 2000000000 - 1, 0, 0}},
        // Along row 0 the cells past the grid read the row's padding and then
        // the following rows of the bitmap (all free) up to its 100 * 104th
        // bit; the columns about the goal score nothing.
        {"along row 0 to INT_MAX",
         DIR_NONE,
         kGoal,
         kGoal,
         0,
         0,
         INT_MAX,
         0,
         {INT_MAX, 99 * 9 + Wrap(10 * (std::int64_t{INT_MAX} - 99 - 11)), INT_MAX - 10399, 0, 0}},
        // INT_MIN - 50 wraps to INT_MAX - 49: the step runs right, through
        // INT_MAX to INT_MIN. Row 50 scores 0 inside the grid; the bitmap
        // reads free up to column 5199 (bit 50 * 104 + 5199, the last).
        {"along row 50 to INT_MIN",
         DIR_NONE,
         kGoal,
         kGoal,
         50,
         50,
         INT_MIN,
         50,
         {INT_MAX - 49, Wrap(10 * (std::int64_t{INT_MAX} - 49 - 49 - 11)), INT_MAX - 49 - 5149, 0,
          0}},
        // INT_MAX - INT_MIN wraps to -1: one cell, INT_MAX, and back.
        {"INT_MIN to INT_MAX", DIR_NONE, kGoal, kGoal, INT_MIN, 50, INT_MAX, 50, {1, 10, 1, 0, 0}},
        {"INT_MAX to INT_MIN", DIR_NONE, kGoal, kGoal, 50, INT_MAX, 50, INT_MIN, {1, 10, 1, 0, 0}},
    };
    for (const FarCase& c : cases) {
        RoutingArea area(100, 100);
        SetGoal(area, c.endMode, c.endX, c.endY);
        EXPECT_EQ(Measure(area, c.x1, c.y1, c.x2, c.y2), c.expected) << c.name;
    }
}

// A path takes a far step's statistics as they are, wrapped into its cost.
TEST(FarSegmentStatsTest, PathAddsAFarStep) {
    RoutingArea area(100, 100);
    SetGoal(area, DIR_NONE, 500, 500);
    Path path;
    path.AddNode(new PositionLink(0, 0), &area);
    path.AddNode(new PositionLink(0, INT_MAX), &area);
    int eval, pathLen, nearLen, blkXLen, strCLen, strXLen, numNodes, distance;
    path.GetParams(eval, pathLen, nearLen, blkXLen, strCLen, strXLen, numNodes, distance);
    EXPECT_EQ(pathLen, INT_MAX);
    EXPECT_EQ(nearLen, 99 * 9 + Wrap(10 * (std::int64_t{INT_MAX} - 99 - 11)));
    EXPECT_EQ(blkXLen, INT_MAX - 99);
    EXPECT_EQ(strCLen + strXLen, 0);
    EXPECT_EQ(numNodes, 1);
    EXPECT_EQ(distance, INT_MAX);  // 500 columns and INT_MAX - 500 rows
}

}  // namespace
