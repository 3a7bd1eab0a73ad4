/*
 * Checks MeasureDrawing in three ways: on small drawings whose counts are worked out by hand, on
 * random drawings against a slow count of every cell, and on one nested drawing for the faults of
 * routes with containers. The hand-made cases start from a default DrawingMeasures, set the fields
 * they expect and compare a flat list of numbers, so a count that should have stayed 0 fails as
 * well. The slow count first gathers the cells of all lines, then walks each route, and last looks
 * at crossings, shared cells and tags, which need every line and tag to be known. TagBox is
 * checked by itself, with sizes that leave no box and one that overflows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "gridroute/diagram/measures.h"
#include "testing/plain_seams.h"
#include "testing/random_drawing.h"

namespace {

using gridroute::DrawingMeasures;
using gridroute::MeasuredStream;
using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::Tag;
using Line = std::vector<Point>;

// The hand-made cases use the full grid, columns 0 to 199 and rows 0 to 149. The random drawings
// use a quarter of each side, at most 50 by 37, so that lines and boxes meet often.
constexpr int WIDTH = 200;
constexpr int HEIGHT = 150;

MeasuredStream Routed(Line points, bool freeEnd = false) {
    MeasuredStream s;
    s.status = RouteStatus::Routed;
    s.points = std::move(points);
    s.freeEnd = freeEnd;
    return s;
}

// The stream has no points, so it can add to the counts of streams and failures but not to the
// length.
MeasuredStream Failed(RouteStatus status) {
    MeasuredStream s;
    s.status = status;
    return s;
}

// Works on a routed or a failed stream alike, since a tag counts whether or not its stream has a
// route.
MeasuredStream Tagged(MeasuredStream s, Rect box) {
    s.tagBox = box;
    return s;
}

// One comparison of this list covers 21 fields. A field missing from it is not checked by the
// hand-made cases; the two container counts are left out and are looked at by name in
// NestingFaults.
std::vector<long long> Fields(const DrawingMeasures& m) {
    return {m.streams,      m.routed,      m.failed,          m.refused,   m.noWayOut,
            m.noRoute,      m.gaveUp,      m.pending,         m.length,    m.bends,
            m.crossings,    m.sharedCells, m.cellsNearBlocks, m.detour,    m.longDetours,
            m.tags,         m.tagsCrossed, m.tagsOnBlock,     m.tagsOnTag, m.routesThroughBlocks,
            m.cellsInBlocks};
}

struct Case {
    const char* name;
    std::vector<Rect> blocks;
    std::vector<Line> fixedLines;
    std::vector<MeasuredStream> streams;
    std::function<void(DrawingMeasures&)> expect;  // sets the fields that are not 0
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise print the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Measures : public ::testing::TestWithParam<Case> {};

// The expected measures are built by the case itself, so each case names only the fields it is
// about and those that follow from its lines.
TEST_P(Measures, CountsWhatTheDrawingShows) {
    const Case& c = GetParam();
    DrawingMeasures expected;
    c.expect(expected);
    const DrawingMeasures got =
        gridroute::MeasureDrawing(WIDTH, HEIGHT, c.blocks, c.fixedLines, c.streams);
    EXPECT_EQ(Fields(got), Fields(expected)) << "in the order of DrawingMeasures' fields";
}

const Rect BLOCK{40, 40, 20, 20};  // columns and rows 40 ... 59

INSTANTIATE_TEST_SUITE_P(
    Drawings, Measures,
    ::testing::Values(
        Case{"an empty drawing", {}, {}, {}, [](DrawingMeasures&) {}},
        Case{"every reason of failure is told apart",
             {},
             {},
             {Failed(RouteStatus::EndOutsideGrid), Failed(RouteStatus::BothEndsFree),
              Failed(RouteStatus::NoWayOut), Failed(RouteStatus::NoRoute),
              Failed(RouteStatus::GaveUp), Failed(RouteStatus::Pending)},
             [](DrawingMeasures& m) {
                 m.streams = m.failed = 6;
                 // EndOutsideGrid and BothEndsFree are both counted as refused, while the other
                 // four have a field each. Pending counts among the failed too.
                 m.refused = 2;
                 m.noWayOut = m.noRoute = m.gaveUp = m.pending = 1;
             }},
        Case{"length, bends and the detour over the distance of the ends",
             {},
             {},
             {Routed({{10, 10}, {10, 0}, {20, 0}, {20, 20}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 1;
                 // The segments are 10, 10 and 20 long. The ends are 10 columns and 10 rows apart,
                 // so the detour is 40 - 20 = 20.
                 m.length = 40;
                 m.bends = 2;
                 m.detour = 20;
             }},
        Case{"a free end counts its column only, and a detour of 200 is long",
             {},
             {},
             {Routed({{10, 10}, {10, 140}, {60, 140}, {60, 10}, {90, 10}}, true)},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 1;
                 // The segments are 130, 50, 130 and 30 long. The ends are 80 columns apart, so
                 // the detour is 340 - 80 = 260, enough to be a long one.
                 m.length = 340;
                 m.bends = 3;
                 m.detour = 260;
                 m.longDetours = 1;
             }},
        Case{"a crossing of two routes, and of a route with a fixed line",
             {},
             {{{100, 5}, {100, 140}}},
             {Routed({{10, 50}, {150, 50}}), Routed({{50, 10}, {50, 90}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 2;
                 m.length = 140 + 80;
                 // The row of the first route meets the fixed line at (100, 50) and the second
                 // route at (50, 50).
                 m.crossings = 2;
             }},
        Case{"fixed lines alone cross and share nothing that counts",
             {},
             {{{10, 50}, {150, 50}}, {{50, 10}, {50, 90}}, {{20, 50}, {60, 50}}},
             {Routed({{100, 10}, {100, 90}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 1;
                 m.length = 80;
                 // Only the route's meeting with the first fixed line at (100, 50) counts. The
                 // fixed lines cross at (50, 50) and two of them share columns 20 to 60 of row 50,
                 // but no route takes part.
                 m.crossings = 1;
             }},
        Case{"routes touching at a corner cross there and share the cell both ways",
             {},
             {},
             {Routed({{10, 50}, {50, 50}, {50, 90}}), Routed({{50, 10}, {50, 50}, {90, 50}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 2;
                 m.length = 160;
                 m.bends = 2;
                 // Each route has both a horizontal and a vertical segment ending at (50, 50). The
                 // pair counts one crossing there, but the cell is shared once along the row and
                 // once along the column.
                 m.crossings = 1;
                 m.sharedCells = 2;
             }},
        Case{"cells shared by two routes along a row, and none by a route doubling back",
             {},
             {},
             {Routed({{10, 50}, {90, 50}}), Routed({{30, 50}, {60, 50}}),
              Routed({{10, 100}, {60, 100}, {30, 100}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 3;
                 m.length = 80 + 30 + 80;
                 // Turning straight back counts as a bend. That route runs 50 + 30 cells between
                 // ends 20 apart, a detour of 60.
                 m.bends = 1;
                 m.detour = 60;
                 // These are columns 30 to 60 of row 50. The third route covers part of its own
                 // row twice, but sharing needs two different lines.
                 m.sharedCells = 31;
             }},
        Case{"three routes along one column share each cell once",
             {},
             {},
             {Routed({{70, 10}, {70, 40}}), Routed({{70, 20}, {70, 50}}),
              Routed({{70, 30}, {70, 60}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 3;
                 m.length = 90;
                 // Rows 30 to 40 hold all three routes and still count once each.
                 m.sharedCells = 31;  // rows 20 ... 50
             }},
        Case{"cells within 5 of a block count, away from the route's ends",
             {BLOCK},
             {},
             {Routed({{0, 64}, {150, 64}}), Routed({{0, 65}, {150, 65}}),
              Routed({{59, 50}, {150, 50}}), Routed({{30, 30}, {30, 100}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 4;
                 m.length = 150 + 150 + 91 + 70;
                 // The route down column 30 crosses rows 64 and 65. The one along row 50 starts at
                 // column 59, too far right to meet it.
                 m.crossings = 2;
                 // Row 64 is 5 below the block's last row 59 and row 65 is 6 below. The third
                 // route is near only in its first cells, which don't count, and column 30 is 10
                 // left of the block.
                 m.cellsNearBlocks = 30;  // columns 35 ... 64 of row 64 only
             }},
        Case{"the first and last 10 cells of a route are not counted",
             {BLOCK},
             {},
             {Routed({{64, 50}, {64, 61}, {80, 61}}), Routed({{45, 63}, {45, 100}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 2;
                 m.length = 27 + 37;
                 m.bends = 1;
                 // the first counts cells 10 ... 17 of its 28, of which (64, 60) and
                 // (64, 61) are near; the second is near in its first 10 cells only
                 m.cellsNearBlocks = 2;
             }},
        Case{"the cells of a route in a block count, its end cells not",
             {BLOCK, {50, 40, 30, 5}},
             {},
             {Routed({{0, 50}, {150, 50}}), Routed({{59, 45}, {100, 45}}),
              Routed({{45, 0}, {45, 42}}), Routed({{0, 39}, {150, 39}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 4;
                 m.length = 150 + 41 + 42 + 150;
                 // The route down column 45 crosses the one along row 39.
                 m.crossings = 1;
                 // The first is near in columns 35 to 64. The second counts from its tenth step,
                 // column 69, to column 84, which is 5 beyond the smaller block. The third gets
                 // near only within its last 10 cells. The fourth is near one block or the other
                 // in columns 35 to 84.
                 m.cellsNearBlocks = 30 + 16 + 0 + 50;
                 // the first crosses 20 columns of BLOCK; the second leaves its
                 // edge; the third ends in both blocks, with 2 cells in them
                 // before its last; the fourth passes above
                 m.routesThroughBlocks = 2;
                 m.cellsInBlocks = 20 + 2;
             }},
        Case{"a tag crossed by a line, one on a block, two on each other, one clear",
             {BLOCK},
             {},
             {Tagged(Routed({{0, 120}, {150, 120}}), {10, 115, 20, 10}),
              Tagged(Failed(RouteStatus::NoRoute), {120, 5, 10, 10}),
              Tagged(Failed(RouteStatus::NoRoute), {55, 30, 20, 11}),
              Tagged(Failed(RouteStatus::NoRoute), {100, 60, 20, 10}),
              Tagged(Failed(RouteStatus::NoRoute), {115, 65, 20, 10})},
             [](DrawingMeasures& m) {
                 m.streams = 5;
                 m.routed = 1;
                 m.failed = m.noRoute = 4;
                 m.length = 150;
                 m.tags = 5;
                 // The line through the first tag is that stream's own route, which counts like
                 // any other.
                 m.tagsCrossed = 1;
                 // The tag covers rows 30 to 40 and so overlaps the block by its last row only.
                 m.tagsOnBlock = 1;
                 // The tags share columns 115 to 119 of rows 65 to 69, and each of the two is
                 // counted.
                 m.tagsOnTag = 2;
             }},
        Case{"slanted segments and points far outside the grid count for length only",
             {BLOCK},
             {{{0, 0}, {30, 30}}},
             {Routed({{10, 10}, {20, 20}}), Routed({{-2000000000, 64}, {2000000000, 64}})},
             [](DrawingMeasures& m) {
                 m.streams = m.routed = 2;
                 // The slanted segment counts its columns plus its rows, 10 + 10. The long one
                 // doesn't fit a 32-bit int, so the sum must be made in long long.
                 m.length = 20 + 4000000000LL;
                 // The long line is near the block in columns 35 to 64, although both its ends lie
                 // far outside the grid.
                 m.cellsNearBlocks = 30;
             }}));

TEST(TagBox, CoversTheTextStandingOnTheAnchorRow) {
    struct Row {
        Tag tag;
        // Without a value, the tag is expected to have no box at all.
        std::optional<Rect> box;
    };
    // The anchor's row is the last row of the box, so a height of 10 starts at row 42 - 10 + 1 =
    // 33 and a height of 8 at row 35. A tag without a size gets the height 10.
    const Point anchor{10, 42};
    const std::vector<Row> rows = {
        {{"Feed", std::nullopt}, Rect{10, 33, 24, 10}},  // 4 characters, 6 cells each
        {{"Feed", 8}, Rect{10, 35, 19, 8}},              // 4 x 8 x 3 / 5 = 19.2
        {{"Wärme", 10}, Rect{10, 33, 30, 10}},           // characters, not bytes
        {{"", std::nullopt}, std::nullopt},
        {{"Feed", 0}, std::nullopt},
        {{"x", 1}, std::nullopt},  // 3 / 5 of a cell
    };
    for (const Row& row : rows) {
        EXPECT_EQ(gridroute::TagBox(anchor, row.tag), row.box) << row.tag.text;
    }
    // A thousand characters at this size are far wider than an int can tell, so the width must
    // stop at INT_MAX and not wrap round.
    const std::optional<Rect> huge = gridroute::TagBox({0, 0}, {std::string(1000, 'm'), INT_MAX});
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->width, INT_MAX);
}

// The measures that look at more than one line, block or tag, counted cell
// by cell: every cell of every line, box by box, pair by pair.
struct PlainMeasures {
    long long crossings = 0;
    long long sharedCells = 0;
    long long cellsNearBlocks = 0;
    long long cellsInBlocks = 0;
    int routesThroughBlocks = 0;
    int tagsCrossed = 0;
    int tagsOnBlock = 0;
    int tagsOnTag = 0;
};

// The right and bottom edges are exclusive, so a rectangle without width or height contains
// nothing. The sums are widened to keep a rectangle near INT_MAX from overflowing.
bool Contains(const Rect& r, long long x, long long y) {
    return x >= r.x && x < static_cast<long long>(r.x) + r.width && y >= r.y &&
           y < static_cast<long long>(r.y) + r.height;
}

// Rectangles that only touch along an edge don't meet. The sizes are tested first because an empty
// rectangle lying inside another would pass the four comparisons.
bool Meet(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 &&
           a.x < static_cast<long long>(b.x) + b.width &&
           b.x < static_cast<long long>(a.x) + a.width &&
           a.y < static_cast<long long>(b.y) + b.height &&
           b.y < static_cast<long long>(a.y) + a.height;
}

// The plain answer to compare with, slow but simple. It uses the same constants for nearness as
// the measured code, so it checks the counting and not the constants.
PlainMeasures MeasureCellByCell(int width, int height, const std::vector<Rect>& blocks,
                                const std::vector<Line>& fixedLines,
                                const std::vector<MeasuredStream>& streams) {
    // Sets hold each cell once, so a line doubling back can't share a cell with itself. A corner
    // is in both sets, which lets it count in both directions.
    struct Cells {
        std::set<std::pair<int, int>> across;  // cells of horizontal segments
        std::set<std::pair<int, int>> down;    // cells of vertical segments
        bool route;
    };
    std::vector<Cells> lines;
    const auto add = [&lines](const Line& points, bool route) {
        Cells cells{{}, {}, route};
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point a = points[i - 1];
            const Point b = points[i];
            if (a.y == b.y) {
                // A repeated point has equal rows and lands here, where the test of the columns
                // makes it add nothing. A slanted segment matches neither branch and adds no
                // cells.
                for (int x = std::min(a.x, b.x); a.x != b.x && x <= std::max(a.x, b.x); ++x)
                    cells.across.insert({x, a.y});
            } else if (a.x == b.x) {
                for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
                    cells.down.insert({a.x, y});
            }
        }
        lines.push_back(cells);
    };
    for (const Line& line : fixedLines)
        add(line, false);
    // Seams are found on the blocks cut one cell beyond the grid.
    std::vector<Rect> cut;
    // With a grid 50 wide, a block at column 45 of width 20 is cut to columns 45 to 50, one beyond
    // the last column 49. A block wholly outside becomes empty, since its negative size is raised
    // to 0.
    for (const Rect& r : blocks) {
        const long long x0 = std::max<long long>(r.x, -1);
        const long long y0 = std::max<long long>(r.y, -1);
        const long long x1 = std::min<long long>(static_cast<long long>(r.x) + r.width, width + 1);
        const long long y1 =
            std::min<long long>(static_cast<long long>(r.y) + r.height, height + 1);
        cut.push_back({static_cast<int>(x0), static_cast<int>(y0),
                       static_cast<int>(std::max(0LL, x1 - x0)),
                       static_cast<int>(std::max(0LL, y1 - y0))});
    }
    PlainMeasures m;
    std::vector<Rect> tags;
    for (const MeasuredStream& s : streams) {
        // This comes before the test of the status, so the tags of failed streams are kept as
        // well.
        if (s.tagBox) tags.push_back(*s.tagBox);
        if (s.status != RouteStatus::Routed) continue;
        add(s.points, true);
        // Cells along the route, numbered from its first point; each corner
        // is the last cell of the segment before it.
        long long total = 0;
        // The total counts steps, so the cells have the numbers 0 to total. Slanted segments add
        // their columns plus their rows.
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            total += std::llabs(static_cast<long long>(s.points[i].x) - s.points[i - 1].x) +
                     std::llabs(static_cast<long long>(s.points[i].y) - s.points[i - 1].y);
        }
        long long along = 0;
        long long inBlocks = 0;
        for (std::size_t i = 1; i < s.points.size(); ++i) {
            const Point a = s.points[i - 1];
            const Point b = s.points[i];
            const int dx = (b.x > a.x) - (b.x < a.x);
            const int dy = (b.y > a.y) - (b.y < a.y);
            const long long length = std::llabs(static_cast<long long>(b.x) - a.x) +
                                     std::llabs(static_cast<long long>(b.y) - a.y);
            // Later segments start at 1 because their first cell was already counted as the last
            // cell of the segment before. Slanted segments have no cells to visit, but their
            // length is still added to along, which keeps the later numbers in step with total.
            for (long long k = i > 1 ? 1 : 0; (dx == 0 || dy == 0) && k <= length; ++k) {
                const long long x = a.x + k * dx;
                const long long y = a.y + k * dy;
                const bool inGrid = x >= 0 && x < width && y >= 0 && y < height;
                // The block is widened by the reach on every side and then tested like any
                // rectangle. A block of width 0 thereby still has a strip 2 * kNearBlockReach wide
                // around it.
                const bool near = std::any_of(blocks.begin(), blocks.end(), [&](const Rect& r) {
                    const Rect grown{r.x - gridroute::kNearBlockReach,
                                     r.y - gridroute::kNearBlockReach,
                                     r.width + 2 * gridroute::kNearBlockReach,
                                     r.height + 2 * gridroute::kNearBlockReach};
                    return Contains(grown, x, y);
                });
                // With 10 end cells and a total of 27, only the numbers 10 to 17 count. A route of
                // fewer than 20 steps has no cell that does.
                if (inGrid && near && along + k >= gridroute::kNearBlockEndCells &&
                    along + k <= total - gridroute::kNearBlockEndCells) {
                    ++m.cellsNearBlocks;
                }
                // A cell on a seam between blocks doesn't count as inside them. The seams are
                // looked up on the cut blocks, the containment on the blocks as given.
                const bool inBlock =
                    std::any_of(blocks.begin(), blocks.end(),
                                [&](const Rect& r) { return Contains(r, x, y); }) &&
                    !gridroute::test::IsSeamCell(cut, x, y);
                // Only the first and the last cell are left out here, since a route may end on a
                // block. Unlike nearness, this has no test against the grid.
                if (inBlock && along + k >= 1 && along + k <= total - 1) ++inBlocks;
            }
            along += length;
        }
        m.cellsInBlocks += inBlocks;
        // Adds one for the route, however many of its cells lie in blocks.
        m.routesThroughBlocks += inBlocks > 0;
    }
    // The key is the cell and the two line numbers, smaller first, so two lines that cross in both
    // directions at one corner count once.
    std::set<std::tuple<int, int, std::size_t, std::size_t>> crossings;
    std::set<std::pair<int, int>> all;
    for (const Cells& line : lines) {
        all.insert(line.across.begin(), line.across.end());
        all.insert(line.down.begin(), line.down.end());
    }
    for (const auto& [x, y] : all) {
        int across = 0, acrossRoutes = 0, down = 0, downRoutes = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool h = lines[i].across.count({x, y}) != 0;
            const bool v = lines[i].down.count({x, y}) != 0;
            across += h;
            acrossRoutes += h && lines[i].route;
            down += v;
            downRoutes += v && lines[i].route;
            // For each line running across the cell, every other line running down it makes a
            // crossing, provided one of the two is a route. A line crossing itself is passed over.
            for (std::size_t j = 0; j < lines.size() && h; ++j) {
                if (j != i && lines[j].down.count({x, y}) != 0 &&
                    (lines[i].route || lines[j].route))
                    crossings.insert({x, y, std::min(i, j), std::max(i, j)});
            }
        }
        // A cell adds at most 2, one for each direction, however many lines run through it. At
        // least one of those lines must be a route.
        m.sharedCells += (across >= 2 && acrossRoutes >= 1) + (down >= 2 && downRoutes >= 1);
    }
    m.crossings = static_cast<long long>(crossings.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Cells of fixed lines and of the tag's own route count too, and a tag counts once however
        // many cells run through it.
        m.tagsCrossed += std::any_of(all.begin(), all.end(), [&](const std::pair<int, int>& c) {
            return Contains(tags[i], c.first, c.second);
        });
        m.tagsOnBlock += std::any_of(blocks.begin(), blocks.end(),
                                     [&](const Rect& b) { return Meet(tags[i], b); });
        bool onTag = false;
        // A tag is not compared with itself, but two tags with the same box are both counted.
        for (std::size_t j = 0; j < tags.size(); ++j)
            onTag = onTag || (j != i && Meet(tags[i], tags[j]));
        m.tagsOnTag += onTag;
    }
    return m;
}

// Random lines of a few points on a small grid, reaching outside it, mostly
// orthogonal, with repeated points and a slanted segment now and then;
// blocks and tags of every size, some of them covering most of the grid.
TEST(Measures, EqualCountingCellByCellOnRandomDrawings) {
    gridroute::test::DrawingRandom rng(23);
    const auto line = [&rng]() {
        Line points{{rng.Between(-8, WIDTH / 4), rng.Between(-8, HEIGHT / 4)}};
        const int count = rng.Between(0, 5);
        for (int i = 0; i < count; ++i) {
            Point p = points.back();
            // Kinds 0 to 3 move along the row, 4 to 7 along the column, and 8 jumps to a new
            // point, usually on a slant. Kind 9 changes nothing and so repeats the point.
            const int kind = rng.Between(0, 9);
            if (kind < 4)
                p.x = rng.Between(-8, WIDTH / 4);
            else if (kind < 8)
                p.y = rng.Between(-8, HEIGHT / 4);
            else if (kind == 8)
                p = {rng.Between(-8, WIDTH / 4), rng.Between(-8, HEIGHT / 4)};
            points.push_back(p);
        }
        return points;
    };
    // A side may be 0, so empty boxes occur among both the blocks and the tags.
    const auto box = [&rng](int most) {
        return Rect{rng.Between(-10, WIDTH / 4), rng.Between(-10, HEIGHT / 4), rng.Between(0, most),
                    rng.Between(0, most)};
    };
    for (int drawing = 0; drawing < 300; ++drawing) {
        // The grid is 30 to 50 wide and 27 to 37 high, while points are drawn up to column 50 and
        // row 37, so lines also run out on the right and at the bottom.
        const int width = WIDTH / 4 - rng.Between(0, 20);
        const int height = HEIGHT / 4 - rng.Between(0, 10);
        std::vector<Rect> blocks;
        for (int i = rng.Between(0, 8); i > 0; --i)
            blocks.push_back(box(rng.Percent(10) ? 60 : 12));
        std::vector<Line> fixedLines;
        for (int i = rng.Between(0, 3); i > 0; --i)
            fixedLines.push_back(line());
        std::vector<MeasuredStream> streams;
        for (int i = rng.Between(0, 12); i > 0; --i) {
            MeasuredStream s = rng.Percent(80) ? Routed(line()) : Failed(RouteStatus::NoRoute);
            if (rng.Percent(60)) s.tagBox = box(rng.Percent(10) ? 50 : 10);
            streams.push_back(s);
        }
        const DrawingMeasures got =
            gridroute::MeasureDrawing(width, height, blocks, fixedLines, streams);
        const PlainMeasures want = MeasureCellByCell(width, height, blocks, fixedLines, streams);
        // Puts both results into lists of one type, in the order the failure message names them.
        // Only the counts that PlainMeasures has are compared; length, bends and detours are left
        // to the hand-made cases.
        const auto fields = [](long long crossings, long long sharedCells, long long near,
                               long long inBlocks, long long throughBlocks, long long tagsCrossed,
                               long long tagsOnBlock, long long tagsOnTag) {
            return std::vector<long long>{crossings,     sharedCells, near,        inBlocks,
                                          throughBlocks, tagsCrossed, tagsOnBlock, tagsOnTag};
        };
        const std::vector<long long> gotFields =
            fields(got.crossings, got.sharedCells, got.cellsNearBlocks, got.cellsInBlocks,
                   got.routesThroughBlocks, got.tagsCrossed, got.tagsOnBlock, got.tagsOnTag);
        const std::vector<long long> wantFields =
            fields(want.crossings, want.sharedCells, want.cellsNearBlocks, want.cellsInBlocks,
                   want.routesThroughBlocks, want.tagsCrossed, want.tagsOnBlock, want.tagsOnTag);
        ASSERT_EQ(gotFields, wantFields) << "drawing " << drawing
                                         << ": crossings, shared cells, cells near blocks, cells "
                                            "in blocks, routes through blocks, "
                                            "tags crossed, on a block, on a tag";
    }
}

}  // namespace

namespace {

// A pool (0) with two lanes across it (1, 2) and a sub-process (3) in the
// lower lane holding a task (4); a task (5) outside. Each case is one route
// and the nesting faults and nearness it counts.
struct NestingCase {
    // It also becomes part of the test's name, where GoogleTest allows only letters, digits and
    // underscores, so it has no spaces.
    const char* name;
    Line route;
    int reentries;
    int crossed;
    long long nearBlocks;
};

void PrintTo(const NestingCase& c, std::ostream* out) {
    *out << c.name;
}

class NestingFaults : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestingFaults, CountEachRouteAndContainer) {
    // The lanes split the pool at row 70. The sub-process covers columns 60 to 139 of rows 80 to
    // 109 and the task columns and rows 90 to 99.
    const std::vector<Rect> blocks = {{20, 20, 160, 100}, {20, 20, 160, 50}, {20, 70, 160, 50},
                                      {60, 80, 80, 30},   {90, 90, 10, 10},  {190, 130, 8, 8}};
    // Each entry is the index of the block that holds this one, or -1. The list is one shorter
    // than the blocks, and a block beyond its end has no container.
    const std::vector<int> parents = {-1, 0, 0, 2, 3};  // the last block: none, by length
    const DrawingMeasures m =
        gridroute::MeasureDrawing(WIDTH, HEIGHT, blocks, parents, {}, {Routed(GetParam().route)});
    EXPECT_EQ(m.containerReentries, GetParam().reentries);
    EXPECT_EQ(m.containersCrossed, GetParam().crossed);
    EXPECT_EQ(m.cellsNearBlocks, GetParam().nearBlocks);
}

// Lanes add no faults of their own: the route that leaves the pool also leaves and re-enters the
// upper lane, yet counts one re-entry, and the line along row 30 runs through pool and lane but
// counts one crossing. Row 84 passes through the sub-process 6 above the task, just beyond the
// reach of 5. The route out of the task is near it only down to row 104, within its first 10
// cells, so it counts no nearness.
INSTANTIATE_TEST_SUITE_P(
    Cases, NestingFaults,
    ::testing::Values(
        // Within the upper lane, far from the task: the lanes' and the pool's
        // borders count for no nearness.
        NestingCase{"InsideThePool", {{22, 30}, {178, 30}}, 0, 0, 0},
        NestingCase{"OutOfThePoolOnce", {{30, 30}, {30, 140}}, 0, 0, 0},
        NestingCase{
            "LeavesThePoolAndComesBack", {{30, 30}, {30, 140}, {170, 140}, {170, 30}}, 1, 0, 0},
        NestingCase{"ThroughTheSubProcessWithNoEndInIt",
                    {{30, 75}, {170, 75}, {170, 84}, {40, 84}},
                    0,
                    1,
                    0},
        NestingCase{"PastThePoolAlongItsFrameIsOutside", {{0, 10}, {199, 10}}, 0, 0, 0},
        // A segment far beyond the grid on both sides crosses the pool once.
        NestingCase{"ALongSegmentThroughThePool", {{INT_MIN, 30}, {INT_MAX, 30}}, 0, 1, 0},
        NestingCase{"FromTheTaskOutOfEverything", {{95, 95}, {95, 140}}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

}  // namespace
