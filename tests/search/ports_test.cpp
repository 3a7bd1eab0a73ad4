/*
 * Checks how a RoutingArea reads the surroundings of an end point before a search: which side of a
 * cell is open, where its four lattice neighbours lie and which of those are closed at once. The
 * results build on each other, since a port code maps to a successor index, that index follows the
 * order of the generated positions, and InitClosedArea leaves open only the neighbour the port
 * faces. Closed lists are read through RoutingAreaTestAccess.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/position_lists.h"

namespace {

using Access = RoutingAreaTestAccess;

struct PortCase {
    const char* name;
    int x, y;
    int expected;
};

void PrintTo(const PortCase& c, std::ostream* os) {
    *os << c.name;
}

// A 100 x 100 area with the block x 40 ... 60, y 40 ... 60.
class PortLoc : public ::testing::TestWithParam<PortCase> {};

// The expected codes fit four diagonal probes at growing distance d. From (63, 50) the first hits
// come at d = 3, where (60, 47) and (60, 53) lie in the block and the two probes toward +x are
// free, so the open side is +x.
TEST_P(PortLoc, NamesTheOpenSide) {
    const PortCase& c = GetParam();
    RoutingArea area(100, 100);
    area.AddSolidRect(40, 60, 60, 40);
    EXPECT_EQ(area.GetPortLoc(c.x, c.y), c.expected);
}

// Cells beyond the grid count as occupied, so (0, 20) faces +x. A position that is itself off the
// grid gives DIR_NONE, although (-1, 50) has free cells to its right.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortLoc,
    ::testing::Values(
        PortCase{"RightBoundary", 60, 50, DIR_POS_X}, PortCase{"LeftBoundary", 40, 50, DIR_NEG_X},
        PortCase{"BoundaryAtLargerY", 50, 60, DIR_POS_Y},
        PortCase{"BoundaryAtSmallerY", 50, 40, DIR_NEG_Y},
        PortCase{"ThreeCellsRightOfBlock", 63, 50, DIR_POS_X},
        PortCase{"ThreeCellsBelowBlock", 50, 37, DIR_NEG_Y},
        PortCase{"OuterCornerOfBlock", 61, 61, DIR_NONE}, PortCase{"InsideBlock", 50, 50, DIR_NONE},
        PortCase{"LeftGridEdge", 0, 20, DIR_POS_X}, PortCase{"RightGridEdge", 99, 20, DIR_NEG_X},
        PortCase{"BottomGridEdge", 20, 0, DIR_POS_Y}, PortCase{"TopGridEdge", 20, 99, DIR_NEG_Y},
        PortCase{"GridCornerOrigin", 0, 0, DIR_NONE}, PortCase{"GridCornerFar", 99, 99, DIR_NONE},
        PortCase{"OpenSpace", 20, 20, DIR_NONE}, PortCase{"OutsideLeft", -1, 50, DIR_NONE},
        PortCase{"OutsideRight", 100, 50, DIR_NONE},
        PortCase{"FreeEndRow", 50, FREE_COORD, DIR_NONE},
        PortCase{"ExtremeInts", INT_MAX, INT_MIN, DIR_NONE}));

TEST(PortLocDistance, FirstPairDecidesEvenAtOppositeCorners) {
    RoutingArea area(100, 100);
    // At distance 1 the probes toward +x +y and -x -y are occupied: the two
    // free probes are opposite corners. At distance 2 the two probes toward
    // +y are occupied, which alone would give DIR_NEG_Y.
    area.FillInSpace(51, 51);
    area.FillInSpace(49, 49);
    area.FillInSpace(48, 52);
    area.FillInSpace(52, 52);
    EXPECT_EQ(area.GetPortLoc(50, 50), DIR_NONE);
    // With distance 1 free again, the two cells still filled at distance 2 decide.
    area.ClearSpace(51, 51);
    area.ClearSpace(49, 49);
    EXPECT_EQ(area.GetPortLoc(50, 50), DIR_NEG_Y);
}

TEST(PortLocDistance, ObstacleBeyondNineCellsIsNotSeen) {
    RoutingArea area(100, 100);
    area.AddSolidRect(40, 60, 60, 40);
    // Nine cells back from x = 69 is 60, the block's edge; from x = 70 it is 61, which is free.
    EXPECT_EQ(area.GetPortLoc(69, 50), DIR_POS_X);
    EXPECT_EQ(area.GetPortLoc(70, 50), DIR_NONE);
}

TEST(DirectionIndex, MapsPortCodesToSuccessorIndex) {
    RoutingArea area;
    EXPECT_EQ(area.GetDirectionIndex(DIR_NEG_X), 0);
    EXPECT_EQ(area.GetDirectionIndex(DIR_POS_Y), 1);
    EXPECT_EQ(area.GetDirectionIndex(DIR_POS_X), 2);
    EXPECT_EQ(area.GetDirectionIndex(DIR_NEG_Y), 3);
    // These values are not port codes and give -1, so a caller must test the result before
    // indexing an array with it.
    for (int other : {DIR_NONE, 0, FREE_COORD, -69, -75, INT_MIN}) {
        EXPECT_EQ(area.GetDirectionIndex(other), -1) << other;
    }
}

TEST(GeneratePositions, StepsThroughTheProfilesInSuccessorOrder) {
    RoutingArea area(500, 500);
    area.InstallEndPoints(100, 100, 300, 300);
    int xs[4] = {};
    int ys[4] = {};
    area.GeneratePositions2(100, 100, xs, ys);
    EXPECT_EQ((Cells{{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}, {xs[3], ys[3]}}),
              (Cells{{90, 100}, {100, 110}, {110, 100}, {100, 90}}));
    // Outside both profile spans the steps are 30 cells, even off the grid.
    area.GeneratePositions2(390, 0, xs, ys);
    // The row 0 - 30 = -30 is written unclipped; bounds are not checked here.
    EXPECT_EQ((Cells{{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}, {xs[3], ys[3]}}),
              (Cells{{360, 0}, {390, 30}, {420, 0}, {390, -30}}));
}

TEST(GeneratePositions, NullArraysWriteNothing) {
    RoutingArea area(500, 500);
    area.InstallEndPoints(100, 100, 300, 300);
    int xs[4] = {7, 7, 7, 7};
    int ys[4] = {7, 7, 7, 7};
    // One null array is enough to stop all writing, so the valid array keeps its 7s.
    area.GeneratePositions2(100, 100, nullptr, ys);
    area.GeneratePositions2(100, 100, xs, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(xs[i], 7);
        EXPECT_EQ(ys[i], 7);
    }
}

struct ClosedCase {
    const char* name;
    int x1, y1, x2, y2;
    Cells closed;  // from the head of the closed area
};

void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << c.name;
}

// A 200 x 150 area with block A (x 20 ... 50, y 50 ... 80) and block B
// (x 120 ... 160, y 60 ... 100).
class InitClosed : public ::testing::TestWithParam<ClosedCase> {
  protected:
    InitClosed() : area(200, 150) {
        area.AddSolidRect(20, 50, 80, 50);
        area.AddSolidRect(120, 160, 100, 60);
    }
    RoutingArea area;
};

// From the head, an end's neighbours come as -y, +x, +y, -x without the port's side, and the start
// comes last. The start (50, 65) with port +x closes (50, 55), (50, 75), (40, 65) and itself,
// leaving (60, 65) open.
TEST_P(InitClosed, ClosesNonPortNeighboursGoalFirst) {
    const ClosedCase& c = GetParam();
    area.InstallEndPoints(c.x1, c.y1, c.x2, c.y2);
    area.InitClosedArea();
    PointerList& closed = Access::closedArea(area);
    EXPECT_EQ(CellsOf(closed), c.closed);
    EXPECT_NE(closed.GetLast(), Access::startPoint(area)) << "the start is closed as a copy";
}

// In BothPorts the rows 65 and 80 are so close that each end's neighbour toward the other lies on
// the other's row, not 10 cells away. The goal's own cell is not closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitClosed,
    ::testing::Values(
        ClosedCase{"BothPortsNone", 60, 100, 120, 110, {{60, 100}}},
        ClosedCase{"StartPortPosX", 50, 65, 120, 110, {{50, 55}, {50, 75}, {40, 65}, {50, 65}}},
        ClosedCase{"BothPorts",
                   50,
                   65,
                   120,
                   80,
                   {{120, 65}, {130, 80}, {120, 90}, {50, 55}, {50, 80}, {40, 65}, {50, 65}}},
        ClosedCase{"NeighbourOffTheGridStaysOpen", 0, 75, 120, 110, {{0, 65}, {0, 85}, {0, 75}}},
        ClosedCase{"FreeGoalClosesNothing",
                   160,
                   80,
                   20,
                   FREE_COORD,
                   {{160, 70}, {160, 90}, {150, 80}, {160, 80}}},
        ClosedCase{"FreeFirstEnd",
                   20,
                   FREE_COORD,
                   160,
                   80,
                   {{160, 70}, {160, 90}, {150, 80}, {160, 80}}}));

TEST(InitClosedIdle, WithoutEndPointsDoesNothing) {
    RoutingArea area(200, 150);
    area.InitClosedArea();
    EXPECT_EQ(Access::closedArea(area).NumLinks(), 0);
}

TEST(InClosedArea, FindsAnyMatchingPosition) {
    RoutingArea area(100, 100);
    EXPECT_EQ(area.InClosedArea5(10, 20), 0);
    PointerList& closed = Access::closedArea(area);
    closed.AddHead(new PositionLink(10, 20));
    closed.AddHead(new PositionLink(30, 40));
    // A repeated position is allowed in the list, and the answer stays 1 rather than becoming a
    // count.
    closed.AddHead(new PositionLink(10, 20));
    EXPECT_EQ(area.InClosedArea5(10, 20), 1);
    EXPECT_EQ(area.InClosedArea5(30, 40), 1);
    EXPECT_EQ(area.InClosedArea5(20, 10), 0);
    EXPECT_EQ(area.InClosedArea5(INT_MIN, INT_MAX), 0);
}

}  // namespace
