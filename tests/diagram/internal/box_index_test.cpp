// The index of boxes by tile against looking at every box, on random boxes:
// small and large ones, empty ones, some far outside the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "diagram/cell_geometry.h"
#include "testing/random_drawing.h"

namespace gridroute {
namespace {

CellBox RandomBox(test::DrawingRandom& rng) {
    const int kind = rng.Between(0, 19);
    const long long x = rng.Between(-50, 300);
    const long long y = rng.Between(-50, 200);
    if (kind == 0) return Box(x, y, x - 1, y);  // empty
    if (kind == 1) return Box(x, y, x + rng.Between(100, 400), y + rng.Between(100, 300));
    if (kind == 2) return Box(INT_MIN, y, INT_MAX, y);              // a row across everything
    if (kind == 3) return Box(x + 1000000, y, x + 1000005, y + 3);  // far away
    return Box(x, y, x + rng.Between(0, 20), y + rng.Between(0, 20));
}

TEST(BoxIndex, VisitsEachOverlappingBoxOnceAsAScanOfAllBoxesWould) {
    test::DrawingRandom rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<CellBox> boxes;
        for (int i = rng.Between(0, 60); i > 0; --i)
            boxes.push_back(RandomBox(rng));
        const BoxIndex index(boxes);
        ASSERT_EQ(index.Size(), boxes.size());
        for (int q = 0; q < 30; ++q) {
            const CellBox query = RandomBox(rng);
            std::vector<std::size_t> want;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (Overlap(boxes[i], query)) want.push_back(i);
            }
            std::vector<std::size_t> got;
            index.ForEachOverlapping(query, [&got](std::size_t i) { got.push_back(i); });
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, want) << "round " << round << ", query " << q;
            EXPECT_EQ(index.AnyOverlapping(query), !want.empty());
        }
    }
}

}  // namespace
}  // namespace gridroute
