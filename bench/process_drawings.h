// Process diagrams as BPMN editors draw them, built from a seed for the
// quality program: pools stacked one above the other, each split into lanes
// across it, a flow of tasks from left to right in each pool, moving from
// lane to lane, with expanded sub-processes (a start event, two tasks and an
// end event inside) in some of its columns, and message flows between tasks
// of neighbouring pools. Every block is nested in its lane or sub-process,
// every lane in its pool.
#ifndef GRIDROUTE_BENCH_PROCESS_DRAWINGS_H
#define GRIDROUTE_BENCH_PROCESS_DRAWINGS_H

#include <cstdint>
#include <string>
#include <vector>

#include "gridroute/diagram/ports.h"
#include "gridroute/drawing/drawing.h"

namespace gridroute::bench {

struct ProcessRecipe {
    std::uint64_t seed = 1;
    int pools = 3;
    int lanes = 2;     // in each pool
    int columns = 8;   // of the flow in each pool
    int messages = 3;  // between each two neighbouring pools
};

namespace process_detail {

constexpr int kHeader = 24;       // the pool's band above its lanes [cells]
constexpr int kLaneHeight = 170;  // [cells]
constexpr int kColumn = 160;      // the flow's column pitch [cells]
constexpr int kLeft = 60;         // the flow's first column, from the pool's left side
constexpr int kGap = 40;          // between two pools

// A small generator of its own, so that a seed gives the same drawing on
// every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    int Below(int n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<int>(state % static_cast<std::uint64_t>(n));
    }

  private:
    std::uint64_t state;
};

struct Builder {
    gridroute::drawing::Drawing drawing;

    const gridroute::drawing::Block& Add(const std::string& id, int x, int y, int width, int height,
                                         const std::string& parent) {
        gridroute::drawing::Block block;
        block.id = id;
        block.x = x;
        block.y = y;
        block.width = width;
        block.height = height;
        block.parent = parent;
        drawing.blocks.push_back(block);
        return drawing.blocks.back();
    }

    gridroute::drawing::StreamEnd Port(const gridroute::drawing::Block& block, Side side) const {
        const Rect rect{block.x, block.y, block.width, block.height};
        const Point cell = PortCell(rect, side, PortOffset(rect, side, std::nullopt));
        gridroute::drawing::StreamEnd end;
        end.x = cell.x;
        end.y = cell.y;
        end.port = gridroute::drawing::PortRef{block.id, side, std::nullopt};
        return end;
    }

    void Flow(const std::string& id, const gridroute::drawing::Block& from, Side fromSide,
              const gridroute::drawing::Block& to, Side toSide) {
        drawing.streams.push_back({id, Port(from, fromSide), Port(to, toSide), std::nullopt});
    }
};

}  // namespace process_detail

inline gridroute::drawing::Drawing MakeProcessDrawing(const ProcessRecipe& recipe,
                                                      const std::string& title) {
    using namespace process_detail;
    using gridroute::drawing::Block;
    Random random(recipe.seed);
    Builder b;
    b.drawing.title = title;
    const int poolWidth = 2 * kLeft + recipe.columns * kColumn;
    const int poolHeight = kHeader + recipe.lanes * kLaneHeight;
    b.drawing.width = poolWidth + 40;
    b.drawing.height = 20 + recipe.pools * (poolHeight + kGap);
    int flows = 0;
    // The tasks of each pool's flow (not those inside sub-processes), for
    // the message flows.
    std::vector<std::vector<Block>> tasks(static_cast<std::size_t>(recipe.pools));
    for (int p = 0; p < recipe.pools; ++p) {
        const std::string pool = "P" + std::to_string(p + 1);
        const int px = 20, py = 20 + p * (poolHeight + kGap);
        b.Add(pool, px, py, poolWidth, poolHeight, "");
        std::vector<std::string> lanes;
        for (int l = 0; l < recipe.lanes; ++l) {
            lanes.push_back(pool + "L" + std::to_string(l + 1));
            b.Add(lanes.back(), px, py + kHeader + l * kLaneHeight, poolWidth, kLaneHeight, pool);
        }
        Block previous;
        bool first = true;
        for (int c = 0; c < recipe.columns;) {
            const int lane = random.Below(recipe.lanes);
            const int x = px + kLeft + c * kColumn;
            const int laneY = py + kHeader + lane * kLaneHeight;
            const std::string id = pool + "N" + std::to_string(c + 1);
            Block node;
            const bool sub = c + 1 < recipe.columns && c > 0 && random.Below(4) == 0;
            if (sub) {
                // Two columns wide: a start event, two tasks and an end event inside.
                node = b.Add(id, x - 10, laneY + 15, 2 * kColumn - 40, 140, lanes[lane]);
                const int y = laneY + 15 + 70;
                const Block start = b.Add(id + "s", x + 5, y - 8, 16, 16, id);
                const Block t1 = b.Add(id + "a", x + 45, y - 20, 80, 40, id);
                const Block t2 = b.Add(id + "b", x + 145, y - 20, 80, 40, id);
                const Block end = b.Add(id + "e", x + 245, y - 8, 16, 16, id);
                b.Flow("F" + std::to_string(++flows), start, Side::Right, t1, Side::Left);
                b.Flow("F" + std::to_string(++flows), t1, Side::Right, t2, Side::Left);
                b.Flow("F" + std::to_string(++flows), t2, Side::Right, end, Side::Left);
                c += 2;
            } else {
                node = b.Add(id, x, laneY + 65, 90, 40, lanes[lane]);
                tasks[static_cast<std::size_t>(p)].push_back(node);
                c += 1;
            }
            if (!first)
                b.Flow("F" + std::to_string(++flows), previous, Side::Right, node, Side::Left);
            previous = node;
            first = false;
        }
    }
    for (int p = 0; p + 1 < recipe.pools; ++p) {
        const std::vector<Block>& upper = tasks[static_cast<std::size_t>(p)];
        const std::vector<Block>& lower = tasks[static_cast<std::size_t>(p) + 1];
        if (upper.empty() || lower.empty()) continue;
        for (int m = 0; m < recipe.messages; ++m) {
            const Block& a =
                upper[static_cast<std::size_t>(random.Below(static_cast<int>(upper.size())))];
            const Block& c =
                lower[static_cast<std::size_t>(random.Below(static_cast<int>(lower.size())))];
            const std::string id = "M" + std::to_string(p + 1) + "_" + std::to_string(m + 1);
            if (random.Below(2) == 0) {
                b.Flow(id, a, Side::Bottom, c, Side::Top);
            } else {
                b.Flow(id, c, Side::Top, a, Side::Bottom);
            }
        }
    }
    return b.drawing;
}

}  // namespace gridroute::bench

#endif
