// Routing whole drawings: the corner points come back as the router gives
// them for the same end points (routes worked out by hand from the router's
// rules), each routed stream is an obstacle to the next, and a stream
// without a route is reported while the others are still routed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {
namespace {

using Points = std::vector<Point>;

Drawing Parse(const std::string& text) {
    Drawing drawing;
    std::string error;
    EXPECT_TRUE(ParseDrawing(text, drawing, error)) << error;
    return drawing;
}

// One block over columns 40 ... 80 and rows 50 ... 100; ports in the middle
// of its sides and free ends on either side.
constexpr const char* kFreeEnds = R"({
    "grid": {"width": 200, "height": 150},
    "blocks": [{"id": "B", "x": 40, "y": 50, "width": 41, "height": 51}],
    "streams": [
        {"id": "down", "from": {"block": "B", "side": "bottom"}, "to": {"x": 150, "y": "free"}},
        {"id": "up", "from": {"block": "B", "side": "top"}, "to": {"x": 10, "y": "free"}},
        {"id": "in", "from": {"x": 170, "y": "free"}, "to": {"block": "B", "side": "right"}},
        {"id": "low", "from": {"block": "B", "side": "right", "offset": 35},
         "to": {"x": 150, "y": "free"}},
        {"id": "left", "from": {"x": 10, "y": "free"}, "to": {"block": "B", "side": "left"}}
    ]})";

TEST(RouteDrawing, RoutesPortsAndFreeEndsInOrder) {
    const RoutingResult result = RouteDrawing(Parse(kFreeEnds));
    const std::vector<Points> expected = {
        {{60, 100}, {60, 110}, {150, 110}},
        {{60, 50}, {60, 40}, {10, 40}},
        {{170, 75}, {80, 75}},
        {{80, 85}, {150, 85}},
        {{10, 75}, {40, 75}},
    };
    ASSERT_EQ(result.streams.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(result.streams[i].routed) << i;
        EXPECT_EQ(result.streams[i].points, expected[i]) << i;
        EXPECT_FALSE(result.streams[i].tagAnchor) << i;
    }
    EXPECT_EQ(result.summary.routed, 5);
    EXPECT_EQ(result.summary.failed, 0);
    EXPECT_EQ(result.summary.totalLength, 100 + 60 + 90 + 70 + 30);
    EXPECT_EQ(result.summary.totalBends, 2);
}

TEST(RouteDrawing, AStreamWithoutARouteIsReportedAndTheNextStillRoutes) {
    // The goal lies deep inside a large block: every search pass finds
    // cheaper places outside it, and the search gives up.
    const Drawing drawing = Parse(R"({
        "grid": {"width": 2000, "height": 2000},
        "blocks": [{"id": "Big", "x": 500, "y": 500, "width": 1000, "height": 1000}],
        "streams": [
            {"id": "into", "from": {"x": 20, "y": 20}, "to": {"x": 1000, "y": 1000}, "tag": "T"},
            {"id": "along", "from": {"x": 20, "y": 1980}, "to": {"x": 1980, "y": 1980}}
        ]})");
    int reported = 0;
    const RoutingResult result = RouteDrawing(drawing, [&](int done, int total) {
        EXPECT_EQ(done, ++reported);
        EXPECT_EQ(total, 2);
    });
    EXPECT_EQ(reported, 2);
    ASSERT_EQ(result.streams.size(), 2u);
    EXPECT_FALSE(result.streams[0].routed);
    EXPECT_TRUE(result.streams[0].points.empty());
    EXPECT_FALSE(result.streams[0].tagAnchor);
    EXPECT_EQ(result.streams[1].points, (Points{{20, 1980}, {1980, 1980}}));
    EXPECT_EQ(result.summary.routed, 1);
    EXPECT_EQ(result.summary.failed, 1);
    EXPECT_EQ(result.summary.totalLength, 1960);
}

TEST(RouteDrawing, ExistingStreamsAreObstacles) {
    // A stream already drawn straight between the two ports makes the
    // straight route costlier than one that steps off its row.
    const std::string blocks = R"(
        "grid": {"width": 300, "height": 200},
        "blocks": [{"id": "A", "x": 20, "y": 60, "width": 41, "height": 41},
                   {"id": "B", "x": 200, "y": 60, "width": 41, "height": 41}],
        "streams": [{"id": "S", "from": {"block": "A", "side": "right"},
                     "to": {"block": "B", "side": "left"}}])";
    const RoutingResult free = RouteDrawing(Parse("{" + blocks + "}"));
    const RoutingResult crowded = RouteDrawing(Parse(
        "{" + blocks + R"(, "existing_streams": [{"id": "E", "points": [[60, 80], [200, 80]]}]})"));
    ASSERT_TRUE(free.streams.at(0).routed);
    ASSERT_TRUE(crowded.streams.at(0).routed);
    EXPECT_EQ(free.streams[0].points, (Points{{60, 80}, {200, 80}}));
    const Points& route = crowded.streams[0].points;
    EXPECT_TRUE(std::any_of(route.begin(), route.end(), [](const Point& p) { return p.y != 80; }));
}

}  // namespace
}  // namespace gridroute::drawing
