// A stream's search with a cost bound, against the same search without one
// on random drawings: a bound above the route's cost changes nothing, and a
// search that stops at a bound proves that the route costs at least that
// much, as RouteCost measures it; a search that does not stop finds the route
// the unbounded one finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram/options/route_cost.h"
#include "diagram/stream_search.h"
#include "grid/goal.h"
#include "testing/random_drawing.h"

namespace {

using gridroute::RouteStatus;
using gridroute::SearchEnds;
using gridroute::SearchOutcome;

// The outcome of a search between the ends on the drawing, alone.
SearchOutcome SearchAlone(const gridroute::test::Drawing& drawing, const SearchEnds& ends,
                          std::int64_t bound) {
    RoutingArea area(drawing.width, drawing.height);
    gridroute::test::MarkDrawing(area, drawing);
    gridroute::TileGrid tiles(drawing.width, drawing.height);
    gridroute::StreamSearch search(tiles);
    return search.Run(area, ends, bound);
}

// The route's cost on the drawing, in the direction its search ran.
long long CostOf(const gridroute::test::Drawing& drawing, const SearchEnds& ends,
                 std::vector<gridroute::Point> points) {
    RoutingArea area(drawing.width, drawing.height);
    gridroute::test::MarkDrawing(area, drawing);
    if (gridroute::SearchesBackward(gridroute::GoalOfEnds(ends.x1, ends.y1, ends.x2, ends.y2)))
        std::reverse(points.begin(), points.end());
    return gridroute::RouteCost(area, ends).Of(points);
}

TEST(StreamSearchBound, StopsOnlyWhereNoRouteIsCheaperThanTheBound) {
    gridroute::test::DrawingRandom pick(0xb0d7);
    int stopped = 0;
    int found = 0;
    for (int d = 0; d < 150 && !HasFailure(); ++d) {
        gridroute::test::DrawingRecipe recipe;
        recipe.seed = pick.Next();
        recipe.width = pick.Between(8, 90);
        recipe.height = pick.Between(8, 90);
        recipe.blocks = pick.Between(0, 8);
        recipe.existingStreams = pick.Between(0, 6);
        recipe.streams = pick.Between(1, 4);
        recipe.minBlockSide = 2;
        recipe.maxBlockSide = 24;
        recipe.blockGap = pick.Between(0, 3);
        const gridroute::test::Drawing drawing = gridroute::test::MakeRandomDrawing(recipe);
        for (std::size_t s = 0; s < drawing.streams.size(); ++s) {
            const auto& e = drawing.streams[s];
            const SearchEnds ends{e.x1, e.y1, e.x2, e.y2};
            const std::string where = "drawing " + std::to_string(d) + ", stream " +
                                      std::to_string(s) + ", seed " + std::to_string(recipe.seed);
            const SearchOutcome plain = SearchAlone(drawing, ends, gridroute::kNoCostBound);
            const bool routed = plain.status == RouteStatus::Routed;
            const long long cost = routed ? CostOf(drawing, ends, plain.points) : 0;
            // Bounds around the route's cost, and below it down to nothing.
            std::vector<std::int64_t> bounds = {cost + 1, cost, cost / 2, 0};
            if (!routed) bounds = {pick.Between(0, 4000), 0};
            for (const std::int64_t bound : bounds) {
                const SearchOutcome got = SearchAlone(drawing, ends, bound);
                if (got.status == RouteStatus::Pending) {
                    ++stopped;
                    EXPECT_EQ(got.stoppedAt, bound) << where;
                    EXPECT_TRUE(got.points.empty()) << where;
                    if (routed) {
                        EXPECT_GE(cost, bound) << where << ", bound " << bound;
                    }
                } else {
                    ++found;
                    EXPECT_EQ(got.status, plain.status) << where << ", bound " << bound;
                    EXPECT_EQ(got.points, plain.points) << where << ", bound " << bound;
                    EXPECT_EQ(got.stoppedAt, gridroute::kNoCostBound) << where;
                }
            }
        }
    }
    // Both ends of a bounded search are seen.
    EXPECT_GT(stopped, 100);
    EXPECT_GT(found, 100);
}

}  // namespace
