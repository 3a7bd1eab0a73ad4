// Patches of tiles against the cells themselves, on random boxes over grids
// whose sides are not whole tiles: a box's patches are exactly those holding
// one of its cells in the grid, and a set meets a patch list exactly when
// they share a cell's patch. The cells of one box outside another are
// covered once by the boxes ForEachBoxOutside gives.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/tiles.h"
#include "testing/random_drawing.h"

namespace gridroute {
namespace {

constexpr int kWidth = 101;
constexpr int kHeight = 70;

// The (tile, patch bit) of every in-grid cell of the box, cell by cell.
std::set<std::pair<std::uint32_t, int>> PlainPatches(const CellBox& box) {
    const int columns = (kWidth + kTileSide - 1) / kTileSide;
    std::set<std::pair<std::uint32_t, int>> patches;
    for (long long y = std::max<long long>(box.yMin, 0);
         y <= std::min<long long>(box.yMax, kHeight - 1); ++y) {
        for (long long x = std::max<long long>(box.xMin, 0);
             x <= std::min<long long>(box.xMax, kWidth - 1); ++x) {
            const auto tile = static_cast<std::uint32_t>((y / kTileSide) * columns + x / kTileSide);
            const int bit = static_cast<int>(((y % kTileSide) / kPatchSide) * kPatchesAlong +
                                             (x % kTileSide) / kPatchSide);
            patches.insert({tile, bit});
        }
    }
    return patches;
}

std::set<std::pair<std::uint32_t, int>> Bits(const std::vector<TilePatches>& tiles) {
    std::set<std::pair<std::uint32_t, int>> bits;
    for (const TilePatches& t : tiles) {
        for (int bit = 0; bit < 64; ++bit) {
            if ((t.patches >> bit) & 1u) bits.insert({t.tile, bit});
        }
    }
    return bits;
}

CellBox RandomBox(test::DrawingRandom& rng) {
    const long long x = rng.Between(-40, kWidth + 10);
    const long long y = rng.Between(-40, kHeight + 10);
    if (rng.Between(0, 9) == 0) return Box(x, y, x - 1, y);  // empty
    return Box(x, y, x + rng.Between(0, 60), y + rng.Between(0, 45));
}

TEST(TileSet, HoldsThePatchesOfTheCellsOfItsBoxesAndMeetsWhatSharesOne) {
    const TileGrid grid(kWidth, kHeight);
    TileSet set(grid);
    TileSet other(grid);
    test::DrawingRandom rng(23);
    for (int round = 0; round < 300; ++round) {
        set.Clear();
        other.Clear();
        std::set<std::pair<std::uint32_t, int>> want;
        for (int k = rng.Between(0, 4); k > 0; --k) {
            const CellBox box = RandomBox(rng);
            set.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
            const auto cells = PlainPatches(box);
            want.insert(cells.begin(), cells.end());
        }
        const std::vector<TilePatches> sorted = set.Sorted();
        ASSERT_EQ(Bits(sorted), want);
        ASSERT_EQ(set.Empty(), want.empty());
        for (std::size_t k = 1; k < sorted.size(); ++k)
            ASSERT_LT(sorted[k - 1].tile, sorted[k].tile);
        // A footprint of one box meets the set when a patch is shared.
        const CellBox box = RandomBox(rng);
        other.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
        const Footprint footprint = Footprint::Of(other);
        bool shared = false;
        for (const auto& patch : PlainPatches(box))
            shared = shared || want.count(patch) > 0;
        ASSERT_EQ(footprint.Meets(set), shared);
        ASSERT_EQ(Footprint::Everything().Meets(set), !want.empty());
        ASSERT_FALSE(Footprint::Nothing().Meets(set));
    }
}

// Footprints of boxes that cover rows of whole tiles, kept as runs: they
// give back exactly the patches they were made of, and meet a set exactly
// when a patch is shared.
TEST(Footprint, KeepsRunsOfWholeTilesAsThePatchesTheyWereMadeOf) {
    const TileGrid grid(13 * kTileSide, 10 * kTileSide);
    TileSet read(grid);
    TileSet changed(grid);
    TileSet added(grid);
    test::DrawingRandom rng(29);
    const auto box = [&rng](TileSet& set) {
        const long long x = rng.Between(-20, 13 * kTileSide);
        const long long y = rng.Between(-20, 10 * kTileSide);
        set.AddBox(x, y, x + rng.Between(0, 300), y + rng.Between(0, 200), 0);
    };
    for (int round = 0; round < 300; ++round) {
        read.Clear();
        changed.Clear();
        added.Clear();
        for (int k = rng.Between(0, 3); k > 0; --k)
            box(read);
        for (int k = rng.Between(0, 2); k > 0; --k)
            box(changed);
        const Footprint footprint = Footprint::Of(read);
        ASSERT_FALSE(footprint.AddTo(added));
        ASSERT_EQ(added.Sorted(), read.Sorted());
        std::set<std::pair<std::uint32_t, int>> shared;
        const auto changedBits = Bits(changed.Sorted());
        for (const auto& bit : Bits(read.Sorted())) {
            if (changedBits.count(bit) > 0) shared.insert(bit);
        }
        ASSERT_EQ(footprint.Meets(changed), !shared.empty()) << "round " << round;
    }
}

// A footprint of a row of cells across `tiles` tiles against a change in
// another row of one of those tiles: exact up to kMostPatchedTiles tiles,
// beyond it every tile whole, so that it meets the change.
TEST(Footprint, OfManyTilesKeepsThemWhole) {
    for (const int tiles : {kMostPatchedTiles, kMostPatchedTiles + 1}) {
        const TileGrid grid(tiles * kTileSide, kTileSide);
        TileSet read(grid);
        read.AddBox(0, 5, tiles * kTileSide - 1, 5, 0);
        TileSet changed(grid);
        changed.AddBox(7 * kTileSide, 20, 7 * kTileSide, 20, 0);
        const Footprint footprint = Footprint::Of(read);
        const bool whole = tiles > kMostPatchedTiles;
        EXPECT_EQ(footprint.Meets(changed), whole) << tiles << " tiles";
        TileSet added(grid);
        ASSERT_FALSE(footprint.AddTo(added));
        const std::vector<TilePatches> sorted = added.Sorted();
        ASSERT_EQ(sorted.size(), static_cast<std::size_t>(tiles));
        EXPECT_EQ(sorted.back().patches == ~std::uint64_t{0}, whole) << tiles << " tiles";
    }
}

TEST(CellGeometry, BoxesOutsideCoverTheCellsOfOneBoxOutsideTheOtherOnce) {
    test::DrawingRandom rng(5);
    for (int round = 0; round < 500; ++round) {
        const CellBox a = RandomBox(rng);
        const CellBox b = RandomBox(rng);
        std::vector<CellBox> parts;
        ForEachBoxOutside(a, b, [&parts](const CellBox& box) { parts.push_back(box); });
        ASSERT_LE(parts.size(), 4u);
        for (long long y = -45; y <= kHeight + 60; ++y) {
            for (long long x = -45; x <= kWidth + 75; ++x) {
                const CellBox cell = Box(x, y, x, y);
                int covered = 0;
                for (const CellBox& part : parts)
                    covered += Overlap(part, cell) ? 1 : 0;
                ASSERT_EQ(covered, Overlap(a, cell) && !Overlap(b, cell) ? 1 : 0)
                    << "round " << round << " cell " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace gridroute
