// Random block diagrams like the ones editors draw, for the quality tests,
// the benchmark and the quality table: blocks placed apart on the grid, and
// streams between ports on their sides. Most streams run forwards, from a
// block's right side to the left side of a block further right; some run
// backwards (a recycle: right side to the left side of a block further left),
// some from a block's bottom to the top of a block below, and a few have a
// free end (a feed from a column at the left edge, a product to one at the
// right edge). Every stream has a tag. The same recipe gives the same drawing
// on every platform: the generator uses its own integer random numbers.
#ifndef GRIDROUTE_TESTING_BLOCK_DIAGRAM_H
#define GRIDROUTE_TESTING_BLOCK_DIAGRAM_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/types.h"
#include "testing/random_drawing.h"

namespace gridroute::test {

struct BlockDiagramRecipe {
    std::uint64_t seed = 1;
    int width = 1600;
    int height = 1000;
    int blocks = 30;
    int streams = 40;
    int backwardPercent = 10;  // recycles, right side to the left side of a block further left
    int downwardPercent = 10;  // bottom side to the top side of a block further down
    int freeEndPercent = 5;    // a feed from the left edge or a product to the right edge
    int sizedTagPercent = 50;  // tags with a character size of their own
};

// The three sizes of the comparison with other routers.
inline BlockDiagramRecipe SmallBlockDiagram(std::uint64_t seed) {
    BlockDiagramRecipe r;
    r.seed = seed;
    return r;
}
inline BlockDiagramRecipe MediumBlockDiagram(std::uint64_t seed) {
    BlockDiagramRecipe r;
    r.seed = seed;
    r.width = 4000;
    r.height = 3000;
    r.blocks = 200;
    r.streams = 300;
    return r;
}
inline BlockDiagramRecipe LargeBlockDiagram(std::uint64_t seed) {
    BlockDiagramRecipe r;
    r.seed = seed;
    r.width = 8000;
    r.height = 6000;
    r.blocks = 800;
    r.streams = 1200;
    return r;
}

// A drawing as plain values. A port end names its block by its place in
// `blocks` plus 1 (BlockId{1} is blocks[0]); LoadBlockDiagram turns those
// into the handles a diagram gives.
struct BlockDiagram {
    int width = 0;
    int height = 0;
    std::vector<gridroute::Rect> blocks;
    std::vector<gridroute::StreamSpec> streams;  // in routing order
};

namespace block_diagram_detail {

constexpr int kMinBlockWidth = 40;
constexpr int kMaxBlockWidth = 120;
constexpr int kMinBlockHeight = 30;
constexpr int kMaxBlockHeight = 90;
constexpr int kBlockGap = 40;     // free cells kept between two blocks
constexpr int kEdgeMargin = 40;   // free cells kept along the grid's edges
constexpr int kPortPitch = 10;    // ports of one side lie this far apart around its middle
constexpr int kNearestPeers = 4;  // a stream joins a block to one of its nearest in the direction
constexpr int kEdgeColumn = 10;   // the column of a free end from the grid's edge
constexpr int kEdgeBlocksPercent = 10;  // a free end joins a block of the tenth nearest its edge
constexpr int kSnap = 10;               // blocks lie on multiples of this many cells

inline bool Apart(const gridroute::Rect& a, const gridroute::Rect& b) {
    return a.x + a.width + kBlockGap <= b.x || b.x + b.width + kBlockGap <= a.x ||
           a.y + a.height + kBlockGap <= b.y || b.y + b.height + kBlockGap <= a.y;
}

inline long long CentreX2(const gridroute::Rect& r) {
    return 2LL * r.x + r.width;
}
inline long long CentreY2(const gridroute::Rect& r) {
    return 2LL * r.y + r.height;
}

// Hands out the ports of each side: the middle first, then kPortPitch cells
// either way, alternating, never on a corner cell and never twice.
class PortPlan {
  public:
    explicit PortPlan(const std::vector<gridroute::Rect>& blocks)
        : blocks(blocks), used(blocks.size()) {}

    // A new port on the side [none left: false].
    bool Take(int block, gridroute::Side side, gridroute::End& end) {
        const gridroute::Rect& r = blocks[block];
        const bool upright = side == gridroute::Side::Left || side == gridroute::Side::Right;
        const int length = upright ? r.height : r.width;
        int& n = used[block][static_cast<int>(side)];
        for (; n < 2 * length / kPortPitch + 1; ++n) {
            const int step = kPortPitch * ((n + 1) / 2) * (n % 2 ? 1 : -1);
            const int offset = length / 2 + step;
            if (offset >= 1 && offset <= length - 2) {
                ++n;
                end = gridroute::End::AtPort(
                    gridroute::BlockId{static_cast<std::uint32_t>(block + 1)}, side, offset);
                return true;
            }
        }
        return false;
    }

  private:
    const std::vector<gridroute::Rect>& blocks;
    std::vector<std::array<int, 4>> used;
};

// One of the kNearestPeers blocks nearest to `from` that `wanted` accepts
// [none: -1].
template <typename Wanted>
int NearPeer(const std::vector<gridroute::Rect>& blocks, int from, Wanted wanted,
             DrawingRandom& rng) {
    std::vector<int> peers;
    for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
        if (i != from && wanted(blocks[from], blocks[i])) peers.push_back(i);
    }
    if (peers.empty()) return -1;
    const auto distance = [&](int i) {
        const long long dx = CentreX2(blocks[i]) - CentreX2(blocks[from]);
        const long long dy = CentreY2(blocks[i]) - CentreY2(blocks[from]);
        return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    };
    const int nearest = std::min<int>(kNearestPeers, static_cast<int>(peers.size()));
    std::partial_sort(peers.begin(), peers.begin() + nearest, peers.end(), [&](int a, int b) {
        return distance(a) != distance(b) ? distance(a) < distance(b) : a < b;
    });
    return peers[rng.Between(0, nearest - 1)];
}

// A block among the kEdgeBlocksPercent of all nearest the left (or the
// right) edge of the grid.
inline int EdgeBlock(const std::vector<gridroute::Rect>& blocks, bool left, DrawingRandom& rng) {
    std::vector<int> order(blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto key = [&](int i) { return left ? CentreX2(blocks[i]) : -CentreX2(blocks[i]); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    const int count = std::max(1, static_cast<int>(blocks.size()) * kEdgeBlocksPercent / 100);
    return order[rng.Between(0, count - 1)];
}

inline gridroute::Tag StreamTag(int index, DrawingRandom& rng, int sizedPercent) {
    gridroute::Tag tag;
    tag.text = "S" + std::to_string(index + 1);
    if (rng.Percent(40)) tag.text += rng.Percent(50) ? " feed" : " out";
    if (rng.Percent(sizedPercent)) tag.size = rng.Between(6, 10);
    return tag;
}

}  // namespace block_diagram_detail

inline BlockDiagram MakeBlockDiagram(const BlockDiagramRecipe& recipe) {
    using namespace block_diagram_detail;
    using gridroute::End;
    using gridroute::Rect;
    using gridroute::Side;
    DrawingRandom rng(recipe.seed);
    BlockDiagram d;
    d.width = recipe.width;
    d.height = recipe.height;
    for (int attempt = 0;
         attempt < recipe.blocks * 50 && static_cast<int>(d.blocks.size()) < recipe.blocks;
         ++attempt) {
        Rect r;
        r.width = rng.Between(kMinBlockWidth / 10, kMaxBlockWidth / 10) * 10;
        r.height = rng.Between(kMinBlockHeight / 10, kMaxBlockHeight / 10) * 10;
        r.x = rng.Between(kEdgeMargin / kSnap, (recipe.width - kEdgeMargin - r.width) / kSnap) *
              kSnap;
        r.y = rng.Between(kEdgeMargin / kSnap, (recipe.height - kEdgeMargin - r.height) / kSnap) *
              kSnap;
        if (r.x + r.width + kEdgeMargin > recipe.width ||
            r.y + r.height + kEdgeMargin > recipe.height) {
            continue;  // the grid is too small
        }
        if (std::all_of(d.blocks.begin(), d.blocks.end(),
                        [&](const Rect& other) { return Apart(r, other); })) {
            d.blocks.push_back(r);
        }
    }
    const int blocks = static_cast<int>(d.blocks.size());
    if (blocks < 2) return d;
    PortPlan ports(d.blocks);
    const auto rightOf = [](const Rect& a, const Rect& b) { return b.x >= a.x + a.width; };
    const auto leftOf = [](const Rect& a, const Rect& b) { return b.x + b.width <= a.x; };
    const auto below = [](const Rect& a, const Rect& b) { return b.y >= a.y + a.height; };
    for (int attempt = 0;
         attempt < recipe.streams * 20 && static_cast<int>(d.streams.size()) < recipe.streams;
         ++attempt) {
        const int from = rng.Between(0, blocks - 1);
        const int roll = rng.Between(0, 99);
        gridroute::StreamSpec spec;
        bool made = false;
        if (roll < recipe.freeEndPercent) {
            const bool feed = rng.Percent(50);
            const int block = EdgeBlock(d.blocks, feed, rng);
            if (feed) {
                spec.from = End::OnColumn(kEdgeColumn);
                made = ports.Take(block, Side::Left, spec.to);
            } else {
                spec.to = End::OnColumn(recipe.width - 1 - kEdgeColumn);
                made = ports.Take(block, Side::Right, spec.from);
            }
        } else {
            Side fromSide = Side::Right;
            Side toSide = Side::Left;
            int to = -1;
            if (roll < recipe.freeEndPercent + recipe.backwardPercent) {
                to = NearPeer(d.blocks, from, leftOf, rng);
            } else if (roll <
                       recipe.freeEndPercent + recipe.backwardPercent + recipe.downwardPercent) {
                fromSide = Side::Bottom;
                toSide = Side::Top;
                to = NearPeer(d.blocks, from, below, rng);
            } else {
                to = NearPeer(d.blocks, from, rightOf, rng);
            }
            made =
                to >= 0 && ports.Take(from, fromSide, spec.from) && ports.Take(to, toSide, spec.to);
        }
        if (!made) continue;
        spec.tag = StreamTag(static_cast<int>(d.streams.size()), rng, recipe.sizedTagPercent);
        d.streams.push_back(spec);
    }
    return d;
}

// Adds the drawing's blocks and streams to an empty diagram of its size;
// the port ends name the diagram's own handles, and with `onBlocks` each is
// an end on its block instead, whose port the layer chooses. True when the
// diagram accepted every one of them.
inline bool LoadBlockDiagram(const BlockDiagram& d, gridroute::Diagram& diagram,
                             bool onBlocks = false) {
    bool accepted = true;
    std::vector<gridroute::BlockId> ids;
    for (const gridroute::Rect& block : d.blocks) {
        const gridroute::Added<gridroute::BlockId> added = diagram.AddBlock(block);
        accepted = accepted && added.status == gridroute::Status::Ok;
        ids.push_back(added.id);
    }
    const auto own = [&ids, onBlocks](gridroute::End end) {
        if (end.kind != gridroute::EndKind::Port) return end;
        const gridroute::BlockId block = ids[end.block.value - 1];
        if (onBlocks) return gridroute::End::Floating(block);
        end.block = block;
        return end;
    };
    for (const gridroute::StreamSpec& stream : d.streams) {
        const gridroute::Status status =
            diagram.AddStream(own(stream.from), own(stream.to), stream.tag).status;
        accepted = accepted && status == gridroute::Status::Ok;
    }
    return accepted;
}

}  // namespace gridroute::test

#endif
