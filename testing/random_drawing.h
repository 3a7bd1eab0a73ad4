// Deterministic random drawings for the differential test and the benchmarks:
// blocks placed apart from each other, existing streams as orthogonal
// polylines, and streams to route between ports on the blocks' sides, some of
// them with one end free in y. The same recipe always gives the same drawing on
// every platform: the generator uses its own integer random numbers only.
#ifndef GRIDROUTE_TESTING_RANDOM_DRAWING_H
#define GRIDROUTE_TESTING_RANDOM_DRAWING_H

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gridroute/diagram/ports.h"
#include "gridroute/gridroute.h"
#include "testing/shapes.h"

namespace gridroute::test {

// splitmix64: small, fast and the same everywhere.
class DrawingRandom {
  public:
    explicit DrawingRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in lo ... hi, both included [hi < lo: lo].
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
        return lo + static_cast<int>(Next() % (span + 1));
    }

    // True with the chance percent / 100.
    bool Percent(int percent) { return Between(0, 99) < percent; }

  private:
    std::uint64_t state;
};

// The two ends of a stream as InstallEndPoints takes them (y may be FREE_COORD).
struct StreamEnds {
    int x1, y1, x2, y2;
};

struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<Rect> blocks;
    std::vector<std::vector<Point>> existingStreams;
    std::vector<StreamEnds> streams;
};

struct DrawingRecipe {
    std::uint64_t seed = 1;
    int width = 400;
    int height = 300;
    int blocks = 8;
    int existingStreams = 0;
    int streams = 6;
    int freeEndPercent = 15;  // streams with one end free in y
    int minBlockSide = 12;
    int maxBlockSide = 60;
    int blockGap = 12;     // free cells kept between two blocks
    int nearestPeers = 0;  // a stream joins a block to one of this many nearest (0: any block)
};

namespace detail {

inline bool RectsApart(const Rect& a, const Rect& b, int gap) {
    return a.xMax + gap < b.xMin || b.xMax + gap < a.xMin || a.yMax + gap < b.yMin ||
           b.yMax + gap < a.yMin;
}

// A port of the block on a random side at a random offset: a cell of the
// block's own outermost column or row, by the one port rule of the project
// (gridroute/diagram/ports.h), as an editor passes it.
inline Point RandomPort(const Rect& r, DrawingRandom& rng) {
    const gridroute::Rect block{r.xMin, r.yMin, r.xMax - r.xMin + 1, r.yMax - r.yMin + 1};
    const auto side = static_cast<gridroute::Side>(rng.Between(0, 3));
    const gridroute::Point cell =
        gridroute::PortCell(block, side, rng.Between(0, gridroute::SideLength(block, side) - 1));
    return {cell.x, cell.y};
}

inline long long CentreDistance(const Rect& a, const Rect& b) {
    const long long dx = (a.xMin + a.xMax) - (b.xMin + b.xMax);
    const long long dy = (a.yMin + a.yMax) - (b.yMin + b.yMax);
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// The block a stream from block `from` goes to: any other block, or one of
// the `nearest` blocks closest to it.
inline int PeerBlock(const std::vector<Rect>& blocks, int from, int nearest, DrawingRandom& rng) {
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        if (i != from) others.push_back(i);
    }
    if (nearest > 0 && nearest < static_cast<int>(others.size())) {
        std::partial_sort(others.begin(), others.begin() + nearest, others.end(),
                          [&](int a, int b) {
                              const long long da = CentreDistance(blocks[a], blocks[from]);
                              const long long db = CentreDistance(blocks[b], blocks[from]);
                              return da != db ? da < db : a < b;
                          });
        others.resize(nearest);
    }
    return others[rng.Between(0, static_cast<int>(others.size()) - 1)];
}

inline std::vector<Point> RandomPolyline(int width, int height, DrawingRandom& rng) {
    std::vector<Point> line;
    Point p{rng.Between(1, width - 2), rng.Between(1, height - 2)};
    line.push_back(p);
    const int segments = rng.Between(1, 4);
    for (int s = 0; s < segments; ++s) {
        if ((s % 2 == 0) == rng.Percent(50)) {
            p.x = rng.Between(1, width - 2);
        } else {
            p.y = rng.Between(1, height - 2);
        }
        line.push_back(p);
    }
    return line;
}

}  // namespace detail

inline Drawing MakeRandomDrawing(const DrawingRecipe& recipe) {
    DrawingRandom rng(recipe.seed);
    Drawing d;
    d.width = recipe.width;
    d.height = recipe.height;
    const int margin = 3;
    for (int attempt = 0;
         attempt < recipe.blocks * 40 && static_cast<int>(d.blocks.size()) < recipe.blocks;
         ++attempt) {
        const int w = rng.Between(recipe.minBlockSide, recipe.maxBlockSide);
        const int h = rng.Between(recipe.minBlockSide, recipe.maxBlockSide);
        if (w + 2 * margin >= recipe.width || h + 2 * margin >= recipe.height) continue;
        const int x = rng.Between(margin, recipe.width - margin - w);
        const int y = rng.Between(margin, recipe.height - margin - h);
        const Rect r{x, x + w - 1, y + h - 1, y};
        bool apart = true;
        for (const Rect& other : d.blocks)
            apart = apart && detail::RectsApart(r, other, recipe.blockGap);
        if (apart) d.blocks.push_back(r);
    }
    for (int i = 0; i < recipe.existingStreams; ++i) {
        d.existingStreams.push_back(detail::RandomPolyline(recipe.width, recipe.height, rng));
    }
    for (int i = 0; i < recipe.streams; ++i) {
        Point a{rng.Between(1, recipe.width - 2), rng.Between(1, recipe.height - 2)};
        Point b{rng.Between(1, recipe.width - 2), rng.Between(1, recipe.height - 2)};
        if (d.blocks.size() >= 2) {
            const int from = rng.Between(0, static_cast<int>(d.blocks.size()) - 1);
            const int to = detail::PeerBlock(d.blocks, from, recipe.nearestPeers, rng);
            a = detail::RandomPort(d.blocks[from], rng);
            b = detail::RandomPort(d.blocks[to], rng);
        }
        StreamEnds ends{a.x, a.y, b.x, b.y};
        if (rng.Percent(recipe.freeEndPercent)) {
            if (rng.Percent(50)) {
                ends.y1 = FREE_COORD;
            } else {
                ends.y2 = FREE_COORD;
            }
        }
        d.streams.push_back(ends);
    }
    return d;
}

// Marks the drawing's blocks and existing streams in the area.
inline void MarkDrawing(RoutingArea& area, const Drawing& d) {
    for (const Rect& r : d.blocks)
        area.AddSolidRect(r.xMin, r.xMax, r.yMax, r.yMin);
    for (const std::vector<Point>& line : d.existingStreams) {
        for (std::size_t k = 1; k < line.size(); ++k) {
            area.AddOrthoLine(line[k - 1].x, line[k - 1].y, line[k].x, line[k].y);
        }
    }
}

}  // namespace gridroute::test

#endif
