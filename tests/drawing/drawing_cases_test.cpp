// Small drawings where a person sees at once what the routes should be
// (tests/drawing/data, one file a case): each comes out as a person draws it,
// read from its file and written in the file's units.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {
namespace {

using json = nlohmann::json;

struct Routed {
    Drawing drawing;
    json routes;
};

Routed RouteCase(const std::string& name, const gridroute::RoutingOptions& options = {}) {
    std::ifstream in(std::string(GRIDROUTE_DRAWING_CASES_DIR) + "/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    Routed r;
    std::string error;
    EXPECT_TRUE(ParseDrawing(text.str(), r.drawing, error)) << name << ": " << error;
    r.routes = json::parse(RoutesJson(r.drawing, RouteDrawing(r.drawing, {}, options)));
    return r;
}

double X(const json& point) {
    return point[0].get<double>();
}
double Y(const json& point) {
    return point[1].get<double>();
}

// Four streams between two blocks side by side: four straight lines, evenly
// spaced, centred on the facing sides, in the order of the streams.
TEST(DrawingCases, FacingBundleIsFourStraightParallelLines) {
    for (const bool improve : {false, true}) {
        const Routed r = RouteCase("facing_bundle", improve ? gridroute::RoutingOptions::All()
                                                            : gridroute::RoutingOptions{});
        const json& streams = r.routes["streams"];
        ASSERT_EQ(streams.size(), 4u);
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const json& points = streams[k]["points"];
            ASSERT_EQ(points.size(), 2u) << k;
            EXPECT_EQ(X(points[0]), 159) << k;  // A's right column
            EXPECT_EQ(X(points[1]), 300) << k;  // B's left column
            EXPECT_EQ(Y(points[0]), Y(points[1])) << k;
            sum += Y(points[0]);
            if (k >= 1) {
                EXPECT_EQ(Y(points[0]) - Y(streams[k - 1]["points"][0]),
                          Y(streams[1]["points"][0]) - Y(streams[0]["points"][0]))
                    << k;
                EXPECT_GT(Y(points[0]), Y(streams[k - 1]["points"][0])) << k;
            }
        }
        // Rows 100 ... 127: the lines' middle within a cell of the sides' middle.
        EXPECT_NEAR(sum / 4, 113.5, 1.0);
        EXPECT_EQ(r.routes["summary"]["crossings"], 0);
    }
}

// A round event just left of a task, and that task left of another: straight
// lines from the circle's right point to the middle of the task's left side,
// and from middle to middle.
TEST(DrawingCases, CloseNeighboursMeetStraightOnTheCircle) {
    const Routed r = RouteCase("close_neighbours");
    ASSERT_EQ(r.drawing.blocks[0].shape, Shape::Ellipse);
    const json& streams = r.routes["streams"];
    EXPECT_EQ(streams[0]["points"], json::parse("[[86, 205], [115, 205]]"));
    EXPECT_EQ(streams[1]["points"], json::parse("[[215, 205], [260, 205]]"));
}

// A gateway splitting up and down to two tasks: each line leaves a vertex
// of the diamond and enters the middle of a side of its task, with one bend.
TEST(DrawingCases, GatewaySplitLeavesTheDiamondsVertices) {
    const Routed r = RouteCase("gateway_split");
    ASSERT_EQ(r.drawing.blocks[0].shape, Shape::Diamond);
    // G: 100 ... 150 by 175 ... 225 units; its vertices (125, 175), (150, 200),
    // (125, 225); the tasks 250 ... 350 by 60 ... 140 and 260 ... 340.
    const double scale = r.routes["summary"]["scale"].get<double>();
    for (const json& stream : r.routes["streams"]) {
        const json& points = stream["points"];
        ASSERT_GE(points.size(), 2u);
        const json& first = points[0];
        const bool top = X(first) == 125 && Y(first) == 175;
        const bool right = X(first) == 150 && Y(first) == 200;
        const bool bottom = X(first) == 125 && Y(first) == 225;
        EXPECT_TRUE(top || right || bottom) << first;
        const json& last = points[points.size() - 1];
        const bool upper = Y(last) < 200;
        const double middleY = upper ? 100 : 300;
        const bool left = X(last) == 250 && std::abs(Y(last) - middleY) <= scale;
        const bool flat = std::abs(X(last) - 300) <= scale && Y(last) == (upper ? 140 : 260);
        EXPECT_TRUE(left || flat) << last;
        EXPECT_LE(points.size(), 3u) << stream["id"];
    }
}

// True when a segment of the route (in cells) passes a cell of the block.
bool Crosses(const json& points, const Block& block) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        const double x0 = std::min(X(points[k - 1]), X(points[k]));
        const double x1 = std::max(X(points[k - 1]), X(points[k]));
        const double y0 = std::min(Y(points[k - 1]), Y(points[k]));
        const double y1 = std::max(Y(points[k - 1]), Y(points[k]));
        if (x1 >= block.x && x0 < block.x + block.width && y1 >= block.y &&
            y0 < block.y + block.height) {
            return true;
        }
    }
    return false;
}

// A wall with a gap at each end: with the drawing options every stream goes
// round it, on a grid of 1200 cells and on one of 2200, where the way round
// lies beyond the route search's pass bound.
TEST(DrawingCases, TheDrawingOptionsGoRoundAWall) {
    gridroute::RoutingOptions everyStream;
    everyStream.routeEveryStream = true;
    for (const char* name : {"wall", "long_wall"}) {
        for (const gridroute::RoutingOptions& options :
             {everyStream, gridroute::RoutingOptions::All()}) {
            const Routed r = RouteCase(name, options);
            for (const json& stream : r.routes["streams"]) {
                ASSERT_TRUE(stream["routed"].get<bool>()) << name << " " << stream["id"];
                EXPECT_FALSE(Crosses(stream["points"], r.drawing.blocks[0]))
                    << name << " " << stream["id"];
            }
        }
    }
    // The plain rule gives up on the long wall, as its pass bound says.
    EXPECT_FALSE(RouteCase("long_wall").routes["streams"][0]["routed"].get<bool>());
}

}  // namespace
}  // namespace gridroute::drawing
