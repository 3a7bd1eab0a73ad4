/*
 * Checks what a RoutingArea answers about its grid: the kind of a cell, whether a rectangle leaves
 * the bounds, and whether a rectangle is clear of blocks. Tests mark obstacles first and query
 * afterwards. The area searches look at sample points 24 columns and 10 rows apart plus the far
 * corner, not at whole rectangles, so many cases put a block exactly on a sample or just beside
 * one. Both parameterized suites take their data from AreaCase and mark it through Mark.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/shapes.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

using gridroute::test::Rect;
using Line = gridroute::test::Segment;

class SpaceTypeTest : public ::testing::Test {
  protected:
    // Callers run this in loops, so the message names the cell; the line of the failure alone
    // would not tell which one was wrong.
    void ExpectType(int x, int y, int expected) {
        EXPECT_EQ(area.SpaceType(x, y), expected) << "cell " << x << ", " << y;
    }

    RoutingArea area{kWidth, kHeight};
};

TEST_F(SpaceTypeTest, FreeCellIsFree) {
    ExpectType(5, 5, SPACE_FREE);
    area.AddSolidRect(10, 20, 30, 20);
    ExpectType(9, 25, SPACE_FREE);
    ExpectType(21, 25, SPACE_FREE);
}

TEST_F(SpaceTypeTest, EveryCellOfABlockIsSolid) {
    area.AddSolidRect(10, 20, 30, 20);
    for (int x = 10; x <= 20; ++x) {
        for (int y = 20; y <= 30; ++y)
            ExpectType(x, y, SPACE_SOLID);
    }
}

TEST_F(SpaceTypeTest, OneCellWideObstaclesAreLines) {
    area.AddOrthoLine(10, 50, 40, 50);
    // Arguments run xMin, xMax, yMax, yMin, so this block is the single column 60 over rows 10 to
    // 30. Its cells read as a line although they were added as a block: the answer depends on the
    // marked cells, not on the call that marked them.
    area.AddSolidRect(60, 60, 30, 10);
    area.FillInSpace(80, 70);
    for (int x = 10; x <= 40; ++x)
        ExpectType(x, 50, SPACE_LINE);
    for (int y = 10; y <= 30; ++y)
        ExpectType(60, y, SPACE_LINE);
    ExpectType(80, 70, SPACE_LINE);
}

TEST_F(SpaceTypeTest, CellsBesideACornerAreSolid) {
    area.AddOrthoLine(10, 60, 20, 60);
    area.AddOrthoLine(20, 60, 20, 70);
    // The bend touches (19, 60) and (20, 61) directly but has free diagonals, so it stays a line.
    // Those two cells touch each other diagonally and turn solid; (18, 60) and (20, 62) are one
    // step too far from the bend.
    ExpectType(20, 60, SPACE_LINE);
    ExpectType(19, 60, SPACE_SOLID);
    ExpectType(20, 61, SPACE_SOLID);
    ExpectType(18, 60, SPACE_LINE);
    ExpectType(20, 62, SPACE_LINE);
}

TEST_F(SpaceTypeTest, CellsAroundACrossingAreSolid) {
    area.AddOrthoLine(30, 40, 50, 40);
    area.AddOrthoLine(40, 30, 40, 50);
    // The centre has four direct neighbours and free diagonals, hence a line. The cells around it
    // are diagonal neighbours of each other, for instance (39, 40) and (40, 41), hence solid; (38,
    // 40) is out of reach.
    ExpectType(40, 40, SPACE_LINE);
    ExpectType(39, 40, SPACE_SOLID);
    ExpectType(41, 40, SPACE_SOLID);
    ExpectType(40, 39, SPACE_SOLID);
    ExpectType(40, 41, SPACE_SOLID);
    ExpectType(38, 40, SPACE_LINE);
}

TEST_F(SpaceTypeTest, GridEdgesAnswerAsTheBitmapDoes) {
    // Row 80 lies beyond the bitmap and counts as occupied; columns 100 ...
    // 103 are padding bits and count as free.
    area.AddOrthoLine(30, 79, 40, 79);
    area.AddOrthoLine(30, 76, 40, 76);
    area.AddOrthoLine(99, 10, 99, 20);
    ExpectType(35, 79, SPACE_SOLID);
    ExpectType(35, 76, SPACE_LINE);
    ExpectType(99, 15, SPACE_LINE);
}

TEST_F(SpaceTypeTest, CellsOutsideTheGridAreSolid) {
    // For the INT_MAX and INT_MIN rows, row times padded width does not fit in an int, so the
    // answer must not rest on such a product.
    const int cells[][2] = {{-5, -5},           {0, kHeight},       {50, 1000},
                            {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN},
                            {INT_MIN, INT_MAX}};
    for (const auto& cell : cells)
        ExpectType(cell[0], cell[1], SPACE_SOLID);
}

struct BoundsCase {
    Rect rect;
    int margin;
    int expected;
};

TEST(RectOutOfBounds, TouchingTheShrunkBoundsIsInside) {
    RoutingArea area(kWidth, kHeight);
    // The margin grows the rectangle on all sides, and the result may touch 0, kWidth and kHeight.
    // In the first case 25 - 25 = 0, 75 + 25 = 100 and 55 + 25 = 80, so it is inside; each of the
    // next four moves one side a single cell further. A negative margin shrinks instead.
    const BoundsCase cases[] = {
        {{25, 75, 55, 25}, 25, 0},
        {{24, 75, 55, 25}, 25, 1},
        {{25, 76, 55, 25}, 25, 1},
        {{25, 75, 56, 25}, 25, 1},
        {{25, 75, 55, 24}, 25, 1},
        {{0, kWidth, kHeight, 0}, 0, 0},
        {{-1, kWidth, kHeight, 0}, 0, 1},
        // The grown bounds are exact: a huge margin neither wraps nor overflows.
        {{0, 0, 0, 0}, INT_MIN, 0},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MIN, 0},
        {{0, 0, 0, 0}, INT_MAX, 1},
    };
    for (const BoundsCase& c : cases) {
        EXPECT_EQ(
            area.RectOutOfBounds(c.rect.xMin, c.rect.xMax, c.rect.yMax, c.rect.yMin, c.margin),
            c.expected)
            << c.rect.xMin << " " << c.rect.xMax << " " << c.rect.yMax << " " << c.rect.yMin
            << " margin " << c.margin;
    }
}

// One row for either suite. Blocks are at least two cells wide both ways, since a thinner one
// would read as a line and not count. The margin is used by AreaFreeOfRectsTest only.
struct AreaCase {
    const char* name;
    std::vector<Rect> blocks;
    std::vector<Line> streams;
    Rect query;
    int margin;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AreaCase.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

// The name becomes part of the test name, so it must be unique within its suite and hold only
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<AreaCase>& info) {
    return info.param.name;
}

void Mark(RoutingArea& area, const AreaCase& c) {
    for (const Rect& r : c.blocks)
        area.AddSolidRect(r.xMin, r.xMax, r.yMax, r.yMin);
    for (const Line& l : c.streams)
        area.AddOrthoLine(l.x1, l.y1, l.x2, l.y2);
}

class AreaFreeOfRectsTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaFreeOfRectsTest, SamplesTheGrownRectangle) {
    const AreaCase& c = GetParam();
    RoutingArea area(kWidth, kHeight);
    Mark(area, c);
    EXPECT_EQ(
        area.AreaFreeOfRects(c.query.xMin, c.query.xMax, c.query.yMax, c.query.yMin, c.margin),
        c.expected);
}

const Rect WHOLE_GRID{0, kWidth - 1, kHeight - 1, 0};
// Without a margin this is sampled at (40, 40), (40, 50), (40, 60) and the corner (60, 60),
// because the next column, 64, lies outside.
const Rect SQUARE_40_60{40, 60, 60, 40};

// Columns are sampled only left of xMax, rows up to and including yMax. So {50, 50, 60, 40} has no
// column to walk and is judged by (50, 60) alone, as is the reversed one. Bounds are clamped to
// cells 1 ... 99 by 1 ... 79 first. The OnlyStreams lines do run over samples, but never meet, so
// they stay lines and do not block.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaFreeOfRectsTest,
    ::testing::Values(
        AreaCase{"EmptyArea", {}, {}, WHOLE_GRID, 0, 1},
        AreaCase{"EmptyAreaHugeMargin", {}, {}, WHOLE_GRID, INT_MAX, 1},
        AreaCase{
            "EmptyAreaExtremeBounds", {}, {}, {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, INT_MAX, 1},
        AreaCase{"OnlyStreams",
                 {},
                 {{10, 11, 90, 11}, {1, 71, 99, 71}, {49, 40, 49, 60}, {97, 20, 97, 60}},
                 WHOLE_GRID,
                 0,
                 1},
        AreaCase{"SmallBlockBetweenSamplesIsMissed", {{50, 51, 51, 50}}, {}, SQUARE_40_60, 0, 1},
        AreaCase{"BlockOnFirstSample", {{50, 51, 51, 50}}, {}, {50, 60, 60, 50}, 0, 0},
        AreaCase{"BlockAtFarCorner", {{59, 60, 60, 59}}, {}, SQUARE_40_60, 0, 0},
        AreaCase{"BlockOnTopRowOfAColumn", {{40, 41, 61, 59}}, {}, SQUARE_40_60, 0, 0},
        AreaCase{"BlockBetweenRowsIsMissed", {{40, 41, 56, 55}}, {}, SQUARE_40_60, 0, 1},
        AreaCase{"LastColumnOnlyAtCorner", {{60, 61, 51, 49}}, {}, SQUARE_40_60, 0, 1},
        AreaCase{"BlockOnSecondColumn", {{34, 35, 21, 19}}, {}, {10, 90, 30, 10}, 0, 0},
        AreaCase{"BlockBetweenColumnsIsMissed", {{35, 36, 21, 19}}, {}, {10, 90, 30, 10}, 0, 1},
        AreaCase{"BlockOutsideRectangle", {{20, 21, 21, 20}}, {}, {30, 60, 50, 30}, 0, 1},
        AreaCase{"MarginReachesBlock", {{20, 21, 21, 20}}, {}, {30, 60, 50, 30}, 10, 0},
        AreaCase{"ClampedToFirstInteriorCell", {{1, 2, 2, 1}}, {}, {-50, 150, 150, -50}, 0, 0},
        AreaCase{"ClampedToLastCell", {{98, 99, 79, 78}}, {}, {0, 200, 200, 0}, 0, 0},
        AreaCase{"SingleColumnJudgedByTopCell", {{49, 51, 51, 49}}, {}, {50, 50, 60, 40}, 0, 1},
        AreaCase{"SingleColumnTopCellSolid", {{49, 51, 61, 59}}, {}, {50, 50, 60, 40}, 0, 0},
        AreaCase{"ReversedColumnsJudgedByCorner", {{49, 51, 61, 59}}, {}, {70, 50, 60, 40}, 0, 0},
        AreaCase{"HugeNegativeMarginLeavesCorner",
                 {{1, 2, 2, 1}},
                 {},
                 {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
                 INT_MIN,
                 0}),
    CaseName);

TEST(AreaFreeOfRects, AreaOfNoCellsIsNotFree) {
    RoutingArea area;
    EXPECT_EQ(area.AreaFreeOfRects(0, 10, 10, 0, 0), 0);
    EXPECT_EQ(area.AvailableRectArea(30, 60, 50, 30), 0);
}

class AvailableRectAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AvailableRectAreaTest, NeedsClearanceInsideAndFreeOfBlocks) {
    const AreaCase& c = GetParam();
    RoutingArea area(kWidth, kHeight);
    Mark(area, c);
    EXPECT_EQ(area.AvailableRectArea(c.query.xMin, c.query.xMax, c.query.yMax, c.query.yMin),
              c.expected);
}

// The clearance of {30, 60, 50, 30} is sampled in columns 5, 29, 53, 77 and
// rows 5, 15, ... 65, 75, and at (85, 75).
const Rect CENTRE{30, 60, 50, 30};

// The clearance is 25 cells: xMin 20 gives -5 and yMax 56 gives 81, both outside the grid. The
// rectangle is then sampled by itself too, in columns 30 and 54 and rows 30, 40 and 50. A block
// over (54, 40) is therefore found although the clearance's columns 53 and 77 pass it by.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvailableRectAreaTest,
    ::testing::Values(
        AreaCase{"EmptyArea", {}, {}, CENTRE, 0, 1},
        AreaCase{"ClearanceLeavesGrid", {}, {}, {20, 60, 50, 30}, 0, 0},
        AreaCase{"ClearanceLeavesGridAtTop", {}, {}, {30, 60, 56, 30}, 0, 0},
        AreaCase{"BlockInRectangle", {{30, 31, 31, 30}}, {}, CENTRE, 0, 0},
        // Hit by the rectangle's own samples, missed by the clearance's.
        AreaCase{"BlockOnlyTheRectangleSamples", {{54, 55, 41, 39}}, {}, CENTRE, 0, 0},
        AreaCase{"BlockInClearance", {{5, 6, 6, 5}}, {}, CENTRE, 0, 0},
        AreaCase{"BlockInClearanceIsMissed", {{10, 11, 11, 10}}, {}, CENTRE, 0, 1},
        AreaCase{"BlockBeyondClearance", {{90, 92, 78, 76}}, {}, CENTRE, 0, 1},
        AreaCase{"StreamsInRectangle", {}, {{30, 30, 60, 30}, {45, 35, 45, 50}}, CENTRE, 0, 1}),
    CaseName);

}  // namespace
