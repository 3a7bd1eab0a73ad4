// How a search ended, as the engine tells it, against the plain reference
// search on the same drawing: found, no step out of the start, the open list
// run empty, or the passes run out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fast_search.h"
#include "gridroute/gridroute.h"
#include "search/route_search.h"
#include "testing/random_drawing.h"
#include "testing/reference_search.h"

namespace {

using gridroute::SearchEnd;
using gridroute::test::ReferenceEnd;
using gridroute::test::StreamEnds;

SearchEnd Expected(ReferenceEnd end) {
    switch (end) {
        case ReferenceEnd::Found:
            return SearchEnd::Found;
        case ReferenceEnd::NoChild:
            return SearchEnd::NoSuccessor;
        case ReferenceEnd::ListEmpty:
            return SearchEnd::Exhausted;
        case ReferenceEnd::OutOfPasses:
            break;
    }
    return SearchEnd::PassLimit;
}

// Routes the stream on both areas (which stay alike, each marking its route),
// compares how the two searches ended and returns the engine's end.
SearchEnd RouteAndCompare(RoutingArea& library, RoutingArea& reference, const StreamEnds& e,
                          const std::string& where) {
    std::vector<int> xs(kMaxRoutePoints), ys(kMaxRoutePoints), aux(kMaxRoutePoints);
    int numPoints = 0;
    library.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
    const SearchEnd got = gridroute::SolveRoute(library, kMaxRoutePoints, numPoints, xs.data(),
                                                ys.data(), aux.data(), nullptr);
    EXPECT_EQ(got == SearchEnd::Found, numPoints > 0) << where;
    int referencePoints = 0;
    ReferenceEnd ended = ReferenceEnd::Found;
    reference.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
    gridroute::test::ReferenceSolutionPath(reference, kMaxRoutePoints, referencePoints, xs.data(),
                                           ys.data(), aux.data(), &ended);
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(Expected(ended))) << where;
    return got;
}

// Small, crowded grids, where many searches find no way.
TEST(SearchEnd, AsThePlainSearchOnRandomDrawings) {
    gridroute::test::DrawingRandom pick(0x5e4d);
    std::vector<int> seen(4);  // searches by how they ended
    for (int d = 0; d < 300 && !HasFailure(); ++d) {
        gridroute::test::DrawingRecipe recipe;
        recipe.seed = pick.Next();
        recipe.width = pick.Between(1, 60);
        recipe.height = pick.Between(1, 60);
        recipe.blocks = pick.Between(0, 6);
        recipe.existingStreams = pick.Between(0, 4);
        recipe.streams = pick.Between(1, 6);
        recipe.minBlockSide = 2;
        recipe.maxBlockSide = 20;
        recipe.blockGap = pick.Between(0, 3);
        const gridroute::test::Drawing drawing = gridroute::test::MakeRandomDrawing(recipe);
        RoutingArea library(drawing.width, drawing.height);
        RoutingArea reference(drawing.width, drawing.height);
        gridroute::test::MarkDrawing(library, drawing);
        gridroute::test::MarkDrawing(reference, drawing);
        for (std::size_t s = 0; s < drawing.streams.size(); ++s) {
            const SearchEnd end =
                RouteAndCompare(library, reference, drawing.streams[s],
                                "drawing " + std::to_string(d) + ", seed " +
                                    std::to_string(recipe.seed) + ", stream " + std::to_string(s));
            ++seen[static_cast<std::size_t>(end)];
        }
    }
    // The drawings are crowded enough that searches end each way but the last.
    EXPECT_GT(seen[static_cast<std::size_t>(SearchEnd::Found)], 0);
    EXPECT_GT(seen[static_cast<std::size_t>(SearchEnd::NoSuccessor)], 0);
    EXPECT_GT(seen[static_cast<std::size_t>(SearchEnd::Exhausted)], 0);
}

// The ends that the random drawings rarely reach: a start walled in, a goal
// behind a wall, a goal deep inside a block.
TEST(SearchEnd, EachWayASearchEnds) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<int> block;  // xMin, xMax, yMax, yMin; empty: none
        StreamEnds ends;
        SearchEnd end;
    };
    const Case cases[] = {
        {"found", 200, 100, {}, {10, 10, 150, 80}, SearchEnd::Found},
        {"start on the goal", 200, 100, {}, {10, 10, 10, 10}, SearchEnd::Found},
        {"no step out of a narrow grid", 2, 30, {}, {0, 0, 1, 29}, SearchEnd::NoSuccessor},
        {"a wall across the grid", 8, 48, {2, 5, 47, 0}, {2, 24, 1, 4}, SearchEnd::Exhausted},
        {"a goal inside a block",
         2400,
         1600,
         {1000, 1400, 1000, 600},
         {60, 80, 1200, 800},
         SearchEnd::PassLimit},
    };
    for (const Case& c : cases) {
        RoutingArea library(c.width, c.height);
        RoutingArea reference(c.width, c.height);
        for (RoutingArea* area : {&library, &reference}) {
            if (!c.block.empty())
                area->AddSolidRect(c.block[0], c.block[1], c.block[2], c.block[3]);
        }
        EXPECT_EQ(static_cast<int>(RouteAndCompare(library, reference, c.ends, c.name)),
                  static_cast<int>(c.end))
            << c.name;
    }
}

}  // namespace
