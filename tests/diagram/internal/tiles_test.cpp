// Footprints kept as runs of tiles against the plain set of tiles they were
// made of, on random tile lists (single tiles, runs across the words of a
// tile set, runs that end a word) and random changed sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "diagram/tiles.h"
#include "testing/random_drawing.h"

namespace gridroute {
namespace {

constexpr int kGridCells = 40 * kTileSide;  // 40 x 40 tiles, 25 words of a tile set

std::vector<std::uint32_t> RandomTiles(test::DrawingRandom& rng, int tiles) {
    std::vector<std::uint32_t> list;
    for (int runs = rng.Between(0, 12); runs > 0; --runs) {
        const int first = rng.Between(0, tiles - 1);
        const int last = std::min(tiles - 1, first + rng.Between(0, rng.Percent(30) ? 140 : 3));
        for (int t = first; t <= last; ++t)
            list.push_back(static_cast<std::uint32_t>(t));
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

TEST(Footprint, MeetsAndAddsExactlyTheTilesItWasMadeOf) {
    const TileGrid grid(kGridCells, kGridCells);
    test::DrawingRandom rng(5);
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::uint32_t> tiles = RandomTiles(rng, grid.Count());
        const Footprint footprint = Footprint::Of(tiles);

        TileSet added(grid);
        EXPECT_FALSE(footprint.AddTo(added));
        EXPECT_EQ(added.Sorted(), tiles);

        for (int q = 0; q < 10; ++q) {
            TileSet changed(grid);
            for (const std::uint32_t t : RandomTiles(rng, grid.Count()))
                changed.Add(static_cast<int>(t));
            const bool want = std::any_of(tiles.begin(), tiles.end(), [&](std::uint32_t t) {
                return changed.Contains(static_cast<int>(t));
            });
            EXPECT_EQ(footprint.Meets(changed), want) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace gridroute
