// Drawing units and cells: the scale "auto" chooses and the cells a span of
// units covers.
#include "drawing/drawing_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gridroute::drawing::AutoScale;
using gridroute::drawing::CellSpan;
using gridroute::drawing::FacingGaps;
using gridroute::drawing::PortPitches;
using gridroute::drawing::ScaleFacts;
using gridroute::drawing::SidePort;
using gridroute::drawing::UnitRect;

// Checks, with small tables of numbers, how lengths in drawing units turn into whole cells. Two
// tests fix the scale AutoScale picks from the grid size, block sides, gaps and port pitches. Two
// more check FacingGaps and PortPitches, which measure the kinds of length ScaleFacts holds as
// gaps and pitches. The last checks how CellSpan lays a start and a length onto cells. The tests
// share no state, so their order does not matter.
struct AutoCase {
    const char* name;
    // Filled in order: width, height, smaller block sides, gaps, port pitches. An empty gap or
    // pitch list sets no limit on the scale.
    ScaleFacts facts;
    int scale;
};

TEST(DrawingScale, AutoKeepsBlocksGapsAndPortsAFewCellsAcrossAndTheGridSmall) {
    // The expected scales are powers of two that keep the median side at 30 cells or more: 60 / 30
    // gives 2, 59.9 stays at 1, and 700 / 30 = 23.3 goes down to 16. A wide grid pushes the other
    // way until it fits in 4000 cells: 9000 / 4000 = 2.25 goes up to 4, though blocks of 20 alone
    // would get 1.
    const AutoCase cases[] = {
        {"blocks_of_cells", {1600, 1000, {40, 60, 40}, {}, {}}, 1},
        {"median_just_below_twice_the_block_cells", {1600, 1000, {59.9, 59.9, 200}, {}, {}}, 1},
        {"median_twice_the_block_cells", {1600, 1000, {10, 60, 60}, {}, {}}, 2},
        {"pixels_of_a_screen_drawing", {3000, 2000, {80, 120, 80, 40}, {}, {}}, 2},
        {"large_blocks", {10000, 8000, {500, 700, 900}, {}, {}}, 16},
        {"small_blocks_on_a_wide_grid", {9000, 500, {20, 20}, {}, {}}, 4},
        {"no_blocks", {4000, 100, {}, {}, {}}, 1},
        {"no_blocks_wider_than_the_grid_cells", {4001, 100, {}, {}, {}}, 2},
        // Blocks would allow 2, but 30-unit gaps would become 15 cells and a
        // 10-unit port pitch 5: too narrow for routes side by side.
        {"generated_scene_ports_ten_apart", {4000, 3000, {60, 80, 100}, {30, 40, 90}, {10, 10}}, 1},
        {"gaps_of_twelve_allow_two", {4000, 3000, {60, 80, 100}, {12, 40, 90}, {}}, 2},
        {"gaps_just_below_twelve", {4000, 3000, {60, 80, 100}, {11.9, 40, 90}, {}}, 1},
        {"pitch_limits_large_blocks", {8000, 8000, {500, 700, 900}, {600}, {24, 30}}, 4},
        // The lower quartile: one narrow gap among many wide ones does not decide.
        {"one_narrow_gap", {10000, 8000, {500, 700, 900}, {2, 200, 200, 200, 200}, {}}, 16},
        {"the_grid_wins_over_narrow_gaps", {40000, 8000, {500}, {6}, {6}}, 16},
    };
    for (const AutoCase& c : cases)
        EXPECT_EQ(AutoScale(c.facts), c.scale) << c.name;
}

// Whenever each measure is at least its cells in units.
TEST(DrawingScale, ADoubledDrawingGetsTwiceTheScale) {
    // A median side of 20 would give scale 1 both before and after doubling, so the values start
    // where the rule can hold.
    for (const double side : {30.0, 41.0, 59.5, 60.0, 97.0, 250.0}) {
        for (const double gap : {6.0, 13.0, 40.0, 700.0}) {
            for (const double extent : {900.0, 3000.0, 5000.0, 12345.0}) {
                // No list is in ascending order: the median side, 1.5 * side, stands last, so it
                // cannot be taken by position.
                const ScaleFacts facts = {extent,
                                          extent / 2,
                                          {side, side * 2, side * 1.5},
                                          {gap, gap * 3, gap * 2},
                                          {gap * 1.5, gap}};
                ScaleFacts doubled = facts;
                doubled.width *= 2;
                doubled.height *= 2;
                // Pointers let the inner loop change the vectors inside doubled; a list of the
                // vectors themselves would hold copies.
                for (auto* list : {&doubled.smallerSides, &doubled.gaps, &doubled.pitches})
                    for (double& v : *list)
                        v *= 2;
                // For side 30, gap 6 and extent 900 the median side goes from 45 to 90, and the
                // scale from 1 to 2.
                EXPECT_EQ(AutoScale(doubled), 2 * AutoScale(facts))
                    << side << " " << gap << " " << extent;
            }
        }
    }
}

TEST(DrawingScale, GapsAreBetweenFacingBlocksOnly) {
    struct GapCase {
        const char* name;
        std::vector<UnitRect> blocks;
        std::vector<double> gaps;  // sorted
    };
    // Rectangles are x, y, width, height. With blocks at 0 ... 10, 18 ... 22 and 40 ... 50 in one
    // row, the gaps are 18 - 10 = 8 and 40 - 22 = 18; the 30 between the outer two is not
    // reported.
    const GapCase cases[] = {
        {"side_by_side", {{0, 0, 10, 10}, {25, 5, 10, 10}}, {15}},
        {"one_above_the_other", {{0, 0, 10, 10}, {4, 30, 10, 10}}, {20}},
        {"diagonal_blocks_do_not_face", {{0, 0, 10, 10}, {20, 20, 10, 10}}, {}},
        {"rows_that_only_touch_do_not_face", {{0, 0, 10, 10}, {20, 10, 10, 10}}, {}},
        {"touching_blocks_leave_no_gap", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {}},
        {"overlapping_blocks_leave_no_gap", {{0, 0, 10, 10}, {5, 2, 10, 10}}, {}},
        {"the_nearest_hides_the_farther",
         {{0, 0, 10, 10}, {18, 0, 4, 10}, {40, 0, 10, 10}},
         {8, 18}},
        {"a_touching_neighbour_hides_the_farther",
         {{0, 0, 10, 10}, {10, 0, 4, 10}, {40, 0, 10, 10}},
         {26}},
        {"a_block_beside_the_row_does_not_hide",
         {{0, 0, 10, 10}, {12, 20, 4, 4}, {40, 0, 10, 10}},
         {30}},
        {"in_any_order", {{40, 0, 10, 10}, {0, 0, 10, 10}, {18, 0, 4, 10}}, {8, 18}},
    };
    for (const GapCase& c : cases) {
        std::vector<double> gaps = FacingGaps(c.blocks);
        // Sorting keeps the test independent of the order in which the gaps are found.
        std::sort(gaps.begin(), gaps.end());
        EXPECT_EQ(gaps, c.gaps) << c.name;
    }
}

TEST(DrawingScale, PitchesAreBetweenNeighbouringPortsOnOneSide) {
    // Each port is block, side, position along the side. The first side holds 10, 20, 20, 30 once
    // sorted, so its steps are 10, 0 and 10, and the 0 is dropped.
    const std::vector<SidePort> ports = {{0, 1, 30}, {0, 1, 10},   {0, 1, 20},
                                         {0, 1, 20},  // 10 and 10; a shared port gives none
                                         {0, 2, 25},  // alone on its side
                                         {1, 1, 12}, {1, 1, 19.5},  // 7.5 on another block
                                         {2, 0, 5}};
    std::vector<double> pitches = PortPitches(ports);
    std::sort(pitches.begin(), pitches.end());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(pitches, (std::vector<double>{7.5, 10, 10}));
}

TEST(DrawingScale, ASpanCoversTheCellsItTouches) {
    struct Span {
        double start;
        double length;
        int scale;
        int first;
        int count;
    };
    // The first cell is start / scale rounded down, also below 0: -15 / 10 gives -2, where cutting
    // off the decimals would give -1. An end exactly on a cell boundary does not touch the next
    // cell, so 40 ... 100 stops at cell 9.
    const Span spans[] = {
        {40, 60, 1, 40, 60},   // a unit is a cell
        {40, 60, 10, 4, 6},    // whole cells
        {43.5, 60, 10, 4, 7},  // 43.5 ... 103.5 touches cells 4 ... 10
        {40, 60.5, 10, 4, 7},  // the half unit beyond 100 reaches cell 10
        {40, 0.5, 10, 4, 1},   // less than a cell is one cell
        {-15, 10, 10, -2, 2},  // below 0: cells -2 and -1 hold -15 ... -5
    };
    for (const Span& s : spans) {
        // CellSpan returns its results through these two. No row expects 0 for either, so a value
        // left unset would fail.
        int first = 0, count = 0;
        CellSpan(s.start, s.length, s.scale, first, count);
        EXPECT_EQ(first, s.first) << s.start << "+" << s.length << "/" << s.scale;
        EXPECT_EQ(count, s.count) << s.start << "+" << s.length << "/" << s.scale;
    }
}

}  // namespace
