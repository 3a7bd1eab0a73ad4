// What the options' searches read of the blocks step by step, against plain
// versions cell by cell: on drawings of touching and overlapping blocks,
// whether a straight step passes through a block off the seams (its first
// cell and the route's end cells left out), and how many of its cells lie
// near a block, away from the route's ends.
#include "diagram/options/drawing_blocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "testing/cluster_diagram.h"
#include "testing/plain_seams.h"
#include "testing/random_drawing.h"

namespace {

using gridroute::Point;
using gridroute::Rect;

bool InBlockOffSeams(const std::vector<Rect>& blocks, Point c) {
    for (const Rect& r : blocks) {
        if (gridroute::test::RectHoldsCell(r, c.x, c.y))
            return !gridroute::test::IsSeamCell(blocks, c.x, c.y);
    }
    return false;
}

bool NearBlock(const std::vector<Rect>& blocks, Point c) {
    const int reach = gridroute::kNearBlockReach;
    for (const Rect& r : blocks) {
        if (c.x >= r.x - reach && c.x < r.x + r.width + reach && c.y >= r.y - reach &&
            c.y < r.y + r.height + reach) {
            return true;
        }
    }
    return false;
}

long long Distance(Point a, Point b) {
    return std::llabs(static_cast<long long>(a.x) - b.x) +
           std::llabs(static_cast<long long>(a.y) - b.y);
}

TEST(DrawingBlocks, StepsReadAsTheirCellsOneByOne) {
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        gridroute::test::ClusterRecipe recipe;
        recipe.seed = seed;
        const gridroute::test::ClusterDiagram d = gridroute::test::MakeClusterDiagram(recipe);
        const gridroute::DrawingBlocks blocks(d.blocks, true);
        gridroute::test::DrawingRandom random(seed);
        for (int k = 0; k < 400; ++k) {
            // A step starting near a block, and ends on it, near it or far.
            const Rect& near = d.blocks[static_cast<std::size_t>(
                random.Between(0, static_cast<int>(d.blocks.size()) - 1))];
            const Point a{near.x + random.Between(-15, near.width + 15),
                          near.y + random.Between(-15, near.height + 15)};
            const int length = random.Between(0, 80) * (random.Percent(50) ? 1 : -1);
            const Point b =
                random.Percent(50) ? Point{a.x + length, a.y} : Point{a.x, a.y + length};
            const auto endNear = [&]() {
                if (random.Percent(30)) return b;
                return Point{a.x + random.Between(-20, 20), a.y + random.Between(-20, 20)};
            };
            const Point end1 = endNear();
            const Point end2 = random.Percent(20) ? end1 : endNear();
            bool crossed = false;
            long long nearCells = 0;
            const int dx = (b.x > a.x) - (b.x < a.x);
            const int dy = (b.y > a.y) - (b.y < a.y);
            for (Point c = a; c != b;) {
                c = {c.x + dx, c.y + dy};
                crossed = crossed || (c != end1 && c != end2 && InBlockOffSeams(d.blocks, c));
                nearCells += NearBlock(d.blocks, c) &&
                             Distance(c, end1) > gridroute::kNearBlockEndCells &&
                             Distance(c, end2) > gridroute::kNearBlockEndCells;
            }
            const std::string where = "seed " + std::to_string(seed) + " step (" +
                                      std::to_string(a.x) + "," + std::to_string(a.y) + ") (" +
                                      std::to_string(b.x) + "," + std::to_string(b.y) + ")";
            EXPECT_EQ(blocks.StepCrossed(a, b, end1, end2), crossed) << where;
            EXPECT_EQ(blocks.StepCellsNear(a, b, end1, end2), nearCells) << where;
        }
    }
}

}  // namespace
