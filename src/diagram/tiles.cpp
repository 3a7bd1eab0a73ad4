#include "diagram/tiles.h"

#include <algorithm>

#include "numeric/bit_ops.h"

namespace gridroute {

namespace {

int TilesAlong(int cells) {
    return cells <= 0 ? 0 : ((cells - 1) >> kTileShift) + 1;
}

}  // namespace

TileGrid::TileGrid(int width, int height)
    : width(width), height(height), columns(TilesAlong(width)), rows(TilesAlong(height)) {}

TileSet::TileSet(const TileGrid& grid)
    : grid(grid),
      held(static_cast<std::size_t>(grid.Count())),
      tiles((static_cast<std::size_t>(grid.Count()) + 63) / 64) {}

void TileSet::Fill(std::uint32_t tile) {
    std::uint64_t& word = tiles[tile >> 6];
    if (word == 0) filled.push_back(tile >> 6);
    word |= std::uint64_t{1} << (tile & 63);
}

void TileSet::Clear() {
    for (const std::uint32_t word : filled) {
        for (std::uint64_t bits = tiles[word]; bits != 0; bits &= bits - 1)
            held[word * 64 + static_cast<std::uint32_t>(CountTrailingZeros(bits))] = 0;
        tiles[word] = 0;
    }
    filled.clear();
}

std::vector<TilePatches> TileSet::Sorted() const {
    std::vector<std::uint32_t> order(filled);
    std::sort(order.begin(), order.end());
    std::vector<TilePatches> patches;
    for (const std::uint32_t word : order) {
        for (std::uint64_t bits = tiles[word]; bits != 0; bits &= bits - 1) {
            const std::uint32_t tile =
                word * 64 + static_cast<std::uint32_t>(CountTrailingZeros(bits));
            patches.push_back({tile, held[tile]});
        }
    }
    return patches;
}

Footprint Footprint::Everything() {
    Footprint footprint;
    footprint.everything = true;
    return footprint;
}

Footprint Footprint::Nothing() {
    return Footprint();
}

Footprint Footprint::Of(std::vector<TilePatches> sorted) {
    Footprint footprint;
    footprint.tiles = std::move(sorted);
    return footprint;
}

bool Footprint::Meets(const TileSet& changed) const {
    if (changed.Empty()) return false;
    if (everything) return true;
    return std::any_of(tiles.begin(), tiles.end(),
                       [&changed](TilePatches patches) { return changed.Meets(patches); });
}

bool Footprint::AddTo(TileSet& set) const {
    if (everything) return true;
    for (const TilePatches patches : tiles)
        set.Add(patches);
    return false;
}

}  // namespace gridroute
