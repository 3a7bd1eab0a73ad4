#include "diagram/tiles.h"

#include <algorithm>

#include "numeric/bit_ops.h"

namespace gridroute {

namespace {

int TilesAlong(int cells) {
    return cells <= 0 ? 0 : ((cells - 1) >> kTileShift) + 1;
}

// Calls visit(word, bits) for each word of a tile set that holds tiles of
// first ... last, with the bits of those tiles, until a visit returns true;
// true when one did.
template <typename Visit>
bool ForEachRunWord(int first, int last, Visit visit) {
    for (int tile = first; tile <= last;) {
        const std::size_t word = static_cast<std::size_t>(tile) >> 6;
        const int low = tile & 63;
        const int high = std::min(63, low + (last - tile));
        const std::uint64_t bits =
            (high == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1) &
            ~((std::uint64_t{1} << low) - 1);
        if (visit(word, bits)) return true;
        tile += high - low + 1;
    }
    return false;
}

}  // namespace

TileGrid::TileGrid(int width, int height)
    : width(width), height(height), columns(TilesAlong(width)), rows(TilesAlong(height)) {}

TileSet::TileSet(const TileGrid& grid)
    : grid(grid), words((static_cast<std::size_t>(grid.Count()) + 63) / 64) {}

void TileSet::AddBox(long long xMin, long long yMin, long long xMax, long long yMax, int margin) {
    grid.ForEachTileRun(xMin - margin, yMin - margin, xMax + margin, yMax + margin,
                        [this](int first, int last) { AddRun(first, last); });
}

// The tiles first ... last, a word at a time.
void TileSet::AddRun(int first, int last) {
    ForEachRunWord(first, last, [this](std::size_t word, std::uint64_t bits) {
        if (words[word] == 0) filled.push_back(static_cast<std::uint32_t>(word));
        words[word] |= bits;
        return false;
    });
}

bool TileSet::AnyIn(int first, int last) const {
    return ForEachRunWord(first, last, [this](std::size_t word, std::uint64_t bits) {
        return (words[word] & bits) != 0;
    });
}

void TileSet::Add(int tile) {
    const std::size_t word = static_cast<std::size_t>(tile) >> 6;
    if (words[word] == 0) filled.push_back(static_cast<std::uint32_t>(word));
    words[word] |= std::uint64_t{1} << (tile & 63);
}

void TileSet::Clear() {
    for (const std::uint32_t word : filled)
        words[word] = 0;
    filled.clear();
}

std::vector<std::uint32_t> TileSet::Sorted() const {
    std::vector<std::uint32_t> order(filled);
    std::sort(order.begin(), order.end());
    std::vector<std::uint32_t> tiles;
    for (const std::uint32_t word : order) {
        for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1)
            tiles.push_back(word * 64 + static_cast<std::uint32_t>(CountTrailingZeros(bits)));
    }
    return tiles;
}

Footprint Footprint::Everything() {
    Footprint footprint;
    footprint.everything = true;
    return footprint;
}

Footprint Footprint::Nothing() {
    return Footprint();
}

Footprint Footprint::Of(const std::vector<std::uint32_t>& sortedTiles) {
    const auto runStarts = [&sortedTiles](std::size_t i) {
        return i == 0 || sortedTiles[i] != sortedTiles[i - 1] + 1;
    };
    std::size_t count = 0;
    for (std::size_t i = 0; i < sortedTiles.size(); ++i)
        count += runStarts(i);
    Footprint footprint;
    footprint.runs.reserve(2 * count);
    for (std::size_t i = 0; i < sortedTiles.size(); ++i) {
        if (runStarts(i)) {
            footprint.runs.push_back(sortedTiles[i]);
            footprint.runs.push_back(sortedTiles[i]);
        } else {
            footprint.runs.back() = sortedTiles[i];
        }
    }
    return footprint;
}

bool Footprint::Meets(const TileSet& changed) const {
    if (changed.Empty()) return false;
    if (everything) return true;
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        if (changed.AnyIn(static_cast<int>(runs[i]), static_cast<int>(runs[i + 1]))) return true;
    }
    return false;
}

bool Footprint::AddTo(TileSet& set) const {
    if (everything) return true;
    for (std::size_t i = 0; i < runs.size(); i += 2)
        set.AddRun(static_cast<int>(runs[i]), static_cast<int>(runs[i + 1]));
    return false;
}

}  // namespace gridroute
