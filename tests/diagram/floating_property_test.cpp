// Floating ends on random editor-like drawings: every route of a floating
// end begins or ends on its own block's outermost cells, off the corners, and
// never runs through its own block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/editor_drawing.h"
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

}  // namespace
