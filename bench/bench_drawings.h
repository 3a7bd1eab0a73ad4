// The drawings of the benchmarks, built from fixed seeds so that every run
// routes the same streams.
#ifndef GRIDROUTE_BENCH_BENCH_DRAWINGS_H
#define GRIDROUTE_BENCH_BENCH_DRAWINGS_H

#include <string>
#include <vector>

#include "testing/random_drawing.h"

namespace gridroute::bench {

using gridroute::test::Drawing;
using gridroute::test::DrawingRecipe;

struct NamedDrawing {
    std::string name;
    Drawing drawing;
};

inline Drawing RandomDrawing(int width, int height, int blocks, int existing, int streams,
                             int maxBlockSide) {
    DrawingRecipe recipe;
    recipe.seed = 20240601u + static_cast<unsigned>(width) * 7u + static_cast<unsigned>(streams);
    recipe.width = width;
    recipe.height = height;
    recipe.blocks = blocks;
    recipe.existingStreams = existing;
    recipe.streams = streams;
    recipe.minBlockSide = 20;
    recipe.maxBlockSide = maxBlockSide;
    recipe.blockGap = 20;
    recipe.nearestPeers = 6;
    return gridroute::test::MakeRandomDrawing(recipe);
}

// One stream whose goal lies deep inside a block: the search uses all its
// passes and gives up.
inline Drawing EnclosedGoal() {
    Drawing d;
    d.width = 2400;
    d.height = 1600;
    d.blocks.push_back({1000, 1400, 1000, 600});
    d.streams.push_back({60, 80, 1200, 800});
    return d;
}

// The drawings routed side by side by the reference search and the library.
inline const std::vector<NamedDrawing>& RouteDrawings() {
    static const std::vector<NamedDrawing> drawings = {
        {"flowsheet", RandomDrawing(1600, 1000, 30, 0, 40, 120)},
        {"large", RandomDrawing(4000, 3000, 200, 0, 300, 160)},
        {"failing", EnclosedGoal()},
        {"dense", RandomDrawing(1600, 1000, 30, 400, 40, 120)},
    };
    return drawings;
}

// Drawings of growing size with the same number of blocks per cell and 40
// streams, then the flowsheet's size with growing numbers of streams.
inline const std::vector<NamedDrawing>& ScalingDrawings() {
    static const std::vector<NamedDrawing> drawings = {
        {"size_800x500", RandomDrawing(800, 500, 8, 0, 40, 120)},
        {"size_1600x1000", RandomDrawing(1600, 1000, 30, 0, 40, 120)},
        {"size_2400x1500", RandomDrawing(2400, 1500, 68, 0, 40, 120)},
        {"size_3200x2000", RandomDrawing(3200, 2000, 120, 0, 40, 120)},
        {"size_4000x2500", RandomDrawing(4000, 2500, 188, 0, 40, 120)},
        {"streams_10", RandomDrawing(1600, 1000, 30, 0, 10, 120)},
        {"streams_40", RandomDrawing(1600, 1000, 30, 0, 40, 120)},
        {"streams_160", RandomDrawing(1600, 1000, 30, 0, 160, 120)},
    };
    return drawings;
}

}  // namespace gridroute::bench

#endif
