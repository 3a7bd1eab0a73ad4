/*
 * Checks the measurements taken along one step of a path: its deltas, its closeness to obstacles
 * and the lines and solid cells it crosses. The combined measurement skips steps that are not
 * orthogonal and leaves its outputs alone, while the single-segment methods still write a result
 * for such input. Small obstacle patterns and a distant goal keep the expected numbers easy to
 * derive by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/step_cases.h"

namespace {

using gridroute::test::Empty;
using gridroute::test::kFar;
using gridroute::test::LineSolidLine;
using gridroute::test::Measure;
using gridroute::test::SetGoal;
using gridroute::test::Stats;
using gridroute::test::VerticalLineAt13;

constexpr int kSize = gridroute::test::kStepCaseSize;

// The first step has no length and the second is slanted. The slanted one passes the line at y =
// 12, so measuring it would disturb the preset 7s. A null end on either side has the same effect
// as an unmeasured step.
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
        // No case expects 99, so an output that was not written fails the comparison.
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

// The score is 10 minus the distance to the nearest obstacle along the tested axis, so 3 cells
// away gives 7 and the cell itself 10. The first cell beyond the grid counts as an obstacle, which
// gives 9 on the edge, and a position outside scores 10.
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
    // The three expected counts differ, so swapped outputs would show.
    area.LineSegTraversals(10, 20, 16, 20, solid, runs, continuations);
    EXPECT_EQ(solid, 1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(continuations, 3);

    // A segment without length resets the counts left from the call above to 0.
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
    // The walk covers x = 10 to 16 on row 20 and meets the line once, at x = 13, where an occupied
    // cell scores 10.
    EXPECT_EQ(nearLen, 10);
}

}  // namespace
