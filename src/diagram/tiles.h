// Tiles: the grid cut into squares of kTileSide cells, each cut again into
// 8 x 8 patches of kPatchSide cells: the unit in which the diagram layer
// records what a search read and what an update changed. A tile's patches
// are the 64 bits of one word (bit py * 8 + px for the patch at column px,
// row py of the tile). A search is run again when a patch it read holds a
// changed cell; a patch is coarser than a cell, so a stream may be searched
// again needlessly, never kept wrongly.
#ifndef GRIDROUTE_SRC_DIAGRAM_TILES_H
#define GRIDROUTE_SRC_DIAGRAM_TILES_H

#include <cstdint>
#include <vector>

namespace gridroute {

constexpr int kTileShift = 5;
constexpr int kTileSide = 1 << kTileShift;  // [cells]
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
        const int x0 = static_cast<int>(xMin), x1 = static_cast<int>(xMax);
        const int y0 = static_cast<int>(yMin), y1 = static_cast<int>(yMax);
        for (int ty = y0 >> kTileShift; ty <= y1 >> kTileShift; ++ty) {
            // The first patch of each patch row met, times the patch columns
            // met: the rows' bits lie a row apart, so the product carries
            // nothing.
            const std::uint64_t rows =
                BitsBetween(kPatchesAlong * First(y0, ty), kPatchesAlong * Last(y1, ty)) &
                kFirstColumn;
            for (int tx = x0 >> kTileShift; tx <= x1 >> kTileShift; ++tx) {
                visit(static_cast<std::uint32_t>(ty * columns + tx),
                      rows * BitsBetween(First(x0, tx), Last(x1, tx)));
            }
        }
    }

  private:
    static constexpr std::uint64_t kFirstColumn = 0x0101010101010101u;
    // The bits first ... last (0 <= first <= last <= 63).
    static std::uint64_t BitsBetween(int first, int last) {
        return ((std::uint64_t{2} << last) - 1) & ~((std::uint64_t{1} << first) - 1);
    }
    // The first (last) patch of tile t along an axis that the cells from lo
    // (up to hi) meet.
    static int First(int lo, int t) {
        const int base = t << kTileShift;
        return lo > base ? (lo - base) >> kPatchShift : 0;
    }
    static int Last(int hi, int t) {
        const int base = t << kTileShift;
        return hi < base + kTileSide - 1 ? (hi - base) >> kPatchShift : kPatchesAlong - 1;
    }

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
    void AddBox(long long xMin, long long yMin, long long xMax, long long yMax, int margin);
    void Add(TilePatches patches);
    // True when the set holds one of the patches.
    bool Meets(TilePatches patches) const { return (held[patches.tile] & patches.patches) != 0; }
    bool Empty() const { return filled.empty(); }
    void Clear();
    // The patches of the set, tile by tile in increasing order.
    std::vector<TilePatches> Sorted() const;

  private:
    const TileGrid& grid;
    std::vector<std::uint64_t> held;    // by tile
    std::vector<std::uint64_t> tiles;   // a bit for each tile with a patch held
    std::vector<std::uint32_t> filled;  // the words of `tiles` with a bit set
};

// What one search read, as patches: every patch, or a list by tile.
class Footprint {
  public:
    static Footprint Everything();
    static Footprint Nothing();
    static Footprint Of(std::vector<TilePatches> sorted);

    // True when the footprint holds a patch of `changed`.
    bool Meets(const TileSet& changed) const;
    // Adds the footprint's patches to the set; true for a footprint of
    // every patch, which adds none.
    bool AddTo(TileSet& set) const;

  private:
    bool everything = false;
    std::vector<TilePatches> tiles;
};

}  // namespace gridroute

#endif
