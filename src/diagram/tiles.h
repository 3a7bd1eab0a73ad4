// Tiles: the grid cut into squares of kTileSide cells, the unit in which the
// diagram layer records what a search read and what an update changed. A
// search is run again when a tile it read holds a changed cell; a tile is
// coarser than a cell, so a stream may be searched again needlessly, never
// kept wrongly.
#ifndef GRIDROUTE_SRC_DIAGRAM_TILES_H
#define GRIDROUTE_SRC_DIAGRAM_TILES_H

#include <cstdint>
#include <vector>

namespace gridroute {

constexpr int kTileShift = 5;
constexpr int kTileSide = 1 << kTileShift;  // [cells]

// The tiles of a width x height grid, numbered row by row.
class TileGrid {
  public:
    TileGrid(int width, int height);

    int Count() const { return columns * rows; }
    // Calls visit(first, last) for each row of the tiles that the box of
    // cells xMin ... xMax by yMin ... yMax, cut to the grid, touches: the
    // tiles first ... last of that row [an empty cut: none]. 64-bit safe for
    // any bounds.
    template <typename VisitRun>
    void ForEachTileRun(long long xMin, long long yMin, long long xMax, long long yMax,
                        VisitRun visit) const {
        if (xMin < 0) xMin = 0;
        if (yMin < 0) yMin = 0;
        if (xMax > width - 1) xMax = width - 1;
        if (yMax > height - 1) yMax = height - 1;
        if (xMin > xMax || yMin > yMax) return;
        const int tx0 = static_cast<int>(xMin >> kTileShift);
        const int tx1 = static_cast<int>(xMax >> kTileShift);
        const int ty0 = static_cast<int>(yMin >> kTileShift);
        const int ty1 = static_cast<int>(yMax >> kTileShift);
        for (int ty = ty0; ty <= ty1; ++ty)
            visit(ty * columns + tx0, ty * columns + tx1);
    }

  private:
    int width;
    int height;
    int columns;
    int rows;
};

// A set of tiles, cleared in the time it took to fill.
class TileSet {
  public:
    explicit TileSet(const TileGrid& grid);

    // Adds the tiles of the box of cells grown by `margin` on every side.
    void AddBox(long long xMin, long long yMin, long long xMax, long long yMax, int margin);
    void Add(int tile);
    // Adds the tiles first ... last.
    void AddRun(int first, int last);
    // True when the set holds one of the tiles first ... last.
    bool AnyIn(int first, int last) const;
    bool Contains(int tile) const {
        return (words[static_cast<std::size_t>(tile) >> 6] >> (tile & 63)) & 1u;
    }
    bool Empty() const { return filled.empty(); }
    void Clear();
    // The tiles of the set, in increasing order.
    std::vector<std::uint32_t> Sorted() const;

  private:
    const TileGrid& grid;
    std::vector<std::uint64_t> words;
    std::vector<std::uint32_t> filled;  // the words with a bit set
};

// What one search read, as tiles: every tile, or a sorted list.
class Footprint {
  public:
    static Footprint Everything();
    static Footprint Nothing();
    static Footprint Of(const std::vector<std::uint32_t>& sortedTiles);

    // True when the footprint holds a tile of `changed`.
    bool Meets(const TileSet& changed) const;
    // Adds the footprint's tiles to the set; true for a footprint of every
    // tile, which adds none.
    bool AddTo(TileSet& set) const;

  private:
    bool everything = false;
    // The first and the last tile of each run of consecutive tiles, in
    // increasing order: a search reads rows of tiles, so a footprint takes
    // a pair a row instead of a number a tile.
    std::vector<std::uint32_t> runs;
};

}  // namespace gridroute

#endif
