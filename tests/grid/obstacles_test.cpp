/*
 * Checks how lines, polylines and rectangles are marked on a RoutingArea and cleared again. Tests
 * change the area, read back the occupied cells as a set, and compare that set with one built by
 * Rect and Union, so a stray mark fails as surely as a lacking one. Marking is confined to the
 * interior, which starts at column 1 and row 1. Clearing a line spares cells with an occupied
 * neighbour across it, which is why the results depend on what else is marked.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "gridroute/gridroute.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Every occupied cell of the grid, row 0 and column 0 included.
Cells OccupiedCells(RoutingArea& area, int width, int height) {
    Cells cells;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (area.OccupiedSpace(x, y)) cells.insert({x, y});
        }
    }
    return cells;
}

// The cells of the rectangle x0 ... x1 by y0 ... y1 (empty when reversed).
Cells Rect(int x0, int x1, int y0, int y1) {
    Cells cells;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y)
            cells.insert({x, y});
    }
    return cells;
}

// Takes the first set by value, so the caller's set stays unchanged while this copy grows.
Cells Union(Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
}

class ObstaclesTest : public ::testing::Test {
  protected:
    static constexpr int kSize = 10;  // interior: columns and rows 1 ... 9
    RoutingArea area{kSize, kSize};
    Cells Occupied() { return OccupiedCells(area, kSize, kSize); }
};

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Cells marked;
};

TEST_F(ObstaclesTest, AddOrthoLineMarksTheClampedSegment) {
    // Ends are clamped to 1 ... 9 before the direction is judged. The segment (-5, 3) to (0, 7) is
    // slanted as given but becomes column 1, rows 3 to 7, and is marked. Likewise (-3, 2) to (0,
    // 2) shrinks to the single cell (1, 2), and a segment of one cell marks nothing.
    const LineCase cases[] = {
        {"rightward", 3, 5, 7, 5, Rect(3, 7, 5, 5)},
        {"leftward", 7, 5, 3, 5, Rect(3, 7, 5, 5)},
        {"slanted", 2, 2, 6, 6, {}},
        {"left end outside", -10, 4, 3, 4, Rect(1, 3, 4, 4)},
        {"lower end outside", 5, 2, 5, 99, Rect(5, 5, 2, 9)},
        {"slanted, both x clamp to column 1", -5, 3, 0, 7, Rect(1, 1, 3, 7)},
        {"one cell", 4, 4, 4, 4, {}},
        {"both ends clamp to one cell", -3, 2, 0, 2, {}},
        {"along row 0", 2, 0, 6, 0, Rect(2, 6, 1, 1)},
    };
    for (const LineCase& c : cases) {
        // A new area per case keeps marks of earlier rows out of the comparison.
        RoutingArea fresh(kSize, kSize);
        fresh.AddOrthoLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(OccupiedCells(fresh, kSize, kSize), c.marked) << c.name;
    }
}

TEST_F(ObstaclesTest, ClearOrthoLineKeepsTheCellOfACrossingLine) {
    area.AddOrthoLine(2, 5, 8, 5);
    area.AddOrthoLine(5, 2, 5, 8);
    area.ClearOrthoLine(2, 5, 8, 5);
    // At (5, 5) the cells (5, 4) and (5, 6) belong to the other line, so that cell survives; the
    // rest of row 5 has free cells on both sides.
    EXPECT_EQ(Occupied(), Rect(5, 5, 2, 8));
}

TEST_F(ObstaclesTest, ClearOrthoLineCannotFreeALineWithNeighboursAcrossIt) {
    // A line along the top edge of a block.
    area.AddSolidRect(3, 7, 6, 4);
    area.AddOrthoLine(3, 7, 7, 7);
    const Cells alongBlock = Occupied();
    // One occupied side is enough to keep a cell: row 6 is the block, row 8 is free, and row 7
    // stays.
    area.ClearOrthoLine(3, 7, 7, 7);
    EXPECT_EQ(Occupied(), alongBlock);

    // Two parallel runs in neighbouring rows keep each other.
    RoutingArea parallel(kSize, kSize);
    parallel.AddOrthoLine(2, 2, 8, 2);
    parallel.AddOrthoLine(2, 3, 8, 3);
    parallel.ClearOrthoLine(2, 2, 8, 2);
    // The first clear freed nothing, so row 2 is still there to hold row 3.
    parallel.ClearOrthoLine(2, 3, 8, 3);
    EXPECT_EQ(OccupiedCells(parallel, kSize, kSize), Rect(2, 8, 2, 3));
}

TEST_F(ObstaclesTest, ClearOrthoLineAtTheGridEdges) {
    // Row 10 lies beyond the bitmap and counts as occupied: the last row stays.
    area.AddOrthoLine(2, 9, 6, 9);
    area.ClearOrthoLine(2, 9, 6, 9);
    EXPECT_EQ(Occupied(), Rect(2, 6, 9, 9));

    // Column 10 is padding inside the bitmap, free: the last column is freed,
    // and so is a line in row 1 beside the never-marked row 0.
    RoutingArea edges(kSize, kSize);
    edges.AddOrthoLine(9, 2, 9, 6);
    edges.AddOrthoLine(2, 1, 6, 1);
    edges.ClearOrthoLine(9, 2, 9, 6);
    edges.ClearOrthoLine(2, 1, 6, 1);
    EXPECT_TRUE(OccupiedCells(edges, kSize, kSize).empty());
}

TEST_F(ObstaclesTest, ClearOrthoLineIgnoresSlantedAndOneCellSegments) {
    area.AddSolidRect(2, 6, 6, 2);
    const Cells block = Occupied();
    area.ClearOrthoLine(2, 2, 6, 6);
    area.ClearOrthoLine(4, 9, 4, 9);
    EXPECT_EQ(Occupied(), block);
}

TEST_F(ObstaclesTest, AddPathThenRemovePathLeavesTheAreaEmpty) {
    int xs[] = {2, 6, 6};
    int ys[] = {2, 2, 7};
    area.AddPath(3, xs, ys);
    EXPECT_EQ(Occupied(), Union(Rect(2, 6, 2, 2), Rect(6, 6, 2, 7)));
    // The bend (6, 2) survives the clearing of one segment, because the other still occupies a
    // cell beside it, and goes with the second. Clearing the segments one after the other thus
    // leaves no cell behind.
    area.RemovePath(3, xs, ys);
    EXPECT_TRUE(Occupied().empty());
}

TEST_F(ObstaclesTest, RemovePathOfAPathClearsItsSegmentsAndKeepsThePath) {
    int xs[] = {2, 6, 6, 9};
    int ys[] = {2, 2, 7, 7};
    area.AddPath(4, xs, ys);
    Path path;
    for (int k = 0; k < 4; ++k)
        path.AddNode(new PositionLink(xs[k], ys[k]), nullptr);
    area.RemovePath(&path);
    EXPECT_TRUE(Occupied().empty());
    // Clearing reads the positions without taking them out, so the path can be marked again
    // afterwards.
    EXPECT_EQ(path.GetNodeList()->NumLinks(), 4);
}

TEST_F(ObstaclesTest, PolylinesThatMarkOrClearNothing) {
    area.AddOrthoLine(3, 3, 3, 8);
    const Cells line = Occupied();
    // The polyline matches the marked line exactly, so a removal that wrongly went ahead would
    // empty the set compared at the end.
    int xs[] = {3, 3};
    int ys[] = {3, 8};

    area.AddPath(1, xs, ys);
    area.RemovePath(1, xs, ys);
    area.AddPath(-4, xs, ys);
    area.RemovePath(-4, xs, ys);
    area.AddPath(2, nullptr, ys);
    area.RemovePath(2, xs, nullptr);
    area.RemovePath(nullptr);

    Path onePosition;
    onePosition.AddNode(new PositionLink(3, 5), nullptr);
    area.RemovePath(&onePosition);

    Path released;
    released.AddNode(new PositionLink(3, 3), nullptr);
    released.AddNode(new PositionLink(3, 8), nullptr);
    // The two positions spanned the whole line; once DeleteChildren has run, removal must find no
    // segment to clear.
    released.DeleteChildren();
    area.RemovePath(&released);

    EXPECT_EQ(Occupied(), line);
}

// The bounds follow the argument order of AddSolidRect, with yMax before yMin, whereas Rect takes
// the lower row first.
struct RectCase {
    const char* name;
    int xMin, xMax, yMax, yMin;
    Cells marked;
};

TEST_F(ObstaclesTest, AddSolidRectMarksTheClampedRectangle) {
    // A rectangle wholly outside must not be pulled in: columns -9 ... -2 mark nothing, unlike a
    // line, whose two ends would both move to column 1.
    const RectCase cases[] = {
        {"inside", 2, 5, 8, 3, Rect(2, 5, 3, 8)},
        {"beyond every edge", 0, 20, 20, 0, Rect(1, 9, 1, 9)},
        {"xMin beyond xMax", 5, 2, 8, 3, {}},
        {"yMin beyond yMax", 2, 5, 3, 8, {}},
        {"wholly left of the grid", -9, -2, 8, 3, {}},
    };
    for (const RectCase& c : cases) {
        RoutingArea fresh(kSize, kSize);
        fresh.AddSolidRect(c.xMin, c.xMax, c.yMax, c.yMin);
        EXPECT_EQ(OccupiedCells(fresh, kSize, kSize), c.marked) << c.name;
    }
}

TEST_F(ObstaclesTest, ClearSolidRectFreesCrossingStreamsToo) {
    area.AddOrthoLine(1, 5, 9, 5);
    area.AddSolidRect(3, 6, 7, 3);
    // Cells carry no owner, so the stream's cells 3 ... 6 in row 5 go with the block and only its
    // two ends remain.
    area.ClearSolidRect(3, 6, 7, 3);
    EXPECT_EQ(Occupied(), Union(Rect(1, 2, 5, 5), Rect(7, 9, 5, 5)));

    area.ClearSolidRect(-5, 50, 50, -5);
    EXPECT_TRUE(Occupied().empty());
}

TEST_F(ObstaclesTest, OccupiedSolidRect) {
    // The query does not clamp as marking does. Bounds reaching column or row 0 or 10 give 1 even
    // on an empty area.
    EXPECT_EQ(area.OccupiedSolidRect(2, 5, 8, 3), 0);
    EXPECT_EQ(area.OccupiedSolidRect(2, 9, 9, 3), 0);  // touches the last column and row
    EXPECT_EQ(area.OccupiedSolidRect(0, 5, 8, 3), 1);
    EXPECT_EQ(area.OccupiedSolidRect(2, 10, 8, 3), 1);
    EXPECT_EQ(area.OccupiedSolidRect(2, 5, 10, 3), 1);
    EXPECT_EQ(area.OccupiedSolidRect(2, 5, 8, 0), 1);

    area.FillInSpace(5, 8);
    EXPECT_EQ(area.OccupiedSolidRect(2, 5, 8, 3), 1);
    EXPECT_EQ(area.OccupiedSolidRect(2, 4, 8, 3), 0);
    // Column range 5 ... 2 holds no cells, so the marked (5, 8) cannot count.
    EXPECT_EQ(area.OccupiedSolidRect(5, 2, 8, 3), 0);  // empty rectangle
}

TEST(ObstaclesWithoutInteriorTest, NothingIsMarkedOutsideTheInterior) {
    // A grid one cell wide has no interior; its column 0 must stay free.
    RoutingArea narrow(1, 5);
    narrow.AddOrthoLine(0, 2, 5, 2);
    narrow.AddOrthoLine(0, 1, 0, 4);
    narrow.AddSolidRect(0, 5, 5, 0);
    EXPECT_TRUE(OccupiedCells(narrow, 1, 5).empty());

    RoutingArea none;
    none.AddOrthoLine(0, 0, 5, 0);
    none.AddSolidRect(-5, 5, 5, -5);
    none.ClearOrthoLine(0, 0, 5, 0);
    none.ClearSolidRect(-5, 5, 5, -5);
    EXPECT_EQ(none.OccupiedSolidRect(1, 1, 1, 1), 1);
}

}  // namespace
