// Generated scenes for measuring the routes against other routers: blocks
// of unlike sizes scattered over the grid at least a channel apart, and
// streams that mostly join near blocks and sometimes far ones, their ends
// either fixed ports (facing sides, a 10-cell pitch along a side) or on the
// blocks (the router chooses the port). The same size and seed give the same
// scene on every platform. For the quality benchmark; a scene is a plain
// value the caller owns.
#ifndef GRIDROUTE_TESTING_SCENE_GENERATOR_H
#define GRIDROUTE_TESTING_SCENE_GENERATOR_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/random_drawing.h"

namespace gridroute::test {

struct SceneSize {
    const char* name;
    int width;  // [cells]
    int height;
    int blocks;
    int streams;
};

// The three sizes of the quality benchmark.
inline std::vector<SceneSize> SceneSizes() {
    return {{"a", 1600, 1000, 30, 40}, {"b", 4000, 3000, 200, 300}, {"c", 8000, 6000, 800, 1200}};
}

constexpr int kScenePortPitch = 10;  // [cells] between the fixed ports of a side
constexpr int kSceneBorder = 40;     // [cells] kept free along the grid's edges

// One end of a scene's stream: a block, and with fixed ports its side and
// offset along it.
struct SceneEnd {
    int block = 0;
    Side side = Side::Left;
    int offset = 0;
};

struct SceneStream {
    SceneEnd from;
    SceneEnd to;
};

struct Scene {
    std::string name;
    int width = 0;
    int height = 0;
    bool fixedPorts = false;  // false: every end on its block
    std::vector<gridroute::Rect> blocks;
    std::vector<SceneStream> streams;
};

namespace scene_detail {

inline long long Centre2(const gridroute::Rect& r, bool x) {
    return x ? 2LL * r.x + r.width : 2LL * r.y + r.height;
}

// True when the two blocks keep `gap` free cells between them.
inline bool Apart(const gridroute::Rect& a, const gridroute::Rect& b, int gap) {
    return static_cast<long long>(a.x) + a.width + gap <= b.x ||
           static_cast<long long>(b.x) + b.width + gap <= a.x ||
           static_cast<long long>(a.y) + a.height + gap <= b.y ||
           static_cast<long long>(b.y) + b.height + gap <= a.y;
}

inline int SideLength(const gridroute::Rect& r, Side side) {
    return side == Side::Left || side == Side::Right ? r.height : r.width;
}

}  // namespace scene_detail

// The scene of `size` for `seed`. Blocks are 40 to 110 cells wide and 30 to
// 80 high, each at least 20 to 40 cells (drawn per block) from every other;
// a block that finds no place after many tries is left out. Of the streams
// four in five join a block to one of its eight nearest, the rest to any
// block. A fixed port lies on the side of its block that faces the other
// end, on a free multiple of the pitch at least a pitch from the corners; a
// stream whose side is full is left out.
inline Scene GenerateScene(const SceneSize& size, std::uint64_t seed, bool fixedPorts) {
    using scene_detail::Apart;
    using scene_detail::Centre2;
    DrawingRandom rng(seed * 1000003 + static_cast<std::uint64_t>(size.blocks));
    Scene scene;
    scene.name = std::string(size.name) + (fixedPorts ? " ports" : " blocks") + " seed " +
                 std::to_string(seed);
    scene.width = size.width;
    scene.height = size.height;
    scene.fixedPorts = fixedPorts;
    for (int k = 0; k < size.blocks; ++k) {
        for (int attempt = 0; attempt < 400; ++attempt) {
            gridroute::Rect r;
            r.width = rng.Between(40, 110);
            r.height = rng.Between(30, 80);
            r.x = rng.Between(kSceneBorder, size.width - kSceneBorder - r.width);
            r.y = rng.Between(kSceneBorder, size.height - kSceneBorder - r.height);
            const int gap = rng.Between(20, 40);
            if (std::all_of(scene.blocks.begin(), scene.blocks.end(),
                            [&](const gridroute::Rect& b) { return Apart(r, b, gap); })) {
                scene.blocks.push_back(r);
                break;
            }
        }
    }
    const int n = static_cast<int>(scene.blocks.size());
    if (n < 2) return scene;
    // The ports taken on each side of each block, by offset.
    std::vector<std::vector<int>> taken(static_cast<std::size_t>(n) * 4);
    const auto sideIndex = [](int block, Side side) {
        return static_cast<std::size_t>(block) * 4 + static_cast<std::size_t>(side);
    };
    const auto facing = [&](int a, int b) {
        const gridroute::Rect& ra = scene.blocks[static_cast<std::size_t>(a)];
        const gridroute::Rect& rb = scene.blocks[static_cast<std::size_t>(b)];
        const long long dx = Centre2(rb, true) - Centre2(ra, true);
        const long long dy = Centre2(rb, false) - Centre2(ra, false);
        if (std::llabs(dx) >= std::llabs(dy)) return dx > 0 ? Side::Right : Side::Left;
        return dy > 0 ? Side::Bottom : Side::Top;
    };
    const auto port = [&](int block, Side side, SceneEnd& end) {
        const int slots =
            scene_detail::SideLength(scene.blocks[static_cast<std::size_t>(block)], side) /
                kScenePortPitch -
            1;
        std::vector<int>& used = taken[sideIndex(block, side)];
        if (static_cast<int>(used.size()) >= slots) return false;
        int offset = 0;
        do {
            offset = kScenePortPitch * rng.Between(1, slots);
        } while (std::find(used.begin(), used.end(), offset) != used.end());
        used.push_back(offset);
        end = {block, side, offset};
        return true;
    };
    for (int k = 0; k < size.streams; ++k) {
        const int a = rng.Between(0, n - 1);
        int b = a;
        if (rng.Percent(80)) {
            std::vector<std::pair<long long, int>> near;
            const gridroute::Rect& ra = scene.blocks[static_cast<std::size_t>(a)];
            for (int i = 0; i < n; ++i) {
                if (i == a) continue;
                const gridroute::Rect& ri = scene.blocks[static_cast<std::size_t>(i)];
                near.push_back({std::llabs(Centre2(ri, true) - Centre2(ra, true)) +
                                    std::llabs(Centre2(ri, false) - Centre2(ra, false)),
                                i});
            }
            const std::size_t keep = std::min<std::size_t>(8, near.size());
            std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(keep),
                              near.end());
            b = near[static_cast<std::size_t>(rng.Between(0, static_cast<int>(keep) - 1))].second;
        } else {
            while (b == a)
                b = rng.Between(0, n - 1);
        }
        SceneStream stream;
        stream.from.block = a;
        stream.to.block = b;
        if (fixedPorts) {
            const Side out = facing(a, b);
            const Side in = facing(b, a);
            if (!port(a, out, stream.from)) continue;
            if (!port(b, in, stream.to)) {
                std::vector<int>& used = taken[sideIndex(a, out)];
                used.erase(std::find(used.begin(), used.end(), stream.from.offset));
                continue;
            }
        }
        scene.streams.push_back(stream);
    }
    return scene;
}

// Puts the scene into a diagram; returns the streams in the scene's order.
inline std::vector<StreamId> LoadScene(const Scene& scene, Diagram& diagram) {
    std::vector<BlockId> blocks;
    for (const gridroute::Rect& r : scene.blocks)
        blocks.push_back(diagram.AddBlock(r).id);
    const auto end = [&](const SceneEnd& e) {
        const BlockId block = blocks[static_cast<std::size_t>(e.block)];
        return scene.fixedPorts ? End::AtPort(block, e.side, e.offset) : End::Floating(block);
    };
    std::vector<StreamId> streams;
    for (const SceneStream& s : scene.streams)
        streams.push_back(diagram.AddStream(end(s.from), end(s.to)).id);
    return streams;
}

// The scene as a drawing file of the gridroute command.
inline std::string SceneJson(const Scene& scene) {
    static const char* const kSideNames[] = {"left", "right", "top", "bottom"};
    std::ostringstream out;
    out << "{\n  \"title\": \"" << scene.name << "\",\n  \"grid\": {\"width\": " << scene.width
        << ", \"height\": " << scene.height << "},\n  \"blocks\": [\n";
    for (std::size_t k = 0; k < scene.blocks.size(); ++k) {
        const gridroute::Rect& r = scene.blocks[k];
        out << "    {\"id\": \"B" << k << "\", \"x\": " << r.x << ", \"y\": " << r.y
            << ", \"width\": " << r.width << ", \"height\": " << r.height << "}"
            << (k + 1 < scene.blocks.size() ? "," : "") << "\n";
    }
    out << "  ],\n  \"streams\": [\n";
    const auto end = [&](const SceneEnd& e) {
        std::string text = "{\"block\": \"B" + std::to_string(e.block) + "\"";
        if (scene.fixedPorts) {
            text += ", \"side\": \"" + std::string(kSideNames[static_cast<int>(e.side)]) +
                    "\", \"offset\": " + std::to_string(e.offset);
        }
        return text + "}";
    };
    for (std::size_t k = 0; k < scene.streams.size(); ++k) {
        out << "    {\"id\": \"S" << k << "\", \"from\": " << end(scene.streams[k].from)
            << ", \"to\": " << end(scene.streams[k].to) << "}"
            << (k + 1 < scene.streams.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

}  // namespace gridroute::test

#endif
