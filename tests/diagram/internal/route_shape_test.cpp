// The length and the bends of a route, as a stream's result gives them.
#include <gtest/gtest.h>

#include <vector>

#include "diagram/route_shape.h"

namespace gridroute {
namespace {

using Points = std::vector<Point>;

struct PolylineCase {
    Points points;
    long long length;
    int bends;
};

TEST(RouteShape, PolylineLengthAndBends) {
    const PolylineCase cases[] = {
        {{}, 0, 0},
        {{{5, 5}}, 0, 0},
        {{{0, 0}, {10, 0}, {30, 0}}, 30, 0},
        {{{0, 0}, {10, 0}, {10, 0}, {10, 5}}, 15, 1},
        {{{0, 0}, {0, 10}, {20, 10}, {20, 0}, {-5, 0}}, 65, 3},
        {{{0, 0}, {10, 0}, {4, 0}}, 16, 1},
    };
    for (const PolylineCase& c : cases) {
        EXPECT_EQ(PolylineLength(c.points), c.length);
        EXPECT_EQ(PolylineBends(c.points), c.bends);
    }
}

}  // namespace
}  // namespace gridroute
