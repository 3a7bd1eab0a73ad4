// Ends that a drawing file attaches to a block ({"block": ID}) or to a side
// of it ("offset": "auto"): the layer's choice of port reaches the routes
// file and the drawing's ends, and a named port keeps its meaning.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/routed_drawing.h"

namespace gridroute::drawing {
namespace {

Drawing Parse(const std::string& text) {
    Drawing drawing;
    std::string error;
    EXPECT_TRUE(ParseDrawing(text, drawing, error)) << error;
    return drawing;
}

// Two blocks in a row and a third below the first.
constexpr const char* kBlocks = R"(
    "grid": {"width": 400, "height": 300},
    "blocks": [{"id": "A", "x": 40, "y": 100, "width": 60, "height": 40},
               {"id": "B", "x": 240, "y": 90, "width": 60, "height": 60},
               {"id": "C", "x": 40, "y": 220, "width": 60, "height": 40}],)";

TEST(FloatingDrawing, TheChosenPortsReachTheRoutesAndTheDrawing) {
    RoutedDrawing routed(Parse(std::string("{") + kBlocks + R"(
        "streams": [{"id": "S1", "from": {"block": "A"}, "to": {"block": "B"}},
                    {"id": "S2", "from": {"block": "A", "side": "bottom", "offset": "auto"},
                     "to": {"block": "C", "side": "top"}}]})"));
    routed.Update();
    const RoutingResult result = routed.Routes();
    ASSERT_TRUE(result.streams[0].routed);
    ASSERT_TRUE(result.streams[0].fromPort && result.streams[0].toPort);
    EXPECT_EQ(result.streams[0].fromPort->side, Side::Right);
    EXPECT_EQ(result.streams[0].toPort->side, Side::Left);
    EXPECT_EQ(result.streams[0].points.size(), 2u);  // straight across
    // The named port of S2 is not reported as chosen; its other end is, on
    // the side given.
    ASSERT_TRUE(result.streams[1].fromPort);
    EXPECT_EQ(result.streams[1].fromPort->side, Side::Bottom);
    EXPECT_FALSE(result.streams[1].toPort);

    const StreamEnd end = routed.drawing().streams[0].from;
    EXPECT_EQ((Point{end.x, end.y}), result.streams[0].fromPort->cell);
    const nlohmann::json routes = nlohmann::json::parse(RoutesJson(routed.drawing(), result));
    const nlohmann::json& first = routes["streams"][0];
    EXPECT_EQ(first["from_port"]["side"], "right");
    EXPECT_EQ(first["from_port"]["x"], first["points"][0][0]);
    EXPECT_EQ(first["to_port"]["side"], "left");
    EXPECT_FALSE(routes["streams"][1].contains("to_port"));
}

// The cell of the first end of the drawing's first stream.
Point FirstEnd(const RoutedDrawing& routed) {
    const StreamEnd end = routed.drawing().streams[0].from;
    return {end.x, end.y};
}

void Make(RoutedDrawing& routed, const std::string& line) {
    DrawingEdit edit;
    std::string error;
    ASSERT_TRUE(ParseEdit(line, routed.drawing(), edit, error)) << error;
    ASSERT_EQ(routed.Apply(edit).status, gridroute::Status::Ok);
}

TEST(FloatingDrawing, AnEndsCellIsThePortTheLastUpdateChoseForTheseEnds) {
    RoutedDrawing routed(Parse(std::string("{") + kBlocks + R"(
        "streams": [{"id": "S", "from": {"block": "A"}, "to": {"block": "B"}}]})"));
    EXPECT_EQ(FirstEnd(routed), (Point{69, 119}));  // not routed yet: A's centre
    routed.Update();
    const Point chosen = routed.Result("S")->fromPort->cell;
    EXPECT_EQ(chosen, (Point{99, 119}));
    EXPECT_EQ(FirstEnd(routed), chosen);
    // A moved block's floating end waits for the update to choose again.
    Make(routed, R"({"op": "move_block", "id": "A", "x": 40, "y": 110})");
    EXPECT_EQ(FirstEnd(routed), chosen);
    routed.Update();
    EXPECT_EQ(FirstEnd(routed), routed.Result("S")->fromPort->cell);
    EXPECT_NE(FirstEnd(routed), chosen);
    // New ends: until an update routes them, the reader's cell, not the port
    // the result still holds for the old ones.
    Make(routed, R"({"op": "set_ends", "id": "S", "from": {"block": "C"}, "to": {"block": "B"}})");
    EXPECT_EQ(FirstEnd(routed), (Point{69, 239}));
    routed.Update();
    EXPECT_EQ(FirstEnd(routed), routed.Result("S")->fromPort->cell);
    EXPECT_EQ(routed.Result("S")->fromPort->side, Side::Right);
}

TEST(FloatingDrawing, AMovedBlockChoosesAgain) {
    RoutedDrawing routed(Parse(std::string("{") + kBlocks + R"(
        "streams": [{"id": "S", "from": {"block": "A"}, "to": {"block": "B"}}]})"));
    routed.Update();
    DrawingEdit edit;
    edit.op = EditOp::MoveBlock;
    edit.id = "B";
    edit.block = routed.drawing().blocks[1];
    edit.block.x = 40;
    edit.block.y = 10;  // now above A
    ASSERT_EQ(routed.Apply(edit).status, gridroute::Status::Ok);
    const UpdateSummary update = routed.Update();
    EXPECT_EQ(update.changed, std::vector<std::string>{"S"});
    const RoutingResult result = routed.Routes();
    EXPECT_EQ(result.streams[0].fromPort->side, Side::Top);
    EXPECT_EQ(result.streams[0].toPort->side, Side::Bottom);
}

}  // namespace
}  // namespace gridroute::drawing
