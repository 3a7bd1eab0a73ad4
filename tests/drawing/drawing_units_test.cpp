// Drawings in units of their own ("scale"): read onto cells, routed there,
// and written back in units with every end at its port or exactly at its
// point; a drawing and the same drawing doubled with "scale": "auto" come
// out alike.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "testing/editor_drawing.h"

namespace gridroute::drawing {
namespace {

// Uses EXPECT because the ASSERT macros return without a value and so work only in void functions.
// After a failed read the test goes on with whatever the drawing holds.
Drawing Parse(const std::string& text) {
    Drawing drawing;
    std::string error;
    EXPECT_TRUE(ParseDrawing(text, drawing, error)) << error;
    return drawing;
}

// Goes through the written JSON text and back, so the tests compare the numbers a user of the file
// would see.
nlohmann::json Routes(const Drawing& drawing) {
    return nlohmann::json::parse(RoutesJson(drawing, RouteDrawing(drawing)));
}

TEST(DrawingUnits, DecimalsAreReadOntoCellsAndPointEndsWrittenExactly) {
    const Drawing drawing = Parse(R"({
        "scale": 10,
        "grid": {"width": 4000.5, "height": 2000},
        "blocks": [{"id": "A", "x": 403.7, "y": 1000, "width": 600, "height": 400.2}],
        "streams": [{"id": "S", "from": {"x": 123.4, "y": 555.5}, "to": {"block": "A"}},
                    {"id": "F", "from": {"block": "A", "side": "right"}, "to": {"x": 3950.25, "y": "free"}}]})");
    ASSERT_TRUE(drawing.units);
    EXPECT_EQ(drawing.units->scale, 10);
    EXPECT_EQ(drawing.width, 401);  // 4000.5 units take 401 cells
    EXPECT_EQ(drawing.height, 200);
    const Block& a = drawing.blocks[0];
    EXPECT_EQ(a.x, 40);      // 403.7 lies in cell 40
    EXPECT_EQ(a.width, 61);  // 403.7 ... 1003.7 touches cells 40 ... 100
    EXPECT_EQ(a.height, 41);
    EXPECT_EQ(drawing.streams[0].from.x, 12);
    EXPECT_EQ(drawing.streams[0].from.y, 55);

    const nlohmann::json routes = Routes(drawing);
    const nlohmann::json& s = routes["streams"][0];
    ASSERT_TRUE(s["routed"].get<bool>());
    EXPECT_EQ(s["points"][0], nlohmann::json::parse("[123.4, 555.5]"));
    // Every segment stays horizontal or vertical, the moved corner included.
    for (std::size_t k = 1; k < s["points"].size(); ++k) {
        const nlohmann::json& p = s["points"][k - 1];
        const nlohmann::json& q = s["points"][k];
        EXPECT_TRUE(p[0] == q[0] || p[1] == q[1]) << p << " " << q;
    }
    // The end on the block lies exactly on the block's edge as given, in the
    // middle of its port's cell along the side.
    const nlohmann::json& last = s["points"][s["points"].size() - 1];
    ASSERT_EQ(s["to_port"]["side"], "left");
    EXPECT_EQ(last[0].get<double>(), 403.7);
    EXPECT_EQ(last[1].get<double>(), s["to_port"]["y"].get<double>() + 5);
    const nlohmann::json& first = routes["streams"][1]["points"][0];
    EXPECT_EQ(first[0].get<double>(), 1003.7);
    // A free end keeps its x exactly.
    const nlohmann::json& f = routes["streams"][1];
    ASSERT_TRUE(f["routed"].get<bool>());
    EXPECT_EQ(f["points"][f["points"].size() - 1][0].get<double>(), 3950.25);
    EXPECT_EQ(routes["summary"]["scale"], 10);
}

TEST(DrawingUnits, AStreamNotRoutedIsWrittenWithNoPoints) {
    // The second end is a corner cell, which the search cannot reach.
    for (const char* scale : {"1", "3", "\"auto\""}) {
        const nlohmann::json routes = Routes(Parse(std::string(R"({"scale": )") + scale + R"(,
            "grid": {"width": 400, "height": 300},
            "streams": [{"id": "S1", "from": {"x": 399, "y": 5}, "to": {"x": 0, "y": 299}}]})"));
        const nlohmann::json& s = routes["streams"][0];
        EXPECT_FALSE(s["routed"].get<bool>()) << scale;
        EXPECT_EQ(s["points"], nlohmann::json::array()) << scale;
        EXPECT_EQ(routes["summary"]["total_length"], 0) << scale;
    }
}

TEST(DrawingUnits, ADrawingDoubledWithAutoScaleComesOutDoubled) {
    test::EditorRecipe recipe;
    recipe.rows = 3;
    recipe.columns = 4;
    recipe.connections = 18;
    const test::EditorDrawing d = test::MakeEditorDrawing(recipe);
    const nlohmann::json original = Routes(Parse(test::EditorDrawingJson(d, false)));
    const Drawing doubled = Parse(test::EditorDrawingJson(test::ScaledEditorDrawing(d, 2), true));
    ASSERT_TRUE(doubled.units && doubled.units->chosen);
    EXPECT_EQ(doubled.units->scale, 2);
    const nlohmann::json routes = Routes(doubled);
    ASSERT_EQ(routes["streams"].size(), original["streams"].size());
    // The same cells: the corners doubled; the ends, on the blocks, in the
    // middle of their cells along the side and on the edge after a right or
    // bottom cell.
    for (std::size_t i = 0; i < routes["streams"].size(); ++i) {
        const nlohmann::json& got = routes["streams"][i]["points"];
        const nlohmann::json& was = original["streams"][i]["points"];
        ASSERT_EQ(got.size(), was.size()) << i;
        for (std::size_t k = 0; k < got.size(); ++k) {
            double x = 2 * was[k][0].get<double>();
            double y = 2 * was[k][1].get<double>();
            const bool end = k == 0 || k + 1 == got.size();
            const bool fromEnd = k == 0;
            if (end) {
                const std::string side =
                    routes["streams"][i][fromEnd ? "from_port" : "to_port"]["side"];
                const bool upright = side == "left" || side == "right";
                const double edge = side == "right" || side == "bottom" ? 2 : 0;
                x += upright ? edge : 1;
                y += upright ? 1 : edge;
            } else {
                // A corner next to an end keeps the segment to it straight.
                for (const std::size_t e : {std::size_t{0}, got.size() - 1}) {
                    if (k != e + 1 && k + 1 != e) continue;
                    if (was[k][0] == was[e][0]) x = got[e][0].get<double>();
                    if (was[k][1] == was[e][1]) y = got[e][1].get<double>();
                }
            }
            EXPECT_EQ(got[k][0].get<double>(), x) << i << " " << k;
            EXPECT_EQ(got[k][1].get<double>(), y) << i << " " << k;
        }
    }
}

// The reader gives "auto" the blocks' sides, the gaps between them and the
// fixed ports' pitch as the file states them.
TEST(DrawingUnits, AutoWeighsTheGapsAndThePortsTheFileGives) {
    // Blocks 240 units on their smaller side allow 8; the gap of 50 units
    // between A and B allows 8 (6.25 cells).
    const std::string blocks = R"("grid": {"width": 3000, "height": 2000},
        "blocks": [{"id": "A", "x": 100, "y": 100, "width": 240, "height": 300},
                   {"id": "B", "x": 390, "y": 200, "width": 240, "height": 300},
                   {"id": "C", "x": 1500, "y": 1500, "width": 300, "height": 240}])";
    const struct {
        const char* name;
        std::string streams;
        int scale;
    } cases[] = {
        {"blocks_and_gap", "", 8},
        {"ports_twenty_apart",
         R"({"id": "S1", "from": {"block": "A", "side": "right", "offset": 100}, "to": {"block": "C"}},
            {"id": "S2", "from": {"block": "A", "side": "right", "offset": 120}, "to": {"block": "C"}})",
         2},
        {"a_port_in_the_middle_counts",
         R"({"id": "S1", "from": {"block": "B", "side": "top", "offset": 100}, "to": {"block": "C"}},
            {"id": "S2", "from": {"block": "B", "side": "top"}, "to": {"block": "C"}})",
         2},
        {"ports_on_other_sides_or_chosen_do_not",
         R"({"id": "S1", "from": {"block": "A", "side": "right", "offset": 100}, "to": {"block": "C", "side": "left", "offset": 110}},
            {"id": "S2", "from": {"block": "A", "side": "right", "offset": "auto"}, "to": {"block": "C"}})",
         8},
    };
    for (const auto& c : cases) {
        const Drawing drawing =
            Parse(R"({"scale": "auto", )" + blocks + R"(, "streams": [)" + c.streams + "]}");
        ASSERT_TRUE(drawing.units) << c.name;
        EXPECT_EQ(drawing.units->scale, c.scale) << c.name;
    }
}

// The warnings give positions as the routes file does: a port at its cell's
// first unit, an end at a point exactly where the file put it.
TEST(DrawingUnits, WarningsGivePositionsInUnits) {
    const Drawing drawing = Parse(R"({
        "scale": 10,
        "grid": {"width": 3000, "height": 2000},
        "blocks": [{"id": "T", "x": 100, "y": 100, "width": 600, "height": 400},
                   {"id": "Q", "x": 650, "y": 450, "width": 200, "height": 200},
                   {"id": "P", "x": 2000, "y": 1000, "width": 500, "height": 500}],
        "streams": [{"id": "S1", "from": {"block": "T", "side": "right"}, "to": {"x": 2900, "y": 100}},
                    {"id": "S2", "from": {"block": "T", "side": "right"},
                     "to": {"x": 2100.5, "y": 1234.25}}]})");
    const nlohmann::json warnings = Routes(drawing)["warnings"];
    ASSERT_EQ(warnings.size(), 3u) << warnings;
    EXPECT_EQ(warnings[0]["message"], R"(blocks "T" and "Q" overlap)");
    EXPECT_EQ(warnings[1]["message"], R"(streams "S1" and "S2" share the port at (690, 300))");
    EXPECT_EQ(warnings[2]["message"],
              R"(stream "S2": its second end (2100.5, 1234.25) lies inside block "P")");
}

TEST(DrawingUnits, EditLinesAreInUnitsToo) {
    const Drawing drawing = Parse(R"({
        "scale": 4,
        "grid": {"width": 800, "height": 400},
        "blocks": [{"id": "A", "x": 40, "y": 40, "width": 120, "height": 80}]})");
    DrawingEdit edit;
    std::string error;
    ASSERT_TRUE(
        ParseEdit(R"({"op": "move_block", "id": "A", "x": 402.5, "y": 101})", drawing, edit, error))
        << error;
    EXPECT_EQ(edit.block.x, 100);  // 402.5 / 4 lies in cell 100
    // 101 / 4 = 25.25 lies in cell 25.
    EXPECT_EQ(edit.block.y, 25);
    EXPECT_EQ(edit.block.width, 30);  // its cells kept
    // The drawing is const and the move above was only parsed, so this resize starts from the
    // block's place at 40, not from 402.5.
    ASSERT_TRUE(ParseEdit(R"({"op": "resize_block", "id": "A", "width": 61, "height": 8})", drawing,
                          edit, error))
        << error;
    EXPECT_EQ(edit.block.width, 16);  // 40 ... 101 touches cells 10 ... 25
    // 40 ... 48 covers cells 10 and 11.
    EXPECT_EQ(edit.block.height, 2);
    // Cell 700 / 4 = 175 plus the block's 30 cells is 205, beyond the 200 cells of the grid.
    EXPECT_FALSE(
        ParseEdit(R"({"op": "move_block", "id": "A", "x": 700, "y": 0})", drawing, edit, error));
}

TEST(DrawingUnits, BadScalesAndDecimalsWithoutAScaleAreRefused) {
    // Each message is the start of the expected error. In the last case 95.5 ... 105.5 touches
    // cells 9 and 10, but the grid has only cells 0 to 9, so the width is refused.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"scale": 0, "grid": {"width": 10, "height": 10}})", "scale: must be from 1 to"},
        {R"({"scale": "big", "grid": {"width": 10, "height": 10}})",
         "scale: expected a whole number or \"auto\", got \"big\""},
        {R"({"scale": 2.5, "grid": {"width": 10, "height": 10}})", "scale: expected an integer"},
        {R"({"grid": {"width": 10.5, "height": 10}})", "grid.width: expected an integer"},
        {R"({"scale": 10, "grid": {"width": 100, "height": 100},
             "blocks": [{"id": "A", "x": 95.5, "y": 0, "width": 10, "height": 10}]})",
         "blocks[0].width: must be from"},
    };
    for (const auto& c : cases) {
        // A new drawing and error for each case, so that no message can carry over from the case
        // before.
        Drawing drawing;
        std::string error;
        EXPECT_FALSE(ParseDrawing(c.text, drawing, error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace gridroute::drawing
