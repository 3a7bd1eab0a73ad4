/*
 * Routes streams through whole drawings and compares the corner points that come back with fixed
 * lists. Each drawing is one test parameter and gets an area of its own, with blocks and host
 * streams entered before the first request. For each request the end points are installed and then
 * the route is read out, in that order. The area is kept between the requests of a drawing, so
 * changing their order can change the routes to expect.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/position_lists.h"
#include "testing/shapes.h"

namespace {

// The drawings reach x 190 and y 130, so a new one must stay below these limits or raise them.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
// Room to spare: the longest route expected below has six points.
constexpr int kCapacity = 32;

using gridroute::test::Rect;
using gridroute::test::Segment;

// A coordinate may be FREE_COORD, and the route then holds the value chosen for it: from (170,
// FREE_COORD) to (80, 75) the expected start is (170, 75).
struct Request {
    int x1, y1, x2, y2;
    Cells route;  // the corner points expected back, first end point first
};

struct Drawing {
    const char* name;
    std::vector<Rect> blocks;
    std::vector<Segment> streams;   // existing streams the host marks itself
    std::vector<Request> requests;  // routed one after another in one area
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Drawing
// for failures to show the name.
void PrintTo(const Drawing& d, std::ostream* os) {
    *os << d.name;
}

class EndToEnd : public ::testing::TestWithParam<Drawing> {};

TEST_P(EndToEnd, RoutesEachStreamInTurn) {
    const Drawing& d = GetParam();
    RoutingArea area(kWidth, kHeight);
    for (const Rect& b : d.blocks)
        area.AddSolidRect(b.xMin, b.xMax, b.yMax, b.yMin);
    for (const Segment& s : d.streams)
        area.AddOrthoLine(s.x1, s.y1, s.x2, s.y2);
    for (size_t i = 0; i < d.requests.size(); ++i) {
        const Request& r = d.requests[i];
        area.InstallEndPoints(r.x1, r.y1, r.x2, r.y2);
        // If the call left the count untouched, the route would stay empty and match no expected
        // one.
        int numPoints = -1;
        int xs[kCapacity];
        int ys[kCapacity];
        int aux[kCapacity];
        area.GetSolutionPath(kCapacity, numPoints, xs, ys, aux);
        Cells route;
        for (int k = 0; k < numPoints; ++k)
            route.emplace_back(xs[k], ys[k]);
        EXPECT_EQ(route, r.route) << "stream " << i;
    }
}

// In CrossingAHostStream the host's line lies on row 80, and both routes have to cross it: the
// first on column 135 between rows 70 and 100, the second on column 90 between rows 35 and 115.
INSTANTIATE_TEST_SUITE_P(
    Drawings, EndToEnd,
    ::testing::Values(
        Drawing{"Pipeline",
                {{20, 50, 90, 60}, {90, 120, 90, 60}, {150, 180, 90, 60}},
                {},
                {{50, 75, 90, 75, {{50, 75}, {90, 75}}},
                 {120, 75, 150, 75, {{120, 75}, {150, 75}}},
                 {165, 60, 35, 60, {{165, 60}, {165, 50}, {35, 50}, {35, 60}}}}},
        Drawing{"Staggered",
                {{20, 50, 60, 30}, {80, 110, 120, 90}, {140, 170, 70, 40}},
                {},
                {{50, 45, 80, 105, {{50, 45}, {60, 45}, {60, 105}, {80, 105}}},
                 {110, 105, 155, 70, {{110, 105}, {155, 105}, {155, 70}}},
                 {140, 50, 35, 30, {{140, 50}, {70, 50}, {70, 20}, {35, 20}, {35, 30}}}}},
        Drawing{"CrossingAHostStream",
                {{30, 70, 50, 20}, {110, 160, 130, 100}},
                {{10, 80, 190, 80}},
                {{50, 50, 135, 100, {{50, 50}, {50, 70}, {135, 70}, {135, 100}}},
                 {70, 35, 110, 115, {{70, 35}, {90, 35}, {90, 115}, {110, 115}}}}},
        Drawing{
            "AroundHostStreams",
            {{30, 60, 110, 80}, {130, 170, 70, 40}},
            {{100, 20, 100, 130}, {10, 95, 190, 95}},
            {{60, 95, 130, 55, {{60, 95}, {70, 95}, {70, 55}, {130, 55}}},
             {45, 80, 150, 70, {{45, 80}, {45, 70}, {120, 70}, {120, 80}, {150, 80}, {150, 70}}}}},
        Drawing{"FourBlocks",
                {{20, 50, 50, 20}, {20, 50, 130, 100}, {140, 170, 50, 20}, {140, 170, 130, 100}},
                {},
                {{50, 35, 140, 35, {{50, 35}, {140, 35}}},
                 {35, 100, 35, 50, {{35, 100}, {35, 50}}},
                 {155, 50, 155, 100, {{155, 50}, {155, 100}}},
                 {50, 115, 140, 115, {{50, 115}, {140, 115}}},
                 {50,
                  40,
                  140,
                  110,
                  {{50, 40}, {60, 40}, {60, 100}, {130, 100}, {130, 110}, {140, 110}}}}},
        Drawing{"FreeEnds",
                {{40, 80, 100, 50}},
                {},
                {{60, 100, 150, FREE_COORD, {{60, 100}, {60, 110}, {150, 110}}},
                 {60, 50, 10, FREE_COORD, {{60, 50}, {60, 40}, {10, 40}}},
                 {170, FREE_COORD, 80, 75, {{170, 75}, {80, 75}}},
                 {80, 85, 150, FREE_COORD, {{80, 85}, {150, 85}}},
                 {10, FREE_COORD, 40, 75, {{10, 75}, {40, 75}}}}}));

}  // namespace
