#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace {

using Access = RoutingAreaTestAccess;

constexpr int kSize = 100;
constexpr int kFar = 500;  // a goal coordinate far from every cell of the grid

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

void SetGoal(RoutingArea& area, int endMode, int endX, int endY) {
    Access::endMode(area) = endMode;
    Access::endX(area) = endX;
    Access::endY(area) = endY;
}

Stats Measure(RoutingArea& area, int x1, int y1, int x2, int y2, Stats start = {}) {
    PositionLink from(x1, y1), to(x2, y2);
    Stats s = start;
    area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    return s;
}

void Empty(RoutingArea&) {}
void VerticalLineAt13(RoutingArea& a) {
    a.AddOrthoLine(13, 10, 13, 30);
}
void HorizontalLine11To14(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 14, 20);
}
// Cells 11 ... 16 of row 20 occupied; (11, 21) makes (12, 20) a solid cell,
// so the step from (10, 20) meets line, solid, then five line cells.
void LineSolidLine(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 16, 20);
    a.FillInSpace(11, 21);
}
void ObstacleNineAside(RoutingArea& a) {
    a.FillInSpace(59, 23);
}
void ObstacleTenAside(RoutingArea& a) {
    a.FillInSpace(60, 23);
}
void BlockAroundGoal(RoutingArea& a) {
    a.AddSolidRect(14, 18, 22, 18);
}
void HorizontalLine11To16(RoutingArea& a) {
    a.AddOrthoLine(11, 20, 16, 20);
}
void LongHorizontalLine(RoutingArea& a) {
    a.AddOrthoLine(10, 40, 30, 40);
}

struct StatsCase {
    const char* name;
    void (*setup)(RoutingArea&);
    int endMode, endX, endY;
    int x1, y1, x2, y2;
    Stats expected;
};

TEST(SegmentStatsTest, GetStatsOfOneStep) {
    const StatsCase cases[] = {
        {"empty area", Empty, DIR_NONE, kFar, kFar, 10, 20, 16, 20, {6, 0, 0, 0, 0}},
        {"crossing a line",
         VerticalLineAt13,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 10, 0, 0, 1}},
        {"along a line",
         HorizontalLine11To14,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 40, 0, 3, 1}},
        {"line, solid, line",
         LineSolidLine,
         DIR_NONE,
         kFar,
         kFar,
         10,
         20,
         16,
         20,
         {6, 60, 1, 3, 2}},
        {"vertical along column 0", Empty, DIR_NONE, kFar, kFar, 0, 20, 0, 26, {6, 54, 0, 0, 0}},
        {"vertical along column 5", Empty, DIR_NONE, kFar, kFar, 5, 20, 5, 26, {6, 24, 0, 0, 0}},
        {"horizontal two rows above the edge",
         Empty,
         DIR_NONE,
         kFar,
         kFar,
         16,
         98,
         10,
         98,
         {6, 48, 0, 0, 0}},
        {"obstacle 9 cells aside",
         ObstacleNineAside,
         DIR_NONE,
         kFar,
         kFar,
         50,
         20,
         50,
         26,
         {6, 1, 0, 0, 0}},
        {"obstacle 10 cells aside",
         ObstacleTenAside,
         DIR_NONE,
         kFar,
         kFar,
         50,
         20,
         50,
         26,
         {6, 0, 0, 0, 0}},
        {"horizontal near the goal column",
         HorizontalLine11To14,
         DIR_NONE,
         17,
         kFar,
         10,
         20,
         16,
         20,
         {6, 10, 0, 3, 1}},
        {"horizontal near the goal column, free end",
         HorizontalLine11To14,
         DIR_POS_X,
         17,
         FREE_COORD,
         10,
         20,
         16,
         20,
         {6, 10, 0, 3, 1}},
        {"vertical near the goal row", Empty, DIR_NONE, kFar, 23, 0, 20, 0, 30, {10, 18, 0, 0, 0}},
        {"vertical near the goal row, free end",
         Empty,
         DIR_POS_X,
         kFar,
         23,
         0,
         20,
         0,
         30,
         {10, 90, 0, 0, 0}},
        {"solid goal cell not counted",
         BlockAroundGoal,
         DIR_NONE,
         16,
         20,
         10,
         20,
         16,
         20,
         {6, 0, 2, 0, 0}},
        {"run goes on through the goal cell",
         HorizontalLine11To16,
         DIR_NONE,
         13,
         20,
         10,
         20,
         16,
         20,
         {6, 0, 0, 4, 1}},
        {"first of two steps along a line",
         LongHorizontalLine,
         DIR_NONE,
         kFar,
         kFar,
         10,
         40,
         20,
         40,
         {10, 100, 0, 9, 1}},
        {"second of two steps along a line",
         LongHorizontalLine,
         DIR_NONE,
         kFar,
         kFar,
         20,
         40,
         30,
         40,
         {10, 100, 0, 9, 1}},
    };
    for (const StatsCase& c : cases) {
        RoutingArea area(kSize, kSize);
        c.setup(area);
        SetGoal(area, c.endMode, c.endX, c.endY);
        EXPECT_EQ(Measure(area, c.x1, c.y1, c.x2, c.y2), c.expected) << c.name;
    }
}

TEST(SegmentStatsTest, UnmeasuredStepsLeaveTheOutputs) {
    RoutingArea area(kSize, kSize);
    area.AddOrthoLine(10, 12, 30, 12);
    SetGoal(area, DIR_NONE, kFar, kFar);
    const Stats preset{7, 7, 7, 7, 7};
    EXPECT_EQ(Measure(area, 10, 10, 10, 10, preset), preset);
    EXPECT_EQ(Measure(area, 10, 10, 12, 14, preset), preset);

    PositionLink p(10, 10);
    Stats s = preset;
    area.GetStats(nullptr, &p, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    area.GetStats(&p, nullptr, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
    EXPECT_EQ(s, preset);
}

struct DeltaCase {
    int x1, y1, x2, y2;
    int absDx, absDy, stepX, stepY, orthogonal;
};

TEST(SegmentStatsTest, Deltas) {
    const DeltaCase cases[] = {
        {4, 4, 4, 4, 0, 0, 0, 0, 0},
        {3, 5, 9, 5, 6, 0, 1, 0, 1},
        {9, 5, 3, 5, 6, 0, -1, 0, 1},
        {3, 5, 3, 1, 0, 4, 0, -1, 1},
        {0, 0, 2, 2, 2, 2, 1, 1, 0},
        {0, 0, -2, 3, 2, 3, -1, 1, 0},
        // Extreme ints wrap instead of overflowing: INT_MAX - INT_MIN is -1.
        {INT_MIN, 0, INT_MAX, 0, 1, 0, -1, 0, 1},
    };
    RoutingArea area(kSize, kSize);
    for (const DeltaCase& c : cases) {
        int absDx = 99, absDy = 99, stepX = 99, stepY = 99;
        const int orthogonal =
            area.GetDeltasOrthogonal(c.x1, c.y1, c.x2, c.y2, absDx, absDy, stepX, stepY);
        EXPECT_EQ(orthogonal, c.orthogonal) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(absDx, c.absDx);
        EXPECT_EQ(absDy, c.absDy);
        EXPECT_EQ(stepX, c.stepX);
        EXPECT_EQ(stepY, c.stepY);
    }
}

TEST(SegmentStatsTest, NearnessOfOneCell) {
    RoutingArea area(kSize, kSize);
    area.FillInSpace(53, 50);
    area.FillInSpace(20, 47);
    area.FillInSpace(70, 70);
    EXPECT_EQ(area.NearEvalSideBySide(70, 70), 10);  // the cell itself
    EXPECT_EQ(area.NearEvalUpAndDown(70, 70), 10);
    EXPECT_EQ(area.NearEvalSideBySide(50, 50), 7);  // obstacle 3 to the right
    EXPECT_EQ(area.NearEvalSideBySide(56, 50), 7);  // obstacle 3 to the left
    EXPECT_EQ(area.NearEvalUpAndDown(50, 50), 0);
    EXPECT_EQ(area.NearEvalUpAndDown(20, 50), 7);  // obstacle 3 below
    EXPECT_EQ(area.NearEvalUpAndDown(20, 44), 7);  // obstacle 3 above
    EXPECT_EQ(area.NearEvalSideBySide(20, 50), 0);
    EXPECT_EQ(area.NearEvalSideBySide(99, 30), 9);  // the grid's edge
    EXPECT_EQ(area.NearEvalUpAndDown(30, 0), 9);
    EXPECT_EQ(area.NearEvalUpAndDown(30, 99), 9);
    EXPECT_EQ(area.NearEvalSideBySide(-4, 30), 10);  // outside the grid
}

TEST(SegmentStatsTest, LineSegTraversalsOutputOrder) {
    RoutingArea area(kSize, kSize);
    LineSolidLine(area);
    SetGoal(area, DIR_NONE, kFar, kFar);
    int solid = -1, runs = -1, continuations = -1;
    area.LineSegTraversals(10, 20, 16, 20, solid, runs, continuations);
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(continuations, 3);

    area.LineSegTraversals(16, 20, 16, 20, solid, runs, continuations);
    EXPECT_EQ(solid + runs + continuations, 0);
}

TEST(SegmentStatsTest, LineSegNearEvalOfDegenerateSegments) {
    RoutingArea area(kSize, kSize);
    VerticalLineAt13(area);
    SetGoal(area, DIR_NONE, kFar, kFar);
    int nearLen = -1;
    area.LineSegNearEval(13, 20, 13, 20, nearLen);
    EXPECT_EQ(nearLen, 0);
    // A slanted segment is walked along x at its first row.
    area.LineSegNearEval(10, 20, 16, 25, nearLen);
    EXPECT_EQ(nearLen, 10);
}

}  // namespace
