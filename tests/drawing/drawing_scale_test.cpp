// Drawing units and cells: the scale "auto" chooses and the cells a span of
// units covers.
#include "drawing/drawing_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gridroute::drawing::AutoScale;
using gridroute::drawing::CellSpan;

struct AutoCase {
    const char* name;
    double width;
    double height;
    std::vector<double> smallerSides;
    int scale;
};

TEST(DrawingScale, AutoKeepsBlocksAFewLatticeStepsAcrossAndTheGridSmall) {
    const AutoCase cases[] = {
        {"blocks_of_cells", 1600, 1000, {40, 60, 40}, 1},
        {"median_just_below_twice_the_block_cells", 1600, 1000, {59.9, 59.9, 200}, 1},
        {"median_twice_the_block_cells", 1600, 1000, {10, 60, 60}, 2},
        {"pixels_of_a_screen_drawing", 3000, 2000, {80, 120, 80, 40}, 2},
        {"large_blocks", 10000, 8000, {500, 700, 900}, 16},
        {"small_blocks_on_a_wide_grid", 9000, 500, {20, 20}, 4},
        {"no_blocks", 4000, 100, {}, 1},
        {"no_blocks_wider_than_the_grid_cells", 4001, 100, {}, 2},
    };
    for (const AutoCase& c : cases)
        EXPECT_EQ(AutoScale(c.width, c.height, c.smallerSides), c.scale) << c.name;
}

// Whenever the median smaller side is at least the block cells.
TEST(DrawingScale, ADoubledDrawingGetsTwiceTheScale) {
    for (const double side : {30.0, 41.0, 59.5, 60.0, 97.0, 250.0}) {
        for (const double extent : {900.0, 3000.0, 5000.0, 12345.0}) {
            const std::vector<double> sides = {side, side * 2, side * 1.5};
            const std::vector<double> doubled = {side * 2, side * 4, side * 3};
            EXPECT_EQ(AutoScale(extent * 2, extent, doubled),
                      2 * AutoScale(extent, extent / 2, sides))
                << side << " " << extent;
        }
    }
}

TEST(DrawingScale, ASpanCoversTheCellsItTouches) {
    struct Span {
        double start;
        double length;
        int scale;
        int first;
        int count;
    };
    const Span spans[] = {
        {40, 60, 1, 40, 60},   // a unit is a cell
        {40, 60, 10, 4, 6},    // whole cells
        {43.5, 60, 10, 4, 7},  // 43.5 ... 103.5 touches cells 4 ... 10
        {40, 60.5, 10, 4, 7},  // the half unit beyond 100 reaches cell 10
        {40, 0.5, 10, 4, 1},   // less than a cell is one cell
        {-15, 10, 10, -2, 2},  // below 0: cells -2 and -1 hold -15 ... -5
    };
    for (const Span& s : spans) {
        int first = 0, count = 0;
        CellSpan(s.start, s.length, s.scale, first, count);
        EXPECT_EQ(first, s.first) << s.start << "+" << s.length << "/" << s.scale;
        EXPECT_EQ(count, s.count) << s.start << "+" << s.length << "/" << s.scale;
    }
}

}  // namespace
