// The block index that follows a model from one update to the next, against
// looking at every block: after random edits (blocks added, removed, moved,
// some reaching outside the grid), every box meets the blocks a scan finds,
// each once, and the boxes that Take reports hold every block that changed.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/model.h"
#include "diagram/ports/port_sketch.h"

namespace gridroute {
namespace {

TEST(BlockIndex, FollowsEditsAsAScanOfEveryBlockWould) {
    std::mt19937 random(99);
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Model model;
    model.width = 700;
    model.height = 500;
    std::uint32_t last = 0;
    BlockIndex index;
    for (int update = 0; update < 150; ++update) {
        const std::map<std::uint32_t, BlockRecord> before = model.blocks;
        for (int edit = between(1, 4); edit > 0; --edit) {
            const int kind = between(0, 5);
            if (kind <= 1 || model.blocks.size() < 3) {
                model.blocks[++last].rect = {between(-40, 690), between(-40, 490), between(1, 150),
                                             between(1, 120)};
                continue;
            }
            auto block = model.blocks.begin();
            std::advance(block, between(0, static_cast<int>(model.blocks.size()) - 1));
            if (kind == 2) {
                model.blocks.erase(block);
            } else {
                block->second.rect.x += between(-6, 6);
                block->second.rect.y += between(-6, 6);
            }
        }
        const std::vector<CellBox> changed = index.Take(model);
        // A block added, removed or moved lies in a reported box, old and new.
        const auto reported = [&changed](const Rect& rect) {
            for (const CellBox& box : changed) {
                const CellBox r = BoxOf(rect);
                if (box.xMin <= r.xMin && box.xMax >= r.xMax && box.yMin <= r.yMin &&
                    box.yMax >= r.yMax) {
                    return true;
                }
            }
            return false;
        };
        for (const auto& entry : model.blocks) {
            const auto old = before.find(entry.first);
            if (old == before.end() || old->second.rect != entry.second.rect) {
                ASSERT_TRUE(reported(entry.second.rect)) << "update " << update;
                ASSERT_TRUE(old == before.end() || reported(old->second.rect));
            }
        }
        for (const auto& entry : before) {
            ASSERT_TRUE(model.blocks.count(entry.first) != 0 || reported(entry.second.rect));
        }
        for (int query = 0; query < 20; ++query) {
            const long long x = between(-20, 700), y = between(-20, 500);
            const CellBox box = Box(x, y, x + between(0, 120), y + between(0, 90));
            // Blocks wholly outside the grid's buckets are not indexed.
            std::multiset<std::uint32_t> want;
            for (const auto& entry : model.blocks) {
                const Rect& r = entry.second.rect;
                const bool indexed = r.x + r.width > 0 && r.y + r.height > 0;
                if (indexed && Overlap(BoxOf(r), box)) want.insert(entry.first);
            }
            std::multiset<std::uint32_t> got;
            index.ForEachMeeting(box.xMin, box.yMin, box.xMax, box.yMax,
                                 [&got](std::uint32_t id, const Rect&, bool) { got.insert(id); });
            ASSERT_EQ(got, want) << "update " << update << " query " << query;
            ASSERT_EQ(index.CountMeeting(box.xMin, box.yMin, box.xMax, box.yMax, 0),
                      static_cast<int>(want.size()));
        }
    }
}

}  // namespace
}  // namespace gridroute
