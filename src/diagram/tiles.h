// Tiles: the grid cut into squares of kTileSide cells, each cut again into
// 8 x 8 patches of kPatchSide cells: the unit in which the diagram layer
// records what a search read and what an update changed. A tile's patches
// are the 64 bits of one word (bit py * 8 + px for the patch at column px,
// row py of the tile). A search is run again when a patch it read holds a
// changed cell; a patch is coarser than a cell, so a stream may be searched
// again needlessly, never kept wrongly.
#ifndef GRIDROUTE_SRC_DIAGRAM_TILES_H
#define GRIDROUTE_SRC_DIAGRAM_TILES_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numeric/bit_ops.h"

namespace gridroute {

constexpr int kTileShift = 5;
constexpr int kTileSide = 1 << kTileShift;  // [cells]
// A footprint of more tiles than this keeps every tile whole: a long search
// reads thousands of tiles, each only in part, whose patches would take 12
// bytes a tile, where rows of whole tiles take a few bytes a row. Such a
// footprint may meet a change that none of the patches it read holds: the
// stream is then searched again needlessly, never kept wrongly. 1024 keeps
// the searches of a drag as many as with every footprint exact.
constexpr int kMostPatchedTiles = 1024;
constexpr int kPatchShift = 2;
constexpr int kPatchSide = 1 << kPatchShift;                    // [cells]
constexpr int kPatchesAlong = 1 << (kTileShift - kPatchShift);  // a tile's side [patches]
static_assert(kPatchesAlong * kPatchesAlong == 64, "a tile's patches fill one word");

// Patches of one tile.
struct TilePatches {
    std::uint32_t tile;
    std::uint64_t patches;

    bool operator==(const TilePatches& other) const {
        return tile == other.tile && patches == other.patches;
    }
};

// The tiles of a width x height grid, numbered row by row.
class TileGrid {
  public:
    TileGrid(int width, int height);

    int Count() const { return columns * rows; }
    // Calls visit(tile, patches) for each tile that the box of cells xMin
    // ... xMax by yMin ... yMax, cut to the grid, touches, with the patches
    // of the tile that it touches [an empty cut: none]. 64-bit safe for any
    // bounds.
    template <typename Visit>
    void ForEachTile(long long xMin, long long yMin, long long xMax, long long yMax,
                     Visit visit) const {
        if (xMin < 0) xMin = 0;
        if (yMin < 0) yMin = 0;
        if (xMax > width - 1) xMax = width - 1;
        if (yMax > height - 1) yMax = height - 1;
        if (xMin > xMax || yMin > yMax) return;
        // In patches: columns px0 ... px1 and rows py0 ... py1 of the grid.
        const int px0 = static_cast<int>(xMin) >> kPatchShift;
        const int px1 = static_cast<int>(xMax) >> kPatchShift;
        const int py0 = static_cast<int>(yMin) >> kPatchShift;
        const int py1 = static_cast<int>(yMax) >> kPatchShift;
        constexpr int kLast = kPatchesAlong - 1;
        constexpr std::uint64_t kRow = (std::uint64_t{1} << kPatchesAlong) - 1;
        constexpr std::uint64_t kFirstColumn = 0x0101010101010101u;
        // A row of patch columns (or the first column of each patch row)
        // cut to the box in the first and the last tile it meets.
        const std::uint64_t leftColumns = (kRow << (px0 & kLast)) & kRow;
        const std::uint64_t rightColumns = kRow >> (kLast - (px1 & kLast));
        const std::uint64_t topRows = ~std::uint64_t{0} << (kPatchesAlong * (py0 & kLast));
        const std::uint64_t bottomRows =
            ~std::uint64_t{0} >> (kPatchesAlong * (kLast - (py1 & kLast)));
        const int tx0 = px0 >> (kTileShift - kPatchShift), tx1 = px1 >> (kTileShift - kPatchShift);
        const int ty0 = py0 >> (kTileShift - kPatchShift), ty1 = py1 >> (kTileShift - kPatchShift);
        for (int ty = ty0; ty <= ty1; ++ty) {
            std::uint64_t rowsMet = kFirstColumn;
            if (ty == ty0) rowsMet &= topRows;
            if (ty == ty1) rowsMet &= bottomRows;
            for (int tx = tx0; tx <= tx1; ++tx) {
                std::uint64_t columnsMet = kRow;
                if (tx == tx0) columnsMet &= leftColumns;
                if (tx == tx1) columnsMet &= rightColumns;
                // The rows' bits lie a row apart: the product carries nothing.
                visit(static_cast<std::uint32_t>(ty * columns + tx), rowsMet * columnsMet);
            }
        }
    }

  private:
    int width;
    int height;
    int columns;
    int rows;
};

// A set of patches, cleared in the time it took to fill.
class TileSet {
  public:
    explicit TileSet(const TileGrid& grid);

    // Adds the patches of the box of cells grown by `margin` on every side.
    void AddBox(long long xMin, long long yMin, long long xMax, long long yMax, int margin) {
        grid.ForEachTile(xMin - margin, yMin - margin, xMax + margin, yMax + margin,
                         [this](std::uint32_t tile, std::uint64_t patches) {
                             Add({tile, patches});
                         });
    }
    void Add(TilePatches patches) {
        std::uint64_t& bits = held[patches.tile];
        if (bits == 0 && patches.patches != 0) Fill(patches.tile);
        bits |= patches.patches;
    }
    // True when the set holds one of the patches.
    bool Meets(TilePatches patches) const { return (held[patches.tile] & patches.patches) != 0; }
    bool Empty() const { return filled.empty(); }
    void Clear();
    // The patches of the set, tile by tile in increasing order.
    std::vector<TilePatches> Sorted() const;
    // Calls visit(patches) for each tile of the set in increasing order.
    template <typename Visit>
    void ForEachSorted(Visit visit) const;

  private:
    void Fill(std::uint32_t tile);  // notes the tile with its first patch
    std::vector<std::uint32_t> SortedWords() const;

    const TileGrid& grid;
    std::vector<std::uint64_t> held;    // by tile
    std::vector<std::uint64_t> tiles;   // a bit for each tile with a patch held
    std::vector<std::uint32_t> filled;  // the words of `tiles` with a bit set
};

template <typename Visit>
void TileSet::ForEachSorted(Visit visit) const {
    for (const std::uint32_t word : SortedWords()) {
        for (std::uint64_t bits = tiles[word]; bits != 0; bits &= bits - 1) {
            const std::uint32_t tile =
                word * 64 + static_cast<std::uint32_t>(CountTrailingZeros(bits));
            visit(TilePatches{tile, held[tile]});
        }
    }
}

// What one search read, as patches: every patch, or a list by tile.
class Footprint {
  public:
    static Footprint Everything();
    static Footprint Nothing();
    // The patches of `read` [more than kMostPatchedTiles tiles: those tiles
    // whole].
    static Footprint Of(const TileSet& read);

    // True when the footprint holds a patch of `changed`.
    bool Meets(const TileSet& changed) const;
    // Adds the footprint's patches to the set; true for a footprint of
    // every patch, which adds none.
    bool AddTo(TileSet& set) const;

  private:
    // Calls visit(patches) for each tile in order until it returns true;
    // true when one did.
    template <typename Visit>
    bool AnyTile(Visit visit) const;

    // A footprint mostly reads whole tiles, a row of tiles at a time: a
    // whole tile is kept as its number alone, a run of consecutive whole
    // tiles as its first with kWholeRun set and then its last, the others
    // with kSomePatches set and their patches in `some`, in order. A grid
    // has fewer than 2^30 tiles.
    static constexpr std::uint32_t kSomePatches = 0x80000000u;
    static constexpr std::uint32_t kWholeRun = 0x40000000u;
    bool everything = false;
    std::vector<std::uint32_t> tiles;
    std::vector<std::uint64_t> some;
};

}  // namespace gridroute

#endif
