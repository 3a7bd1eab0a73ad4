/*
 * Checks how a routing area turns one position into its lattice neighbours, skipping those off the
 * grid or already closed. A call appends the new neighbours to the caller's list and records
 * separate copies in the area's closed list, so one area carries state from call to call:
 * expanding the same position twice yields nothing the second time. The tests compare both lists
 * cell by cell, including their order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/position_lists.h"

namespace {

using Access = RoutingAreaTestAccess;

// A 500 x 500 area searching from (100, 100) to (300, 300): around (100, 100)
// the lattice is 10 cells apart.
class Successors : public ::testing::Test {
  protected:
    Successors() : area(500, 500) { area.InstallEndPoints(100, 100, 300, 300); }
    PointerList& closed() { return Access::closedArea(area); }
    RoutingArea area;
};

TEST_F(Successors, AllFourInSuccessorOrderAndClosed) {
    PositionLink position(100, 100);
    PointerList children;
    area.GenerateChildren(&position, &children);
    const Cells expected{{90, 100}, {100, 110}, {110, 100}, {100, 90}};
    EXPECT_EQ(CellsOf(children), expected);
    // Closed at the head, so the closed area reads them in reverse.
    EXPECT_EQ(CellsOf(closed()), (Cells{{100, 90}, {110, 100}, {100, 110}, {90, 100}}));

    // All four neighbours are closed by now, so the second expansion adds no child and leaves the
    // closed list at four.
    PointerList again;
    area.GenerateChildren(&position, &again);
    EXPECT_EQ(again.NumLinks(), 0);
    EXPECT_EQ(closed().NumLinks(), 4);
}

TEST_F(Successors, ClosingCopiesAreDistinctObjects) {
    PositionLink position(100, 100);
    auto children = std::make_unique<PointerList>();
    area.GenerateChildren(&position, children.get());
    for (Link* child = children->GetFirst(); child != nullptr; child = children->GetNext(child)) {
        for (Link* c = closed().GetFirst(); c != nullptr; c = closed().GetNext(c)) {
            EXPECT_NE(child, c);
        }
    }
    // Destroying the caller's list must leave the closed entries readable, which needs them to be
    // objects of their own.
    children.reset();
    EXPECT_EQ(CellsOf(closed()), (Cells{{100, 90}, {110, 100}, {100, 110}, {90, 100}}));
}

TEST_F(Successors, SkipsClosedAndOffGridNeighbours) {
    // Closing (100, 110) beforehand removes the +y neighbour from the first expansion.
    closed().AddHead(new PositionLink(100, 110));
    // The neighbour of (0, 100) toward -x lies off the grid.
    PositionLink edge(0, 100);
    PositionLink position(100, 100);
    PointerList children;
    area.GenerateChildren(&position, &children);
    area.GenerateChildren(&edge, &children);
    EXPECT_EQ(CellsOf(children),
              (Cells{{90, 100}, {110, 100}, {100, 90}, {0, 110}, {30, 100}, {0, 90}}));
    // At x = 0 the lattice step is 30, as the child (30, 100) shows, so the off-grid neighbour
    // would be (-30, 100); it must not be closed either.
    EXPECT_EQ(area.InClosedArea5(-30, 100), 0);
}

TEST_F(Successors, AppendsAfterWhatTheListHolds) {
    PointerList children;
    children.AddTail(new PositionLink(1, 2));
    children.AddTail(new PositionLink(3, 4));
    PositionLink position(100, 100);
    area.GenerateChildren(&position, &children);
    EXPECT_EQ(CellsOf(children),
              (Cells{{1, 2}, {3, 4}, {90, 100}, {100, 110}, {110, 100}, {100, 90}}));
}

TEST_F(Successors, NullArgumentsChangeNothing) {
    PositionLink position(100, 100);
    PointerList children;
    area.GenerateChildren(nullptr, &children);
    area.GenerateChildren(&position, nullptr);
    EXPECT_EQ(children.NumLinks(), 0);
    EXPECT_EQ(closed().NumLinks(), 0);
    EXPECT_EQ(area.GenerateChildren4(nullptr), nullptr);
    EXPECT_EQ(closed().NumLinks(), 0);
}

TEST_F(Successors, OwnListVariantGivesTheSameOrNull) {
    PositionLink position(100, 100);
    std::unique_ptr<PointerList> children(area.GenerateChildren4(&position));
    ASSERT_NE(children, nullptr);
    EXPECT_EQ(CellsOf(*children), (Cells{{90, 100}, {100, 110}, {110, 100}, {100, 90}}));
    EXPECT_EQ(closed().NumLinks(), 4);
    // With nothing left to expand, this variant returns null rather than an empty list.
    EXPECT_EQ(area.GenerateChildren4(&position), nullptr);
    EXPECT_EQ(closed().NumLinks(), 4);
}

TEST(SuccessorsAfterSeeding, StartLeavesThroughItsPortOnly) {
    RoutingArea area(200, 150);
    area.AddSolidRect(20, 50, 80, 50);
    area.InstallEndPoints(50, 65, 120, 110);  // the start's port is DIR_POS_X
    // Seeding comes before the expansion; of the start's neighbours it leaves only (60, 65), one
    // step of 10 toward +x.
    area.InitClosedArea();
    PositionLink start(50, 65);
    PointerList children;
    area.GenerateChildren(&start, &children);
    EXPECT_EQ(CellsOf(children), (Cells{{60, 65}}));
}

}  // namespace
