// Jog removal on small drawings: a straighter route is taken only over the
// cells the original crossed, never through a block, never nearer to one
// in cost, and the area is left as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "diagram/options/straighten.h"
#include "gridroute/gridroute.h"

namespace {

using gridroute::Point;
using Line = std::vector<Point>;

// The area's size, which Cells also scans; every block and line in the cases must fit inside it.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 150;

// The fields stand in the order AddSolidRect takes them, with yMax before yMin: {1, 10, 60, 40}
// covers x from 1 to 10 and y from 40 to 60.
struct Block {
    int xMin, xMax, yMax, yMin;
};

struct Case {
    const char* name;
    std::vector<Block> blocks;
    std::vector<Line> lines;  // streams already marked
    Line route;
    bool secondFree;  // the route's last point is a free end, met on its column
    Line expected;
};

// Found by gtest through argument-dependent lookup, so a failing case prints its name rather than
// its raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A snapshot of every cell's value, row by row, so two of them compare equal only if no cell
// changed.
std::vector<unsigned char> Cells(RoutingArea& area) {
    std::vector<unsigned char> cells;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x)
            cells.push_back(static_cast<unsigned char>(area.OccupiedSpace(x, y)));
    }
    return cells;
}

// AddPath wants the coordinates in two separate arrays, so the points are split.
void Mark(RoutingArea& area, const Line& line) {
    std::vector<int> xs, ys;
    for (const Point& p : line) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    area.AddPath(static_cast<int>(xs.size()), xs.data(), ys.data());
}

class Straighten : public ::testing::TestWithParam<Case> {};

TEST_P(Straighten, TakesTheStraighterRouteOnlyOverTheOriginalsObstacles) {
    const Case& c = GetParam();
    RoutingArea area(WIDTH, HEIGHT);
    for (const Block& b : c.blocks)
        area.AddSolidRect(b.xMin, b.xMax, b.yMax, b.yMin);
    for (const Line& line : c.lines)
        Mark(area, line);
    // Taken after the blocks and streams are marked. The route itself is never marked, so it
    // cannot stand in its own way.
    const std::vector<unsigned char> before = Cells(area);
    const Point first = c.route.front();
    const Point last = c.route.back();
    // The ends come from the route itself; with a free end only the column is fixed, and
    // FREE_COORD takes the place of y.
    const gridroute::SearchEnds ends{first.x, first.y, last.x, c.secondFree ? FREE_COORD : last.y};
    EXPECT_EQ(gridroute::StraightenRoute(area, ends, c.route), c.expected);
    EXPECT_EQ(Cells(area), before);
    // Starts at -1 so that the 0 expected below can only have come from GetSolutionPath.
    int numPoints = -1;
    int xs[4], ys[4], aux[4];
    area.GetSolutionPath(4, numPoints, xs, ys, aux);
    EXPECT_EQ(numPoints, 0) << "the area is left idle";
}

// The ports the route runs between: the right side of a block on the left,
// the left side of one on the right. A route leaves and enters them level,
// since a step along a block's side passes through its cells.
const Block LEFT{1, 10, 60, 40};
const Block RIGHT{120, 140, 60, 40};
// Climbs from y = 50 to 60 between x = 40 and 80, so it misses whatever crosses y = 50 there.
const Line HOOKED{{10, 50}, {40, 50}, {40, 60}, {80, 60}, {80, 50}, {120, 50}};
const Line STRAIGHT{{10, 50}, {120, 50}};

// The stream at x = 60 ends at y = 55: HOOKED passes above it at y = 60, while the third route
// already crosses it at (60, 50). The long block reaches y = 48, two cells from the straight run.
// In the case of the stream's end, turning at x = 80 would put the corner on (80, 50), where a
// stream starts, and turning at x = 60 would cross the other stream at (70, 70), which the route
// never met.
INSTANTIATE_TEST_SUITE_P(
    Routes, Straighten,
    ::testing::Values(
        Case{"a hook on open ground becomes a straight run",
             {LEFT, RIGHT},
             {},
             HOOKED,
             false,
             STRAIGHT},
        Case{"a hook stays when the straight run would cross a stream the route did not",
             {LEFT, RIGHT},
             {Line{{60, 40}, {60, 55}}},
             HOOKED,
             false,
             HOOKED},
        Case{"a stream the route crossed where the straight run does may be crossed",
             {LEFT, RIGHT},
             {Line{{60, 40}, {60, 55}}},
             {{10, 50}, {70, 50}, {70, 60}, {90, 60}, {90, 50}, {120, 50}},
             false,
             STRAIGHT},
        Case{"a hook stays when the straight run would pass through a block",
             {LEFT, RIGHT, Block{55, 65, 52, 45}},
             {},
             HOOKED,
             false,
             HOOKED},
        Case{"a hook stays when the straight run would hug a block for its whole length",
             {LEFT, RIGHT, Block{20, 110, 48, 30}},
             {},
             HOOKED,
             false,
             HOOKED},
        Case{"a loop between ports 10 apart becomes one step",
             {Block{5, 20, 60, 40}, Block{100, 120, 70, 50}},
             {},
             {{20, 50}, {60, 50}, {60, 30}, {80, 30}, {80, 60}, {100, 60}},
             false,
             Line{{20, 50}, {60, 50}, {60, 60}, {100, 60}}},
        Case{"a double step turns at one of the route's own columns",
             {LEFT},
             {Line{{30, 10}, {30, 140}}, Line{{70, 10}, {70, 140}}},
             {{10, 50}, {50, 50}, {50, 60}, {60, 60}, {60, 70}, {90, 70}},
             false,
             Line{{10, 50}, {50, 50}, {50, 70}, {90, 70}}},
        Case{"a jog stays when the straighter route would turn on a stream's end it crossed",
             {LEFT, Block{120, 140, 80, 60}},
             {Line{{80, 50}, {95, 50}}, Line{{70, 65}, {70, 140}}},
             {{10, 50}, {60, 50}, {60, 40}, {80, 40}, {80, 70}, {120, 70}},
             false,
             Line{{10, 50}, {60, 50}, {60, 40}, {80, 40}, {80, 70}, {120, 70}}},
        Case{"a route to a free end keeps its end on the column",
             {LEFT},
             {},
             {{10, 50}, {40, 50}, {40, 60}, {80, 60}, {80, 50}, {150, 50}},
             true,
             Line{{10, 50}, {150, 50}}},
        Case{"a route without a jog is given back as it is",
             {LEFT},
             {},
             {{10, 50}, {60, 50}, {60, 90}},
             false,
             Line{{10, 50}, {60, 50}, {60, 90}}}));

}  // namespace
