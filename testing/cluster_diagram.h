// Random drawings whose blocks touch and overlap in clusters, as many
// diagrams drawn by hand have them: rows of blocks side by side, each row
// resting on the one above, now and then overlapping it or its neighbour by
// a few cells, the clusters apart from each other, and a few blocks on their
// own. Streams join two blocks with both ends floating, most of them inside
// one cluster. The same recipe gives the same drawing on every platform (the
// generator's own integer random numbers); every block lies in the grid.
#ifndef GRIDROUTE_TESTING_CLUSTER_DIAGRAM_H
#define GRIDROUTE_TESTING_CLUSTER_DIAGRAM_H

#include <utility>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/types.h"
#include "testing/random_drawing.h"

namespace gridroute::test {

struct ClusterRecipe {
    std::uint64_t seed = 1;
    int width = 3000;  // [cells]
    int height = 2000;
    int clusters = 24;          // on a grid of 6 x 4 places
    int loneBlocks = 40;        // blocks on their own, between the clusters
    int streams = 240;          // between blocks by place
    int overlapPercent = 20;    // a block overlapping its left or upper neighbour
    int inClusterPercent = 70;  // streams between two blocks of one cluster
};

struct ClusterDiagram {
    int width;
    int height;
    std::vector<gridroute::Rect> blocks;
    std::vector<int> cluster;                  // of each block [on its own: -1]
    std::vector<std::pair<int, int>> streams;  // the blocks of its two ends, by place
};

inline ClusterDiagram MakeClusterDiagram(const ClusterRecipe& recipe) {
    constexpr int kColumns = 6;
    constexpr int kRows = 4;
    DrawingRandom rng(recipe.seed);
    ClusterDiagram d{recipe.width, recipe.height, {}, {}, {}};
    const int placeWidth = recipe.width / kColumns;
    const int placeHeight = recipe.height / kRows;
    std::vector<std::vector<int>> members;
    for (int c = 0; c < recipe.clusters && c < kColumns * kRows; ++c) {
        // A cluster fills up to two thirds of its place, leaving the rest apart.
        const int x0 = (c % kColumns) * placeWidth + placeWidth / 6;
        const int y0 = (c / kColumns) * placeHeight + placeHeight / 6;
        const int right = x0 + placeWidth * 2 / 3;
        const int bottom = y0 + placeHeight * 2 / 3;
        members.emplace_back();
        for (int y = y0; y < bottom;) {
            const int height = std::min(rng.Between(40, 90), bottom - y);
            if (height < 10) break;
            for (int x = x0; x < right;) {
                const int width = std::min(rng.Between(60, 140), right - x);
                if (width < 10) break;
                gridroute::Rect r{x, y, width, height};
                if (rng.Percent(recipe.overlapPercent)) {
                    const int by = rng.Between(1, 3);
                    if (rng.Percent(50) && x > x0) {
                        r.x -= by;
                        r.width += by;
                    } else if (y > y0) {
                        r.y -= by;
                        r.height += by;
                    }
                }
                members.back().push_back(static_cast<int>(d.blocks.size()));
                d.blocks.push_back(r);
                d.cluster.push_back(c);
                x += width;
            }
            y += height;
        }
    }
    for (int k = 0; k < recipe.loneBlocks; ++k) {
        // In the margin between the places of the clusters.
        const int column = rng.Between(0, kColumns - 1);
        const int row = rng.Between(0, kRows - 1);
        const int x = column * placeWidth + placeWidth * 5 / 6 + rng.Between(0, 10);
        const int y = row * placeHeight + rng.Between(placeHeight / 6, placeHeight * 2 / 3);
        if (x + 30 >= recipe.width || y + 30 >= recipe.height) continue;
        d.blocks.push_back({x, y, rng.Between(15, 30), rng.Between(15, 30)});
        d.cluster.push_back(-1);
    }
    const int count = static_cast<int>(d.blocks.size());
    for (int s = 0; s < recipe.streams && count > 1; ++s) {
        int from = rng.Between(0, count - 1);
        int to = rng.Between(0, count - 1);
        const int c = d.cluster[static_cast<std::size_t>(from)];
        if (c >= 0 && rng.Percent(recipe.inClusterPercent)) {
            const std::vector<int>& same = members[static_cast<std::size_t>(c)];
            to = same[static_cast<std::size_t>(rng.Between(0, static_cast<int>(same.size()) - 1))];
        }
        if (to == from) to = (from + 1) % count;
        d.streams.push_back({from, to});
    }
    return d;
}

// Puts the drawing's blocks and streams into an empty diagram of its size;
// the ends float on their blocks. Gives the streams' handles, in order.
inline std::vector<StreamId> LoadClusterDiagram(const ClusterDiagram& d, Diagram& diagram) {
    std::vector<BlockId> blocks;
    for (const gridroute::Rect& r : d.blocks)
        blocks.push_back(diagram.AddBlock(r).id);
    std::vector<StreamId> streams;
    for (const auto& ends : d.streams) {
        streams.push_back(
            diagram
                .AddStream(End::Floating(blocks[static_cast<std::size_t>(ends.first)]),
                           End::Floating(blocks[static_cast<std::size_t>(ends.second)]))
                .id);
    }
    return streams;
}

}  // namespace gridroute::test

#endif
