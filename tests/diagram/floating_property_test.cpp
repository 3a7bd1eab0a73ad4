// Floating ends on random editor-like drawings: every route of a floating
// end begins or ends on its own block's outermost cells, off the corners, and
// never runs through its own block; and a drag, updated after every move,
// routes as the drawing loaded afresh does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/editor_drawing.h"
#include "testing/random_drawing.h"
#include "testing/rebuilt_diagram.h"
#include "testing/route_cells.h"

namespace {

using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::StreamResult;
using gridroute::test::EditorDrawing;
using gridroute::test::EditorRecipe;

bool OnOutermostCellsOffCorners(const Rect& r, Point p) {
    const bool column = p.x == r.x || p.x == r.x + r.width - 1;
    const bool row = p.y == r.y || p.y == r.y + r.height - 1;
    return gridroute::test::InsideRect(r, p) && (column != row);
}

// Routes the drawing and checks every stream; returns how many are routed.
int CheckDrawing(const EditorDrawing& d, const std::string& name) {
    gridroute::Diagram diagram(d.width, d.height);
    const std::vector<gridroute::StreamId> streams = gridroute::test::LoadEditorDrawing(d, diagram);
    // Every third block drawn as an ellipse, every fifth as a diamond.
    const std::vector<gridroute::BlockId> blocks = diagram.Blocks();
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const gridroute::Shape shape = k % 5 == 2   ? gridroute::Shape::Diamond
                                       : k % 3 == 1 ? gridroute::Shape::Ellipse
                                                    : gridroute::Shape::Rectangle;
        EXPECT_EQ(diagram.SetShape(blocks[k], shape), gridroute::Status::Ok);
    }
    diagram.Update();
    int routed = 0;
    for (std::size_t k = 0; k < streams.size(); ++k) {
        const StreamResult r = *diagram.GetResult(streams[k]);
        const std::string where = name + " stream " + std::to_string(k);
        const Rect& from = d.blocks[static_cast<std::size_t>(d.connections[k].from)];
        const Rect& to = d.blocks[static_cast<std::size_t>(d.connections[k].to)];
        EXPECT_TRUE(r.fromPort && r.toPort) << where;
        if (!r.fromPort || !r.toPort) continue;
        EXPECT_TRUE(OnOutermostCellsOffCorners(from, r.fromPort->cell)) << where;
        EXPECT_TRUE(OnOutermostCellsOffCorners(to, r.toPort->cell)) << where;
        if (r.status != RouteStatus::Routed) continue;
        ++routed;
        EXPECT_EQ(r.points.front(), r.fromPort->cell) << where;
        EXPECT_EQ(r.points.back(), r.toPort->cell) << where;
        EXPECT_EQ(gridroute::test::CellsInside(r.points, from), 0) << where;
        EXPECT_EQ(gridroute::test::CellsInside(r.points, to), 0) << where;
    }
    return routed;
}

TEST(FloatingProperty, RoutesLeaveAndEnterTheirOwnBlocksByTheirOutermostCells) {
    int routed = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        EditorRecipe recipe;
        recipe.seed = seed;
        recipe.rows = 3 + static_cast<int>(seed % 3);
        recipe.columns = 3 + static_cast<int>(seed % 4);
        recipe.clusters = static_cast<int>(seed % 2);
        recipe.connections = recipe.rows * recipe.columns * 3 / 2;
        routed += CheckDrawing(gridroute::test::MakeEditorDrawing(recipe),
                               "seed " + std::to_string(seed));
    }
    EXPECT_GT(routed, 0);
}

// Half the connections run across the drawing; a few of them reach the
// search's pass bound from every pair of sides and are routed in pieces.
TEST(FloatingProperty, LongConnectionsAreRoutedToo) {
    EditorRecipe recipe;
    recipe.rows = 8;
    recipe.columns = 12;
    recipe.clusters = 2;
    recipe.hubs = 2;
    recipe.farPercent = 50;
    recipe.nearPercent = 20;
    recipe.connections = 130;
    const EditorDrawing d = gridroute::test::MakeEditorDrawing(recipe);
    EXPECT_EQ(CheckDrawing(d, "long"), static_cast<int>(d.connections.size()));
}

// What differs first between the dragged diagram and the drawing loaded
// afresh: a stream's result with its ports, or a cell [none: empty].
std::string DifferenceFromFresh(const gridroute::Diagram& dragged,
                                const std::vector<gridroute::StreamId>& streams,
                                const EditorDrawing& d) {
    gridroute::Diagram fresh(d.width, d.height);
    const std::vector<gridroute::StreamId> freshStreams =
        gridroute::test::LoadEditorDrawing(d, fresh);
    fresh.Update();
    for (std::size_t k = 0; k < streams.size(); ++k) {
        const StreamResult got = *dragged.GetResult(streams[k]);
        const StreamResult expected = *fresh.GetResult(freshStreams[k]);
        if (got.status != expected.status || got.points != expected.points ||
            got.fromPort != expected.fromPort || got.toPort != expected.toPort) {
            return "stream " + std::to_string(k);
        }
    }
    return gridroute::test::DifferingCell(dragged, fresh);
}

// The trials of a stream's last search are taken again while nothing they
// read has changed: a drag touches some of them and not others. Blocks are
// dragged by one to five cells a move, as an editor drags them.
TEST(FloatingProperty, EveryMoveOfADragRoutesAsTheDrawingLoadedAfresh) {
    int moves = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        EditorRecipe recipe;
        recipe.seed = 20 + seed;
        recipe.rows = 3;
        recipe.columns = 4;
        recipe.clusters = 1;
        recipe.hubs = 1;
        recipe.connections = 30;
        EditorDrawing d = gridroute::test::MakeEditorDrawing(recipe);
        gridroute::Diagram diagram(d.width, d.height);
        const std::vector<gridroute::StreamId> streams =
            gridroute::test::LoadEditorDrawing(d, diagram);
        const std::vector<gridroute::BlockId> blocks = diagram.Blocks();
        diagram.Update();
        gridroute::test::DrawingRandom random(seed);
        for (int drag = 0; drag < 4; ++drag) {
            const std::size_t block =
                static_cast<std::size_t>(random.Between(0, static_cast<int>(d.blocks.size()) - 1));
            for (int move = 0; move < 8; ++move) {
                Rect& r = d.blocks[block];
                const int step = random.Between(1, 5) * (random.Between(0, 1) == 0 ? -1 : 1);
                if (random.Between(0, 1) == 0) {
                    r.x = std::max(1, std::min(d.width - r.width - 1, r.x + step));
                } else {
                    r.y = std::max(1, std::min(d.height - r.height - 1, r.y + step));
                }
                ASSERT_EQ(diagram.MoveBlock(blocks[block], r.x, r.y), gridroute::Status::Ok);
                diagram.Update();
                ++moves;
                ASSERT_EQ(DifferenceFromFresh(diagram, streams, d), "")
                    << "seed " << seed << " block " << block << " move " << moves;
            }
        }
    }
    RecordProperty("moves", moves);
}

}  // namespace
