// Where a route's end meets the shape drawn in its block's box: the box's
// edge, the inscribed ellipse, or the diamond through the sides' middles,
// on each side, at the middle and beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawing/block_outline.h"
#include "drawing/svg_text.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"

namespace gridroute::drawing {
namespace {

struct OutlineCase {
    const char* name;
    Shape shape;
    Side side;
    double along;
    double across;
};

TEST(BlockOutline, MeetsTheDrawnShape) {
    // A box of 100 x 60 units at (10, 20): its middle lines x = 60, y = 50.
    const UnitRect box{10, 20, 100, 60};
    const OutlineCase cases[] = {
        {"rectangle left", Shape::Rectangle, Side::Left, 25, 10},
        {"rectangle right", Shape::Rectangle, Side::Right, 75, 110},
        {"rectangle bottom", Shape::Rectangle, Side::Bottom, 15, 80},
        {"ellipse at its extreme point", Shape::Ellipse, Side::Right, 50, 110},
        {"ellipse beside it", Shape::Ellipse, Side::Left, 50 + 15, 60 - 50 * std::sqrt(0.75)},
        {"ellipse top beside it", Shape::Ellipse, Side::Top, 60 - 25, 50 - 30 * std::sqrt(0.75)},
        {"diamond at its vertex", Shape::Diamond, Side::Top, 60, 20},
        {"diamond beside it", Shape::Diamond, Side::Right, 50 - 15, 110 - 25},
        {"diamond bottom beside it", Shape::Diamond, Side::Bottom, 60 + 25, 80 - 15},
        {"beyond the outline: its middle line", Shape::Diamond, Side::Left, 90, 60},
    };
    for (const OutlineCase& c : cases)
        EXPECT_NEAR(OutlineAcross(box, c.shape, c.side, c.along), c.across, 1e-9) << c.name;
}

// The picture carries a line's end on to the ellipse it leaves; an end on a
// rectangle stays at its cell's centre.
TEST(BlockOutline, ThePictureDrawsTheLineToTheOutline) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 200, "height": 100}, "blocks": [
        {"id": "E", "x": 20, "y": 20, "width": 30, "height": 30, "shape": "ellipse"},
        {"id": "T", "x": 120, "y": 10, "width": 40, "height": 30}],
        "streams": [{"id": "S", "from": {"block": "E", "side": "right", "offset": 5},
                     "to": {"block": "T", "side": "left", "offset": 15}}]})",
                             drawing, error))
        << error;
    const RoutingResult result = RouteDrawing(drawing);
    ASSERT_TRUE(result.streams[0].routed);
    const std::string svg = RoutesSvg(drawing, result);
    // The port cell (49, 25), its centre row 25.5: 9.5 units above the
    // circle's middle line (row 35), so the line meets it 15 x sqrt(1 - (9.5
    // / 15)^2) right of its centre column (35).
    const double x = 35 + 15 * std::sqrt(1 - (9.5 / 15) * (9.5 / 15));
    const std::string start = "<polyline points=\"" + Number(x) + ",25.5 ";
    EXPECT_NE(svg.find(start), std::string::npos) << start;
    EXPECT_NE(svg.find(" 120.5,25.5\" marker-end="), std::string::npos);
}

}  // namespace
}  // namespace gridroute::drawing
