/*
 * Checks a whole route request, from InstallEndPoints through GetSolutionPath to the idle state
 * afterwards. Installing end points sets the mode, start, goal and profiles; the search then takes
 * paths from a list sorted by score until one meets the goal, writes its corner points and marks
 * its segments in the area's bitmap. The search consumes the end points, so each request needs a
 * new installation. Tests compare bitmap copies and prefilled arrays to show that a request
 * without a route leaves no trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/position_lists.h"

namespace {

using Access = RoutingAreaTestAccess;
using gridroute::test::IsIdle;

constexpr int kCapacity = 16;
// Lies outside every grid used here, so it cannot be mistaken for a coordinate the search wrote.
constexpr int kUnwritten = 4242;

// Returns a copy, because the area's own bitmap changes when a route is marked and the tests
// compare before with after.
std::vector<unsigned char> BitmapOf(RoutingArea& area) {
    unsigned char* bits = Access::bitmap(area);
    return std::vector<unsigned char>(bits, bits + Access::bitmapBytes(area));
}

// One call of GetSolutionPath into arrays prefilled with kUnwritten.
struct Solution {
    // Constructing a Solution runs the search, which also uses up the installed end points.
    // maxPoints must not exceed kCapacity, the size of the arrays.
    Solution(RoutingArea& area, int maxPoints = kCapacity) {
        std::fill(std::begin(xs), std::end(xs), kUnwritten);
        std::fill(std::begin(ys), std::end(ys), kUnwritten);
        std::fill(std::begin(aux), std::end(aux), kUnwritten);
        area.GetSolutionPath(maxPoints, numPoints, xs, ys, aux);
    }
    // A negative numPoints, as returned for a negative capacity, gives an empty list.
    Cells Points() const {
        Cells cells;
        for (int i = 0; i < numPoints; ++i)
            cells.emplace_back(xs[i], ys[i]);
        return cells;
    }
    // Looks at all the slots, not just the first numPoints, and leaves numPoints itself to the
    // caller.
    bool Untouched() const {
        for (int i = 0; i < kCapacity; ++i) {
            if (xs[i] != kUnwritten || ys[i] != kUnwritten || aux[i] != kUnwritten) return false;
        }
        return true;
    }
    int numPoints = kUnwritten;
    int xs[kCapacity];
    int ys[kCapacity];
    int aux[kCapacity];
};

std::pair<int, int> CellOf(PositionLink* p) {
    int x = 0;
    int y = 0;
    p->GetData(x, y);
    return {x, y};
}

struct ModeCase {
    const char* name;
    int x1, y1, x2, y2;
    int endMode;
    std::pair<int, int> start, goal;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class InstallModes : public ::testing::TestWithParam<ModeCase> {};

// The search needs a fixed cell to start from, so a free first end swaps the roles: (10,
// FREE_COORD) to (30, 40) starts at (30, 40) and has column 10 as its goal. The mode records which
// end was free. With both free the first end is tested first, so the second becomes the start even
// though it has no row.
TEST_P(InstallModes, SetsModeStartAndGoal) {
    const ModeCase& c = GetParam();
    RoutingArea area(200, 150);
    area.InstallEndPoints(1, 2, 3, 4);  // replaced by the next installation
    area.InstallEndPoints(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Access::endMode(area), c.endMode);
    EXPECT_EQ(std::make_pair(Access::startX(area), Access::startY(area)), c.start);
    EXPECT_EQ(std::make_pair(Access::endX(area), Access::endY(area)), c.goal);
    // CellOf dereferences its argument, so a missing point has to end the test here.
    ASSERT_NE(Access::startPoint(area), nullptr);
    ASSERT_NE(Access::endPoint(area), nullptr);
    EXPECT_EQ(CellOf(Access::startPoint(area)), c.start);
    EXPECT_EQ(CellOf(Access::endPoint(area)), c.goal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallModes,
    ::testing::Values(
        ModeCase{"BothFixed", 10, 20, 30, 40, DIR_NONE, {10, 20}, {30, 40}},
        ModeCase{"FirstFree", 10, FREE_COORD, 30, 40, DIR_NEG_X, {30, 40}, {10, FREE_COORD}},
        ModeCase{"SecondFree", 10, 20, 30, FREE_COORD, DIR_POS_X, {10, 20}, {30, FREE_COORD}},
        ModeCase{"BothFreeTestsFirstEndFirst",
                 10,
                 FREE_COORD,
                 30,
                 FREE_COORD,
                 DIR_NEG_X,
                 {30, FREE_COORD},
                 {10, FREE_COORD}}));

TEST(InstallEndPoints, BuildsBothProfiles) {
    RoutingArea area(500, 500);
    area.InstallEndPoints(100, 300, 300, 100);
    const int low[11] = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 240};
    const int high[11] = {240, 260, 270, 280, 290, 300, 310, 320, 330, 340, 360};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(Access::xProfileLow(area)[i], low[i]) << i;
        EXPECT_EQ(Access::xProfileHigh(area)[i], high[i]) << i;
        EXPECT_EQ(Access::yProfileLow(area)[i], low[i]) << i;
        EXPECT_EQ(Access::yProfileHigh(area)[i], high[i]) << i;
    }
}

TEST(DeleteStructs, EmptiesTheListsAndReleasesTheEndsKeepingProfiles) {
    RoutingArea area(500, 500);
    area.InstallEndPoints(100, 100, 300, 300);
    area.InitClosedArea();
    area.AddPathToPaths(new Path);
    area.DeleteStructs();
    EXPECT_TRUE(IsIdle(area));
    EXPECT_EQ(Access::xProfileLow(area)[10], 240);
    area.DeleteStructs();  // idle already: nothing to release
    EXPECT_TRUE(IsIdle(area));
}

// A path whose Eval and Distance are the given values.
Path* PathScoring(int eval, int distance) {
    auto* path = new Path;
    // Eval counts the sum of the first argument and the distance twice. For eval 100 and distance
    // 5 the call passes 45 and 5, whose sum 50 doubles to 100. An odd eval would lose 1 in the
    // division, so the entries use even ones.
    path->Evaluate(eval / 2 - distance, 0, 0, 0, 0, 0, distance);
    return path;
}

// The lowest Eval comes first, a tie goes to the smaller distance, and a full tie keeps insertion
// order. Among the entries with Eval 100, numbers 3 and 7 with distance 3 therefore precede 0, 1
// and 5 with distance 5.
TEST(AddPathToPaths, AscendingByEvalThenDistanceThenInsertion) {
    RoutingArea area(10, 10);
    struct Entry {
        int eval, distance;
    };
    const Entry entries[] = {{100, 5}, {100, 5}, {50, 9},  {100, 3}, {200, 0},
                             {100, 5}, {40, 40}, {100, 3}, {200, 0}};
    std::vector<Path*> inserted;
    for (const Entry& e : entries) {
        inserted.push_back(PathScoring(e.eval, e.distance));
        area.AddPathToPaths(inserted.back());
    }
    // A null path is ignored, so the count below stays at nine.
    area.AddPathToPaths(nullptr);
    const std::vector<int> expectedOrder = {6, 2, 3, 7, 0, 1, 5, 4, 8};
    PointerList& paths = Access::paths(area);
    ASSERT_EQ(paths.NumLinks(), static_cast<int>(expectedOrder.size()));
    Link* node = paths.GetFirst();
    for (int index : expectedOrder) {
        EXPECT_EQ(node, inserted[index]) << "expected entry " << index;
        node = paths.GetNext(node);
    }
    EXPECT_EQ(paths.GetLast(), inserted[8]);
}

// The answer depends on the goal installed at the time of the call. The path ending at (50, 20)
// fails against the goal (50, 60) but passes once the goal is column 50 with a free row, whichever
// end was the free one. Null and empty paths are no solution.
TEST(AreaIsSolutionPath, FixedGoalNeedsTheCellFreeGoalTheColumn) {
    RoutingArea area(200, 150);
    Path empty;
    EXPECT_EQ(area.IsSolutionPath(nullptr), 0);
    area.InstallEndPoints(10, 10, 50, 60);
    EXPECT_EQ(area.IsSolutionPath(&empty), 0);
    Path onColumn;
    onColumn.AddNode(new PositionLink(50, 20), &area);
    Path onCell;
    onCell.AddNode(new PositionLink(50, 60), &area);
    EXPECT_EQ(area.IsSolutionPath(&onColumn), 0);
    EXPECT_EQ(area.IsSolutionPath(&onCell), 1);
    area.InstallEndPoints(10, 10, 50, FREE_COORD);
    EXPECT_EQ(area.IsSolutionPath(&onColumn), 1);
    area.InstallEndPoints(50, FREE_COORD, 10, 10);
    EXPECT_EQ(area.IsSolutionPath(&onColumn), 1);
}

TEST(GetSolutionPath, IdleAreaGivesNothing) {
    RoutingArea area(200, 150);
    const auto before = BitmapOf(area);
    Solution s(area);
    EXPECT_EQ(s.numPoints, 0);
    EXPECT_TRUE(s.Untouched());
    EXPECT_EQ(BitmapOf(area), before);
}

struct TrivialCase {
    const char* name;
    int x1, y1, x2, y2;
    std::pair<int, int> point;
};

void PrintTo(const TrivialCase& c, std::ostream* os) {
    *os << c.name;
}

class StartIsGoal : public ::testing::TestWithParam<TrivialCase> {};

// A single point has no segment, so the bitmap stays as it was. With a free end it is enough that
// the fixed end already stands on the goal's column.
TEST_P(StartIsGoal, SinglePointNothingMarked) {
    const TrivialCase& c = GetParam();
    RoutingArea area(200, 150);
    const auto before = BitmapOf(area);
    area.InstallEndPoints(c.x1, c.y1, c.x2, c.y2);
    Solution s(area);
    EXPECT_EQ(s.Points(), (Cells{c.point}));
    EXPECT_EQ(s.aux[0], 0);
    EXPECT_EQ(BitmapOf(area), before);
    EXPECT_TRUE(IsIdle(area));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartIsGoal,
    ::testing::Values(TrivialCase{"BothFixed", 50, 50, 50, 50, {50, 50}},
                      TrivialCase{"SecondFree", 50, 40, 50, FREE_COORD, {50, 40}},
                      TrivialCase{"FirstFree", 50, FREE_COORD, 50, 70, {50, 70}}));

// A 200 x 150 area with one block, x 80 ... 110, y 40 ... 110, between the
// two end points (60, 75) and (140, 75).
class AroundBlock : public ::testing::Test {
  protected:
    AroundBlock() : area(200, 150) { area.AddSolidRect(80, 110, 110, 40); }
    RoutingArea area;
};

// Over or under the block the route is 45 + 80 + 45 = 170 cells long, passing 10 cells beyond the
// edge at y = 110 or y = 40. The marks left by the first route are what turn the second one to the
// other side.
TEST_F(AroundBlock, RoutesOverTheBlockAndMarksTheRoute) {
    area.InstallEndPoints(60, 75, 140, 75);
    Solution s(area);
    EXPECT_EQ(s.Points(), (Cells{{60, 75}, {60, 120}, {140, 120}, {140, 75}}));
    for (int i = 0; i < s.numPoints; ++i)
        EXPECT_EQ(s.aux[i], 0);
    // The slot after the last point shows that writing stops at numPoints.
    EXPECT_EQ(s.xs[s.numPoints], kUnwritten);
    EXPECT_TRUE(IsIdle(area));
    EXPECT_EQ(area.SpaceType(60, 100), SPACE_LINE);
    EXPECT_EQ(area.SpaceType(100, 120), SPACE_LINE);
    EXPECT_EQ(area.SpaceType(140, 100), SPACE_LINE);

    // The same request again avoids the first route and passes under the block.
    area.InstallEndPoints(60, 75, 140, 75);
    Solution second(area);
    EXPECT_EQ(second.Points(), (Cells{{60, 75}, {60, 30}, {140, 30}, {140, 75}}));
}

TEST_F(AroundBlock, SecondSearchWithoutNewEndPointsGivesNothing) {
    area.InstallEndPoints(60, 75, 140, 75);
    Solution first(area);
    ASSERT_EQ(first.numPoints, 4);
    const auto before = BitmapOf(area);
    Solution second(area);
    EXPECT_EQ(second.numPoints, 0);
    EXPECT_TRUE(second.Untouched());
    EXPECT_EQ(BitmapOf(area), before);
}

// The route has four points, but the capacity of 2 cuts it to the first two. Only the segment
// between them is marked, so (60, 100) is occupied and (100, 120) on the next segment is not.
TEST_F(AroundBlock, ShortArraysGetTheFirstPointsAndOnlyTheirSegmentIsMarked) {
    area.InstallEndPoints(60, 75, 140, 75);
    Solution s(area, 2);
    EXPECT_EQ(s.Points(), (Cells{{60, 75}, {60, 120}}));
    EXPECT_EQ(s.xs[2], kUnwritten);
    EXPECT_EQ(area.OccupiedSpace(60, 100), 1);
    EXPECT_EQ(area.OccupiedSpace(100, 120), 0);
}

// The negative capacity comes back unchanged as the point count, so callers must not take
// numPoints for a size without checking it. The end points are released all the same.
TEST_F(AroundBlock, NegativeCapacityWritesAndMarksNothing) {
    const auto before = BitmapOf(area);
    area.InstallEndPoints(60, 75, 140, 75);
    Solution s(area, -3);
    EXPECT_EQ(s.numPoints, -3);
    EXPECT_TRUE(s.Untouched());
    EXPECT_EQ(BitmapOf(area), before);
    EXPECT_TRUE(IsIdle(area));
}

// Calls GetSolutionPath directly because Solution passes real arrays. One null array is enough to
// give a count of 0.
TEST_F(AroundBlock, NullArraysWriteAndMarkNothing) {
    const auto before = BitmapOf(area);
    int numPoints = kUnwritten;
    int ys[kCapacity];
    int aux[kCapacity];
    area.InstallEndPoints(60, 75, 140, 75);
    area.GetSolutionPath(kCapacity, numPoints, nullptr, ys, aux);
    EXPECT_EQ(numPoints, 0);
    EXPECT_EQ(BitmapOf(area), before);
    EXPECT_TRUE(IsIdle(area));
}

struct FreeEndCase {
    const char* name;
    int x1, y1, x2, y2;
    Cells route;
};

void PrintTo(const FreeEndCase& c, std::ostream* os) {
    *os << c.name;
}

// A 200 x 150 area with the block x 60 ... 90, y 60 ... 90; the fixed end sits
// on the block's boundary.
class FreeEnd : public ::testing::TestWithParam<FreeEndCase> {};

// The search starts at the fixed end in both modes, so with the first end free the points are
// written in reverse. The row of the free end is found by the search: the port at (75, 90) faces
// +y, the path steps to y = 100 and runs along that row to column 160.
TEST_P(FreeEnd, PointsRunFromTheFirstEndToTheSecond) {
    const FreeEndCase& c = GetParam();
    RoutingArea area(200, 150);
    area.AddSolidRect(60, 90, 90, 60);
    area.InstallEndPoints(c.x1, c.y1, c.x2, c.y2);
    Solution s(area);
    EXPECT_EQ(s.Points(), c.route);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeEnd,
    ::testing::Values(
        FreeEndCase{"SecondFree", 75, 90, 160, FREE_COORD, {{75, 90}, {75, 100}, {160, 100}}},
        FreeEndCase{"FirstFree", 160, FREE_COORD, 75, 90, {{160, 100}, {75, 100}, {75, 90}}},
        FreeEndCase{"SecondFreeBelow", 75, 60, 20, FREE_COORD, {{75, 60}, {75, 50}, {20, 50}}}));

TEST(GetSolutionPathDeadEnd, StartWithoutSuccessorGivesNothing) {
    // The start's port faces +x, where the next lattice column lies beyond
    // the grid; its three other neighbours are closed.
    RoutingArea area(105, 100);
    // The block ends at x = 99, right beside the start at x = 100. The next column would be 110,
    // while the grid ends at 104.
    area.AddSolidRect(60, 99, 80, 20);
    const auto before = BitmapOf(area);
    area.InstallEndPoints(100, 50, 20, 90);
    Solution s(area);
    EXPECT_EQ(s.numPoints, 0);
    EXPECT_TRUE(s.Untouched());
    EXPECT_EQ(BitmapOf(area), before);
    EXPECT_TRUE(IsIdle(area));
}

TEST(GetSolutionPathPass, LastOfSeveralGoalChildrenWins) {
    // A path already on the goal column, put into the open list ahead of the
    // start: both its +y and its -y successor reach the goal in one pass.
    RoutingArea area(200, 150);
    area.InstallEndPoints(50, 75, 120, FREE_COORD);
    auto* onColumn = new Path;
    onColumn->AddNode(new PositionLink(120, 75), &area);
    // By the relation in PathScoring, a distance of -10 gives an Eval of -20, which sorts this
    // path ahead of the start. Successors are made in the order -x, +y, +x, -y, so (120, 65) comes
    // after (120, 85) and replaces it as the result.
    onColumn->Evaluate(0, 0, 0, 0, 0, 0, -10);
    area.AddPathToPaths(onColumn);
    Solution s(area);
    EXPECT_EQ(s.Points(), (Cells{{120, 75}, {120, 65}}));
    EXPECT_TRUE(IsIdle(area));
}

struct RefusalCase {
    const char* name;
    int x1, y1, x2, y2;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, GivesNothingAndReleasesTheEnds) {
    const RefusalCase& c = GetParam();
    RoutingArea area(200, 150);
    const auto before = BitmapOf(area);
    area.InstallEndPoints(c.x1, c.y1, c.x2, c.y2);
    // Installation accepts the bad request and creates the points; the refusal comes from
    // GetSolutionPath, which must still release them.
    EXPECT_NE(Access::startPoint(area), nullptr);
    Solution s(area);
    EXPECT_EQ(s.numPoints, 0);
    EXPECT_TRUE(s.Untouched());
    EXPECT_EQ(BitmapOf(area), before);
    EXPECT_TRUE(IsIdle(area));
}

// Valid cells run from 0 to 199 in x and 0 to 149 in y, so 200 and 150 are the first values
// outside. A free end is judged by its column alone, and two free ends leave no cell to start
// from.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(RefusalCase{"BothFree", 50, FREE_COORD, 100, FREE_COORD},
                      RefusalCase{"FirstFixedLeftOfGrid", -5, 50, 100, 50},
                      RefusalCase{"SecondFixedAboveGrid", 50, 50, 100, 150},
                      RefusalCase{"SecondFixedRightOfGrid", 50, 50, 200, 50},
                      RefusalCase{"FixedStartOfFreeRequestOutside", 50, FREE_COORD, 100, -1},
                      RefusalCase{"FirstFreeColumnOutside", 200, FREE_COORD, 100, 50},
                      RefusalCase{"SecondFreeColumnOutside", 50, 50, -1, FREE_COORD}));

}  // namespace
