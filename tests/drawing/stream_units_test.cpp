// A stream's result in the drawing's units, one stream at a time, is what
// the routes file writes for it: the points, the tag anchor and the ports,
// with and without a scale.
#include "gridroute/drawing/stream_units.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/routed_drawing.h"

namespace gridroute::drawing {
namespace {

// Routes small drawings and checks that a stream's result converted to the drawing's units agrees
// with the routes file. The first test writes the file with RoutesJson, parses it back and goes
// through its streams, comparing each with two conversions: StreamUnits on the whole drawing and
// ResultInUnits on the stream alone. UnitsJson and PortJson turn the converted values into the
// file's JSON shapes so they can be compared directly. Update has to run before results are asked
// for. The second test checks the length by hand-worked numbers.
nlohmann::json UnitsJson(UnitPoint at) {
    return nlohmann::json::array({at.x, at.y});
}

// An absent port becomes JSON null. The side's enum value is the index into the names, so their
// order must follow the enum's.
nlohmann::json PortJson(const std::optional<PortInUnits>& port) {
    if (!port) return nullptr;
    const char* sides[] = {"left", "right", "top", "bottom"};
    // nlohmann reads a list of pairs that each start with a string as an object. The keys must
    // match the file's, since whole objects are compared.
    return {{"side", sides[static_cast<int>(port->side)]},
            {"offset", port->offset},
            {"x", port->at.x},
            {"y", port->at.y}};
}

TEST(StreamUnits, EachStreamAsTheRoutesFileWritesIt) {
    const char* drawings[] = {
        // Pixels, the scale chosen: floating ends, a free end off the cells' corners, a tag.
        R"({"scale": "auto", "grid": {"width": 2400, "height": 1200},
            "blocks": [{"id": "A", "x": 120.5, "y": 200, "width": 160, "height": 96},
                       {"id": "B", "x": 880, "y": 260, "width": 160, "height": 96},
                       {"id": "C", "x": 880, "y": 700, "width": 160, "height": 96}],
            "streams": [{"id": "S1", "from": {"block": "A"}, "to": {"block": "B"}, "tag": "feed"},
                        {"id": "S2", "from": {"block": "A"}, "to": {"block": "C", "side": "top", "offset": "auto"}},
                        {"id": "S3", "from": {"block": "B"}, "to": {"x": 2300.25, "y": 310}},
                        {"id": "S4", "from": {"x": 10.5, "y": "free"}, "to": {"block": "C", "side": "left"}}]})",
        // Cells: a named port, a point end, and a stream walled in.
        R"({"grid": {"width": 200, "height": 100},
            "blocks": [{"id": "A", "x": 20, "y": 20, "width": 30, "height": 20},
                       {"id": "Box", "x": 100, "y": 10, "width": 60, "height": 60}],
            "streams": [{"id": "S1", "from": {"block": "A", "side": "right"}, "to": {"x": 190, "y": 90}, "tag": "t"},
                        {"id": "In", "from": {"x": 5, "y": 5}, "to": {"x": 130, "y": 40}}]})",
    };
    for (const char* text : drawings) {
        Drawing drawing;
        std::string error;
        ASSERT_TRUE(ParseDrawing(text, drawing, error)) << error;
        RoutedDrawing routed(drawing);
        (void)routed.Update();
        // A copy taken after Update, used both to write the file and to look up requests. The
        // request reference below points into it, so it must outlive the loop.
        const Drawing edited = routed.drawing();
        const nlohmann::json file = nlohmann::json::parse(RoutesJson(edited, routed.Routes()));
        for (const nlohmann::json& expected : file["streams"]) {
            const std::string id = expected["id"];
            SCOPED_TRACE(id);
            // The result of the search is dereferenced directly: the file was written from this
            // same drawing, so its ids are found here.
            const StreamRequest& request =
                *std::find_if(edited.streams.begin(), edited.streams.end(),
                              [&id](const StreamRequest& s) { return s.id == id; });
            // The stream composed alone is the drawing's.
            const std::optional<StreamRequest> alone = routed.Stream(id);
            // ASSERT rather than EXPECT, because the next lines dereference the optional.
            ASSERT_TRUE(alone);
            // The extra parentheses keep the macro from splitting its arguments at the comma
            // inside the braces.
            EXPECT_EQ((Point{alone->from.x, alone->from.y}),
                      (Point{request.from.x, request.from.y}));
            EXPECT_EQ((Point{alone->to.x, alone->to.y}), (Point{request.to.x, request.to.y}));
            // In the units of the whole drawing, and of the stream composed alone.
            for (const StreamInUnits& units :
                 {StreamUnits(edited, request, *routed.Result(id)), *routed.ResultInUnits(id)}) {
                nlohmann::json points = nlohmann::json::array();
                for (const UnitPoint& p : units.points)
                    points.push_back(UnitsJson(p));
                // For a stream without a route both sides are empty arrays.
                EXPECT_EQ(points, expected["points"]);
                if (expected["tag"].is_null()) {
                    EXPECT_FALSE(units.tag);
                } else {
                    ASSERT_TRUE(units.tag);
                    // Only the position is compared; the tag's text in the file is not part of the
                    // converted result checked here.
                    EXPECT_EQ(UnitsJson(*units.tag),
                              nlohmann::json::array({expected["tag"]["x"], expected["tag"]["y"]}));
                }
                // The routes file names only the ports the router chose.
                if (expected.contains("from_port")) {
                    // When the file leaves the port out, whatever the conversion holds for it goes
                    // unchecked.
                    EXPECT_EQ(PortJson(units.fromPort), expected["from_port"]);
                }
                if (expected.contains("to_port")) {
                    EXPECT_EQ(PortJson(units.toPort), expected["to_port"]);
                }
                // Points are present exactly when the file says the stream was routed.
                EXPECT_EQ(units.points.empty(), !expected["routed"].get<bool>());
            }
        }
    }
}

TEST(StreamUnits, LengthIsMeasuredAlongThePointsInUnits) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"scale": 4, "grid": {"width": 400, "height": 200},
        "streams": [{"id": "S", "from": {"x": 10.5, "y": 20}, "to": {"x": 300, "y": 150.25}}]})",
                             drawing, error))
        << error;
    RoutedDrawing routed(drawing);
    (void)routed.Update();
    const Drawing edited = routed.drawing();
    const StreamInUnits units = StreamUnits(edited, edited.streams[0], *routed.Result("S"));
    // Stops the test before front() and back(), which are undefined on an empty vector.
    ASSERT_FALSE(units.points.empty());
    // The ends are not multiples of the scale 4, yet must come back as typed. Both values are
    // exact in binary, so plain equality works.
    EXPECT_EQ(units.points.front().x, 10.5);
    EXPECT_EQ(units.points.back().y, 150.25);
    // 289.5 across plus 130.25 down gives 419.75. Any right-angled route that never doubles back
    // has this length, wherever it bends.
    EXPECT_DOUBLE_EQ(units.length, (300 - 10.5) + (150.25 - 20));
    // The stream starts at a point, not at a block, so it has no port there.
    EXPECT_FALSE(units.fromPort);
}

}  // namespace
}  // namespace gridroute::drawing
