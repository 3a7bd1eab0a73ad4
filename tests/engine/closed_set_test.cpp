// The engine's closed set against a plain set of cells: seeded from a list,
// growing from its first slots, on grids whose cell numbers need 32 or 64 bits.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "engine/closed_set.h"
#include "gridroute/gridroute.h"
#include "testing/random_drawing.h"

namespace {

struct GridCase {
    const char* name;
    int width, height;
};

// GoogleTest would otherwise print the case's bytes, padding included.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class ClosedSetGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(ClosedSetGrid, ClosesEachCellOnce) {
    const GridCase& g = GetParam();
    gridroute::test::DrawingRandom pick(g.width ^ g.height);
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        PointerList seeds;
        std::set<std::pair<int, int>> closed;
        const int seedCount = pick.Between(0, 6);
        for (int i = 0; i < seedCount; ++i) {
            // Seeds outside the grid are not kept: the search never asks for them.
            const int x = pick.Between(-2, 12);
            const int y = pick.Between(-2, 12);
            seeds.AddHead(new PositionLink(x, y));
            if (x >= 0 && x < g.width && y >= 0 && y < g.height) closed.insert({x, y});
        }
        gridroute::ClosedSet set(g.width, g.height, seeds);
        // Enough cells to grow the table several times, with repeats.
        const int asks = pick.Between(1, 200);
        for (int i = 0; i < asks; ++i) {
            const int x = pick.Percent(50) ? pick.Between(0, 11) : pick.Between(0, g.width - 1);
            const int y = pick.Percent(50) ? pick.Between(0, 11) : pick.Between(0, g.height - 1);
            const bool fresh = closed.insert({x, y}).second;
            ASSERT_EQ(set.Close(x, y), fresh) << "cell " << x << ", " << y << ", ask " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, ClosedSetGrid,
                         ::testing::Values(GridCase{"Small", 12, 12}, GridCase{"Wide", 5000, 40},
                                           GridCase{"BeyondThirtyTwoBitCellNumbers", 70000, 70000}),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
