// Seams where blocks touch or overlap: which outline cells are no block's
// interior, and what a route between blocks of a cluster does with the
// options that route the drawing whole, against the plain rule.
#include "diagram/options/seams.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/plain_seams.h"

namespace {

using gridroute::Box;
using gridroute::CellBox;
using gridroute::Seams;

using Cells = std::set<std::pair<long long, long long>>;  // (x, y)

// Bounds are inclusive, so a box from 0 to 4 both ways yields 25 cells, and one whose maximum lies
// below its minimum yields none. A cell under several boxes is held once, so the size is that of
// the union.
Cells CellsOf(const std::vector<CellBox>& boxes) {
    Cells cells;
    for (const CellBox& box : boxes) {
        for (long long y = box.yMin; y <= box.yMax; ++y) {
            for (long long x = box.xMin; x <= box.xMax; ++x)
                cells.insert({x, y});
        }
    }
    return cells;
}

// The seam cells by their definition, cell by cell over every block's cells.
Cells PlainSeams(const std::vector<CellBox>& blocks) {
    // A CellBox names its last cell and a Rect its size, hence the + 1: the box from (0, 0) to (4,
    // 4) becomes a 5 x 5 rectangle at (0, 0).
    std::vector<gridroute::Rect> rects;
    for (const CellBox& b : blocks) {
        rects.push_back({static_cast<int>(b.xMin), static_cast<int>(b.yMin),
                         static_cast<int>(b.xMax - b.xMin + 1),
                         static_cast<int>(b.yMax - b.yMin + 1)});
    }
    Cells seams;
    // Only cells of blocks are asked about, so a run that strayed onto open ground would be
    // missing here and fail the comparison.
    for (const auto& cell : CellsOf(blocks)) {
        if (gridroute::test::IsSeamCell(rects, cell.first, cell.second)) seams.insert(cell);
    }
    return seams;
}

TEST(SeamsTest, SeamCellsAndTheCellsOffThemAsTheDefinitionHasThem) {
    struct Case {
        const char* what;
        std::vector<CellBox> blocks;
        // Worked out by hand, so an error shared by the class and the plain definition still
        // shows.
        long long seamCells;
    };
    // Side by side, columns 4 and 5 meet over 5 rows: 10 cells. The offset pair has x from 2 to 4
    // in common in rows 4 and 5: 3 * 2 = 6. In the deep overlap the outlines cross at (9, 5) and
    // (5, 9). The thin block gives its whole row 0 and the wide one its row 1, 10 cells each. The
    // grid has four inner borders, 15 long and 2 thick, whose four crossings of 2 x 2 cells would
    // count twice: 120 - 16 = 104.
    const std::vector<Case> cases = {
        {"apart", {Box(0, 0, 4, 4), Box(6, 0, 10, 4)}, 0},
        {"side by side: both outlines", {Box(0, 0, 4, 4), Box(5, 0, 9, 4)}, 10},
        {"one above the other, offset", {Box(0, 0, 4, 4), Box(2, 5, 8, 9)}, 6},
        {"sharing a column", {Box(0, 0, 4, 4), Box(4, 0, 8, 4)}, 5},
        {"corners diagonal: no row or column neighbour", {Box(0, 0, 4, 4), Box(5, 5, 9, 9)}, 0},
        {"deep overlap: only the outline crossings", {Box(0, 0, 9, 9), Box(5, 5, 14, 14)}, 2},
        {"a thin block on a wide one", {Box(0, 0, 9, 0), Box(0, 1, 9, 5)}, 20},
        {"3 x 3 grid, no gaps",
         {Box(0, 0, 4, 4), Box(5, 0, 9, 4), Box(10, 0, 14, 4), Box(0, 5, 4, 9), Box(5, 5, 9, 9),
          Box(10, 5, 14, 9), Box(0, 10, 4, 14), Box(5, 10, 9, 14), Box(10, 10, 14, 14)},
         4 * 15 * 2 - 4 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Seams seams(c.blocks);
        // As a set, runs that cross or repeat a cell count it once; unlike the solid boxes below,
        // they need not be disjoint.
        const Cells runs = CellsOf(seams.Runs());
        EXPECT_EQ(runs, PlainSeams(c.blocks));
        EXPECT_EQ(static_cast<long long>(runs.size()), c.seamCells);
        // The solid boxes of each block are its cells off the seams.
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            std::vector<CellBox> own;
            long long cells = 0;
            for (std::size_t i = 0; i < seams.Solid().size(); ++i) {
                // Solid() and SolidOwner() are parallel lists, and an owner is a block's place in
                // the list given to Seams.
                if (seams.SolidOwner()[i] != b) continue;
                own.push_back(seams.Solid()[i]);
                // Summed box by box, so a cell under two boxes of one block counts twice here but
                // once in CellsOf(own).
                cells += CellsOf({seams.Solid()[i]}).size();
            }
            Cells expected;
            // A cell of two blocks that is off the seams is expected of both: in the deep overlap
            // each 10 x 10 block keeps 100 - 2 = 98 cells.
            for (const auto& cell : CellsOf({c.blocks[b]})) {
                if (runs.count(cell) == 0) expected.insert(cell);
            }
            EXPECT_EQ(CellsOf(own), expected);
            EXPECT_EQ(cells, static_cast<long long>(expected.size()));  // no overlap
        }
    }
}

// A diagram of 200 x 200 cells with the blocks and, between blocks by place,
// the streams, both ends floating.
struct Drawing {
    gridroute::Diagram diagram{200, 200};
    std::vector<gridroute::BlockId> blocks;
    std::vector<gridroute::StreamId> streams;

    // Ids are kept in input order, so a place in rects or between also finds the block or stream.
    // Failures use EXPECT because gtest's ASSERT macros cannot be used in a constructor.
    Drawing(const std::vector<gridroute::Rect>& rects,
            const std::vector<std::pair<int, int>>& between,
            const gridroute::RoutingOptions& options) {
        diagram.SetOptions(options);
        for (const gridroute::Rect& rect : rects) {
            const gridroute::Added<gridroute::BlockId> added = diagram.AddBlock(rect);
            EXPECT_EQ(added.status, gridroute::Status::Ok);
            blocks.push_back(added.id);
        }
        for (const auto& ends : between) {
            const gridroute::Added<gridroute::StreamId> stream =
                diagram.AddStream(gridroute::End::Floating(blocks[ends.first]),
                                  gridroute::End::Floating(blocks[ends.second]));
            EXPECT_EQ(stream.status, gridroute::Status::Ok);
            streams.push_back(stream.id);
        }
        (void)diagram.Update();
    }
};

// A 3 x 3 cluster of touching 40 x 40 blocks, numbered row by row.
std::vector<gridroute::Rect> Cluster() {
    // Block k stands in column k % 3 and row k / 3, so block 4 starts at (80, 80) with neighbours
    // on all sides. The cluster covers cells 40 to 159 both ways, which leaves 40 free cells
    // around it for a route to go round.
    std::vector<gridroute::Rect> rects;
    for (int k = 0; k < 9; ++k)
        rects.push_back({40 + 40 * (k % 3), 40 + 40 * (k / 3), 40, 40});
    return rects;
}

gridroute::DrawingMeasures RouteInCluster(int from, int to,
                                          const gridroute::RoutingOptions& options,
                                          gridroute::StreamResult& result) {
    const Drawing drawing(Cluster(), {{from, to}}, options);
    // Copied out, since the drawing that holds the result ends with this function.
    result = *drawing.diagram.GetResult(drawing.streams[0]);
    return gridroute::MeasureDiagram(drawing.diagram);
}

TEST(SeamsTest, RoutesInAClusterRunAlongTheSeamsWithTheOptionsThatRouteTheWholeDrawing) {
    struct Case {
        const char* what;
        int from;
        int to;
        int plainThroughBlocks;  // by the plain rule, which marks the seams
    };
    // Blocks 0, 2 and 8 meet block 4 only at a corner, and by the plain rule those routes cut
    // through one block. Block 7 shares a side with it, and the last two cases start and end on
    // the cluster's rim.
    const std::vector<Case> cases = {
        {"from the enclosed middle to a corner", 4, 0, 1},
        {"from the enclosed middle to the far corner", 4, 8, 1},
        {"from the enclosed middle to a corner above", 4, 2, 1},
        {"the middle to a neighbour", 4, 7, 0},
        {"neighbours in a row, round the cluster", 3, 5, 0},
        {"corner to corner", 0, 8, 0},
    };
    gridroute::RoutingOptions improve;
    improve.improveDrawing = true;
    gridroute::RoutingOptions everyStream;
    everyStream.routeEveryStream = true;
    gridroute::RoutingOptions straighten;
    straighten.removeJogs = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gridroute::StreamResult plain;
        // The empty braces are default options, the plain rule; this pins the baseline that the
        // options below must improve on or keep.
        EXPECT_EQ(RouteInCluster(c.from, c.to, {}, plain).routesThroughBlocks,
                  c.plainThroughBlocks);
        // An option that routes stream by stream keeps the plain rule's blocks.
        gridroute::StreamResult straightened;
        EXPECT_EQ(RouteInCluster(c.from, c.to, straighten, straightened).routesThroughBlocks,
                  c.plainThroughBlocks);
        for (const gridroute::RoutingOptions& options :
             {improve, everyStream, gridroute::RoutingOptions::All()}) {
            gridroute::StreamResult result;
            const gridroute::DrawingMeasures m = RouteInCluster(c.from, c.to, options, result);
            // Zero counts alone would say little about a stream that got no route.
            EXPECT_EQ(result.status, gridroute::RouteStatus::Routed);
            EXPECT_EQ(m.routesThroughBlocks, 0);
            EXPECT_EQ(m.cellsInBlocks, 0);
        }
    }
}

// The same diagram and a diagram routed from nothing: the same results and
// the same bitmap.
void ExpectSameRouting(const Drawing& got, const Drawing& want, std::size_t streams) {
    // Streams are matched by their place in the lists, so the two diagrams need not hand out equal
    // ids.
    for (std::size_t s = 0; s < streams; ++s) {
        const gridroute::StreamResult& a = *got.diagram.GetResult(got.streams[s]);
        const gridroute::StreamResult& b = *want.diagram.GetResult(want.streams[s]);
        EXPECT_EQ(a.status, b.status) << "stream " << s;
        EXPECT_EQ(a.points, b.points) << "stream " << s;
    }
    // The bounds repeat the 200 x 200 size set in Drawing. The ASSERT stops at the first differing
    // cell instead of reporting up to 40,000, but it leaves only this helper; the calling test
    // goes on.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(got.diagram.Occupied(x, y), want.diagram.Occupied(x, y)) << x << "," << y;
    }
}

TEST(SeamsTest, AnUpdateAfterSeamsOpenOrCloseEqualsRoutingFromNothing) {
    const std::vector<std::pair<int, int>> between = {{4, 0}, {4, 8}, {3, 5}, {1, 7}, {4, 2}};
    gridroute::RoutingOptions improve;
    improve.improveDrawing = true;
    gridroute::RoutingOptions straighten;
    straighten.removeJogs = true;
    for (const gridroute::RoutingOptions& options : {improve, gridroute::RoutingOptions::All()}) {
        // This list follows every edit made to the diagram, so a fresh Drawing built from it is
        // the expected state.
        std::vector<gridroute::Rect> rects = Cluster();
        Drawing edited(rects, between, options);
        struct Edit {
            const char* what;
            int block;
            gridroute::Rect rect;
        };
        // The edits add up. Block 3 moved to x = 34 ends at 73 and leaves columns 74 to 79 empty
        // beside block 4. Block 4 grown to 75 to 124 overlaps its side neighbours by 5 cells each
        // and stays so for the last edit.
        const std::vector<Edit> edits = {
            {"a gap opens", 3, {34, 80, 40, 40}},
            {"it closes again", 3, {40, 80, 40, 40}},
            {"an overlap", 4, {75, 75, 50, 50}},
            {"a block off the cluster", 8, {150, 150, 40, 40}},
        };
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.what);
            rects[static_cast<std::size_t>(edit.block)] = edit.rect;
            const gridroute::BlockId block = edited.blocks[static_cast<std::size_t>(edit.block)];
            // Both calls are made for every edit, so a resize to the size the block already has
            // must also return Ok.
            EXPECT_EQ(edited.diagram.MoveBlock(block, edit.rect.x, edit.rect.y),
                      gridroute::Status::Ok);
            EXPECT_EQ(edited.diagram.ResizeBlock(block, edit.rect.width, edit.rect.height),
                      gridroute::Status::Ok);
            (void)edited.diagram.Update();
            ExpectSameRouting(edited, Drawing(rects, between, options), between.size());
        }
        // Options that close the seams again: the plain rule, and one that
        // routes stream by stream.
        for (const gridroute::RoutingOptions& closing : {straighten, gridroute::RoutingOptions{}}) {
            SCOPED_TRACE("the seams closed");
            edited.diagram.SetOptions(closing);
            (void)edited.diagram.Update();
            ExpectSameRouting(edited, Drawing(rects, between, closing), between.size());
            // Back to the options under test, so the next closing set, and then the next edit,
            // start from open seams again.
            edited.diagram.SetOptions(options);
            (void)edited.diagram.Update();
            ExpectSameRouting(edited, Drawing(rects, between, options), between.size());
        }
    }
}

}  // namespace
