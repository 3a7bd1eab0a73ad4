/*
 * Counts a grid's tiles, collects patches in a set and packs a finished set into a compact list. A
 * TileSet keeps a word of patches per tile, a bit per tile in use and the list of bit words in use
 * in step, so that clearing and sorted walks skip the unused rest of the grid. Footprint::Of
 * encodes such a set; Meets and AddTo decode it through AnyTile.
 */
#include "diagram/tiles.h"

#include <algorithm>

namespace gridroute {

namespace {

// Rounds up to whole tiles: 32 cells give (31 >> 5) + 1 = 1 tile, 33 give 2.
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
    // Tested before the bit is set, so a bit word enters `filled` once until the next Clear: tile
    // 70 sets bit 6 of word 1.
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

std::vector<std::uint32_t> TileSet::SortedWords() const {
    std::vector<std::uint32_t> order(filled);
    std::sort(order.begin(), order.end());
    return order;
}

std::vector<TilePatches> TileSet::Sorted() const {
    std::vector<TilePatches> patches;
    ForEachSorted([&patches](TilePatches t) { patches.push_back(t); });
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

Footprint Footprint::Of(const TileSet& read) {
    std::size_t count = 0;
    read.ForEachSorted([&count](TilePatches) { ++count; });
    const bool coarse = count > static_cast<std::size_t>(kMostPatchedTiles);
    Footprint footprint;
    std::vector<std::uint32_t>& tiles = footprint.tiles;
    bool inRun = false;      // the last tile added was whole
    std::size_t run = 0;     // the entry of its run
    std::uint32_t last = 0;  // and the run's last tile
    // Whole tiles 5, 6 and 7 end as two entries, 5 with kWholeRun and then 7, the second moved on
    // as the run grows; a lone whole tile keeps one entry.
    read.ForEachSorted([&](TilePatches t) {
        if (!coarse && t.patches != ~std::uint64_t{0}) {
            tiles.push_back(t.tile | kSomePatches);
            footprint.some.push_back(t.patches);
            inRun = false;
            return;
        }
        if (inRun && t.tile == last + 1) {
            if ((tiles[run] & kWholeRun) == 0) {
                tiles[run] |= kWholeRun;
                tiles.push_back(t.tile);
            }
            tiles[run + 1] = t.tile;
        } else {
            run = tiles.size();
            tiles.push_back(t.tile);
            inRun = true;
        }
        last = t.tile;
    });
    return footprint;
}

template <typename Visit>
bool Footprint::AnyTile(Visit visit) const {
    std::size_t next = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const std::uint32_t entry = tiles[i];
        if ((entry & kSomePatches) != 0) {
            if (visit(TilePatches{entry & ~kSomePatches, some[next++]})) return true;
            continue;
        }
        const std::uint32_t first = entry & ~kWholeRun;
        // A run's last tile is an entry without a flag, so ++i consumes it here before the loop
        // could take it for a tile of its own.
        const std::uint32_t end = (entry & kWholeRun) != 0 ? tiles[++i] : first;
        for (std::uint32_t tile = first; tile <= end; ++tile) {
            if (visit(TilePatches{tile, ~std::uint64_t{0}})) return true;
        }
    }
    return false;
}

bool Footprint::Meets(const TileSet& changed) const {
    // Asked first, so that not even a footprint of every patch meets an empty set.
    if (changed.Empty()) return false;
    if (everything) return true;
    return AnyTile([&changed](TilePatches patches) { return changed.Meets(patches); });
}

bool Footprint::AddTo(TileSet& set) const {
    if (everything) return true;
    // The visitor returns false for each tile so that AnyTile goes through them all.
    AnyTile([&set](TilePatches patches) {
        set.Add(patches);
        return false;
    });
    return false;
}

}  // namespace gridroute
