// Floating ends: the port the layer chooses on a block for an end attached to
// the block (or to one of its sides), on small drawings whose best port is
// plain to see.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::End;
using gridroute::Point;
using gridroute::PortAt;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::Side;
using gridroute::Status;
using gridroute::StreamId;
using gridroute::StreamResult;

bool OnOutermostCells(const Rect& r, Point p) {
    const bool inside = p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
    const bool edge =
        p.x == r.x || p.x == r.x + r.width - 1 || p.y == r.y || p.y == r.y + r.height - 1;
    return inside && edge;
}

bool IsCorner(const Rect& r, Point p) {
    return (p.x == r.x || p.x == r.x + r.width - 1) && (p.y == r.y || p.y == r.y + r.height - 1);
}

// Two blocks, one stream floating on both, maybe blocks in the way.
struct PairCase {
    const char* name;
    Rect a;
    Rect b;
    std::vector<Rect> others;
    Side aSide;
    Side bSide;
    int bends;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class FloatingPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(FloatingPair, LeavesBySidesThatFaceEachOther) {
    const PairCase& c = GetParam();
    Diagram diagram(400, 300);
    const BlockId a = diagram.AddBlock(c.a).id;
    const BlockId b = diagram.AddBlock(c.b).id;
    for (const Rect& other : c.others)
        EXPECT_EQ(diagram.AddBlock(other).status, gridroute::Status::Ok);
    const StreamId s = diagram.AddStream(End::Floating(a), End::Floating(b)).id;
    diagram.Update();
    const StreamResult r = *diagram.GetResult(s);
    ASSERT_EQ(r.status, RouteStatus::Routed);
    ASSERT_TRUE(r.fromPort && r.toPort);
    EXPECT_EQ(r.fromPort->side, c.aSide);
    EXPECT_EQ(r.toPort->side, c.bSide);
    EXPECT_EQ(r.points.front(), r.fromPort->cell);
    EXPECT_EQ(r.points.back(), r.toPort->cell);
    EXPECT_EQ(r.bends, c.bends);
    EXPECT_FALSE(IsCorner(c.a, r.fromPort->cell));
    EXPECT_FALSE(IsCorner(c.b, r.toPort->cell));
}

const Rect kA{20, 20, 60, 40};
const Rect kFarRight{300, 120, 60, 40};

INSTANTIATE_TEST_SUITE_P(
    Pairs, FloatingPair,
    ::testing::Values(
        // Blocks in a row meet straight, also when their heights differ.
        PairCase{"in_a_row", {40, 100, 60, 40}, {240, 100, 60, 40}, {}, Side::Right, Side::Left, 0},
        PairCase{"in_a_row_unlike_heights",
                 {40, 100, 60, 40},
                 {240, 80, 60, 100},
                 {},
                 Side::Right,
                 Side::Left,
                 0},
        PairCase{"in_a_row_backwards",
                 {240, 100, 60, 40},
                 {40, 110, 60, 40},
                 {},
                 Side::Left,
                 Side::Right,
                 0},
        PairCase{
            "in_a_column", {100, 20, 60, 40}, {90, 200, 80, 40}, {}, Side::Bottom, Side::Top, 0},
        PairCase{"in_a_column_upwards",
                 {100, 200, 60, 40},
                 {100, 20, 60, 40},
                 {},
                 Side::Top,
                 Side::Bottom,
                 0},
        // Blocks apart on both axes meet in an L, the one that leaves the
        // first block across its longer distance when both are clear ...
        PairCase{"diagonal_wider_apart", kA, kFarRight, {}, Side::Right, Side::Top, 1},
        PairCase{"diagonal_taller_apart", kA, {120, 220, 60, 40}, {}, Side::Bottom, Side::Left, 1},
        // ... the other L when a block stands at the corner of the first,
        PairCase{"diagonal_first_corner_taken",
                 kA,
                 kFarRight,
                 {{280, 30, 50, 40}},
                 Side::Bottom,
                 Side::Left,
                 1},
        // ... and a Z through the gap when both corners are taken.
        PairCase{"diagonal_both_corners_taken",
                 kA,
                 kFarRight,
                 {{280, 30, 50, 40}, {40, 100, 60, 60}},
                 Side::Right,
                 Side::Left,
                 2},
        // A block between two blocks in a row, open below: around it in a
        // U out of their bottom sides rather than in four turns.
        PairCase{"in_a_row_with_a_block_between",
                 {40, 100, 60, 40},
                 {300, 100, 60, 40},
                 {{160, 20, 60, 150}},
                 Side::Bottom,
                 Side::Bottom,
                 2}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The offsets of the floating ends on one side follow where their other
// ends lie, whatever the order of the streams, and their routes stay apart:
// the two ends in line with the block leave its right side, the two below
// it its bottom, the one that turns first the farther right.
TEST(FloatingSide, SpreadsEndsInTheOrderOfTheirOtherEnds) {
    Diagram diagram(400, 300);
    const Rect source{40, 100, 40, 60};
    const BlockId a = diagram.AddBlock(source).id;
    // Four targets to the right, two of them below the block's rows, added
    // out of order.
    const std::vector<int> rows = {230, 110, 270, 140};
    std::vector<StreamId> streams;
    for (const int row : rows)
        streams.push_back(diagram.AddStream(End::Floating(a), End::AtPoint(330, row)).id);
    diagram.Update();
    std::vector<std::pair<int, int>> rowAndOffset;
    for (std::size_t k = 0; k < streams.size(); ++k) {
        const StreamResult r = *diagram.GetResult(streams[k]);
        ASSERT_EQ(r.status, RouteStatus::Routed) << k;
        ASSERT_TRUE(r.fromPort);
        const bool inLine = rows[k] < source.y + source.height;
        EXPECT_EQ(r.fromPort->side, inLine ? Side::Right : Side::Bottom) << k;
        EXPECT_FALSE(IsCorner(source, r.fromPort->cell)) << k;
        rowAndOffset.push_back({rows[k], r.fromPort->offset});
    }
    std::sort(rowAndOffset.begin(), rowAndOffset.end());
    EXPECT_LT(rowAndOffset[0].second, rowAndOffset[1].second);
    EXPECT_GT(rowAndOffset[2].second, rowAndOffset[3].second);
    // No route crosses another: every cell of the grid is on at most one.
    std::vector<int> covered(400 * 300, 0);
    for (const StreamId id : streams) {
        const std::vector<Point> points = diagram.GetResult(id)->points;
        std::vector<char> mine(400 * 300, 0);
        for (std::size_t k = 1; k < points.size(); ++k) {
            Point p = points[k - 1];
            const Point q = points[k];
            while (true) {
                mine[static_cast<std::size_t>(p.y) * 400 + p.x] = 1;
                if (p == q) break;
                p.x += (q.x > p.x) - (q.x < p.x);
                p.y += (q.y > p.y) - (q.y < p.y);
            }
        }
        for (std::size_t c = 0; c < mine.size(); ++c)
            covered[c] += mine[c];
    }
    EXPECT_EQ(*std::max_element(covered.begin(), covered.end()), 1);
}

// A process flowing left to right with a branch below its middle task and
// a loop from the last task back to the first: the loop leaves and enters
// by the top, the side away from the branch, and runs above every block; no
// route crosses another. Drawn the other way round (the branch above), the
// loop runs below.
TEST(FloatingLoop, RunsRoundTheOutsideOfTheBlocksItPasses) {
    for (const bool branchBelow : {true, false}) {
        Diagram diagram(600, 400);
        const int branchY = branchBelow ? 260 : 60;
        const BlockId a = diagram.AddBlock({40, 160, 60, 40}).id;
        const BlockId b = diagram.AddBlock({200, 160, 60, 40}).id;
        const BlockId c = diagram.AddBlock({360, 160, 60, 40}).id;
        const BlockId d = diagram.AddBlock({280, branchY, 60, 40}).id;
        for (const auto& [from, to] : {std::pair<BlockId, BlockId>{a, b}, {b, c}, {b, d}, {d, c}})
            ASSERT_EQ(diagram.AddStream(End::Floating(from), End::Floating(to)).status, Status::Ok);
        const StreamId loop = diagram.AddStream(End::Floating(c), End::Floating(a)).id;
        diagram.Update();
        const StreamResult r = *diagram.GetResult(loop);
        ASSERT_EQ(r.status, RouteStatus::Routed);
        const Side side = branchBelow ? Side::Top : Side::Bottom;
        EXPECT_EQ(r.fromPort->side, side);
        EXPECT_EQ(r.toPort->side, side);
        ASSERT_EQ(r.points.size(), 4u);
        const int lane = r.points[1].y;
        EXPECT_EQ(r.points[2].y, lane);
        if (branchBelow) {
            EXPECT_LT(lane, 160);
        } else {
            EXPECT_GT(lane, 199);
        }
        std::vector<int> covered(600 * 400, 0);
        for (const StreamId id : diagram.Order()) {
            const std::vector<Point>& points = diagram.GetResult(id)->points;
            for (std::size_t k = 1; k < points.size(); ++k) {
                Point p = points[k - 1];
                // The segment's cells, the corner at its end left to the next.
                while (p != points[k]) {
                    ++covered[static_cast<std::size_t>(p.y) * 600 + p.x];
                    p.x += (points[k].x > p.x) - (points[k].x < p.x);
                    p.y += (points[k].y > p.y) - (points[k].y < p.y);
                }
            }
        }
        EXPECT_EQ(*std::max_element(covered.begin(), covered.end()), 1) << branchBelow;
    }
}

// A loop's lane passes round the blocks of its flow and those it would run
// close to, not round blocks far above and below that no stream of its band
// reaches; a stream back to a block on other rows is no loop at all.
TEST(FloatingLoop, KeepsItsLaneNearItsRow) {
    Diagram diagram(600, 1000);
    const BlockId a = diagram.AddBlock({40, 460, 60, 40}).id;
    const BlockId b = diagram.AddBlock({200, 460, 60, 40}).id;
    const BlockId c = diagram.AddBlock({360, 460, 60, 40}).id;
    const BlockId low = diagram.AddBlock({40, 640, 60, 40}).id;
    ASSERT_EQ(diagram.AddBlock({200, 100, 60, 40}).status, Status::Ok);  // far above, unlinked
    ASSERT_EQ(diagram.AddBlock({200, 860, 60, 40}).status, Status::Ok);  // far below, unlinked
    for (const auto& [from, to] :
         {std::pair<BlockId, BlockId>{a, b}, {b, c}, {a, c}, {low, b}, {low, c}})
        ASSERT_EQ(diagram.AddStream(End::Floating(from), End::Floating(to)).status, Status::Ok);
    const StreamId loop = diagram.AddStream(End::Floating(c), End::Floating(a)).id;
    const StreamId down = diagram.AddStream(End::Floating(c), End::Floating(low)).id;
    diagram.Update();
    const StreamResult* r = diagram.GetResult(loop);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->status, RouteStatus::Routed);
    ASSERT_EQ(r->points.size(), 4u);
    EXPECT_EQ(r->fromPort->side, Side::Top);
    EXPECT_LT(r->points[1].y, 460);
    EXPECT_GT(r->points[1].y, 460 - 40);
    const StreamResult* d = diagram.GetResult(down);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->status, RouteStatus::Routed);
    EXPECT_NE(d->toPort->side, Side::Bottom);
    EXPECT_LE(d->points.size(), 3u);
}

TEST(FloatingSide, ManyEndsOnAShortSideShareNoCell) {
    Diagram diagram(300, 300);
    const Rect small{100, 100, 30, 12};
    const BlockId a = diagram.AddBlock(small).id;
    std::vector<StreamId> streams;
    for (int k = 0; k < 9; ++k)
        streams.push_back(diagram.AddStream(End::Floating(a), End::AtPoint(250, 20 + 30 * k)).id);
    diagram.Update();
    std::vector<Point> cells;
    for (const StreamId id : streams) {
        const std::optional<PortAt> port = diagram.GetResult(id)->fromPort;
        ASSERT_TRUE(port);
        EXPECT_TRUE(OnOutermostCells(small, port->cell));
        EXPECT_FALSE(IsCorner(small, port->cell));
        cells.push_back(port->cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_NE(cells[i], cells[j]) << i << " " << j;
    }
}

// A side that is walled in by a block next to it is left for another.
TEST(FloatingSide, SkipsAWalledInSide) {
    Diagram diagram(400, 300);
    const Rect source{40, 100, 60, 40};
    const Rect wall{100, 60, 20, 120};  // touches the source's right side
    const Rect target{300, 100, 60, 40};
    const BlockId a = diagram.AddBlock(source).id;
    EXPECT_EQ(diagram.AddBlock(wall).status, gridroute::Status::Ok);
    const BlockId b = diagram.AddBlock(target).id;
    const StreamId s = diagram.AddStream(End::Floating(a), End::Floating(b)).id;
    diagram.Update();
    const StreamResult r = *diagram.GetResult(s);
    ASSERT_EQ(r.status, RouteStatus::Routed);
    ASSERT_TRUE(r.fromPort);
    EXPECT_NE(r.fromPort->side, Side::Right);
    for (std::size_t k = 1; k < r.points.size(); ++k) {
        const Point p = r.points[k - 1];
        const Point q = r.points[k];
        const bool crossesWall =
            std::max(p.x, q.x) >= wall.x && std::min(p.x, q.x) < wall.x + wall.width &&
            std::max(p.y, q.y) >= wall.y && std::min(p.y, q.y) < wall.y + wall.height;
        EXPECT_FALSE(crossesWall) << k;
    }
}

// A side whose approach is walled in by a band of lines already drawn
// (which the choice of sides does not see) gives a much dearer route, and
// the other sides are tried.
TEST(FloatingSide, LeavesASideCrowdedWithLinesForAnother) {
    Diagram diagram(500, 300);
    const BlockId a = diagram.AddBlock({40, 130, 60, 40}).id;
    const BlockId b = diagram.AddBlock({300, 130, 60, 40}).id;
    for (int x = 250; x <= 296; ++x)
        EXPECT_EQ(diagram.AddFixedLine({{x, 100}, {x, 200}}).status, gridroute::Status::Ok);
    const StreamId s = diagram.AddStream(End::Floating(a), End::Floating(b)).id;
    const gridroute::UpdateReport report = diagram.Update();
    const StreamResult r = *diagram.GetResult(s);
    ASSERT_EQ(r.status, RouteStatus::Routed);
    EXPECT_GT(report.searches, 1);
    EXPECT_NE(r.toPort->side, Side::Left);
    EXPECT_EQ(r.points.back(), r.toPort->cell);
}

TEST(FloatingSide, OnAGivenSideChoosesOnlyTheOffset) {
    Diagram diagram(400, 300);
    const Rect source{40, 100, 60, 40};
    const BlockId a = diagram.AddBlock(source).id;
    const BlockId b = diagram.AddBlock({240, 60, 60, 40}).id;
    const StreamId s = diagram.AddStream(End::FloatingOnSide(a, Side::Top), End::Floating(b)).id;
    diagram.Update();
    const StreamResult r = *diagram.GetResult(s);
    ASSERT_EQ(r.status, RouteStatus::Routed);
    EXPECT_EQ(r.fromPort->side, Side::Top);
    EXPECT_EQ(r.fromPort->cell.y, source.y);
    // The target lies beyond the side's columns: the middle.
    EXPECT_EQ(r.fromPort->offset, (source.width - 1) / 2);
}

TEST(FloatingEnds, FollowTheirBlockAndAreRemovedWithIt) {
    Diagram diagram(400, 300);
    const BlockId a = diagram.AddBlock({40, 100, 60, 40}).id;
    const BlockId b = diagram.AddBlock({240, 100, 60, 40}).id;
    const StreamId s = diagram.AddStream(End::Floating(a), End::Floating(b)).id;
    diagram.Update();
    EXPECT_EQ(diagram.GetResult(s)->fromPort->side, Side::Right);
    // Moved below the other block, the first block leaves by its bottom side.
    ASSERT_EQ(diagram.MoveBlock(a, 240, 220), Status::Ok);
    gridroute::UpdateReport report = diagram.Update();
    EXPECT_EQ(report.changed, std::vector<StreamId>{s});
    EXPECT_EQ(diagram.GetResult(s)->fromPort->side, Side::Top);
    EXPECT_EQ(diagram.GetResult(s)->toPort->side, Side::Bottom);
    EXPECT_EQ(diagram.GetResult(s)->bends, 0);
    ASSERT_EQ(diagram.RemoveBlock(b), Status::Ok);
    report = diagram.Update();
    EXPECT_EQ(report.removed, std::vector<StreamId>{s});
}

TEST(FloatingEnds, AreRefusedOnNoBlockOrNoSide) {
    Diagram diagram(400, 300);
    const BlockId a = diagram.AddBlock({40, 100, 60, 40}).id;
    EXPECT_EQ(diagram.AddStream(End::Floating(BlockId{7}), End::AtPoint(1, 1)).status,
              Status::UnknownBlock);
    EXPECT_EQ(
        diagram.AddStream(End::FloatingOnSide(a, static_cast<Side>(9)), End::AtPoint(1, 1)).status,
        Status::BadEnd);
    EXPECT_EQ(diagram.AddStream(End::Floating(a), End::AtPoint(1, 1)).status, Status::Ok);
}

// The waypoints of a floating end's stream lie between its ends: an end far
// outside the grid once cost a probe every kWaypointSpan cells of the way.
TEST(FloatingEnds, AnOtherEndFarOutsideTheGridIsRefused) {
    const Point far[] = {{185, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, 100}};
    for (const Point p : far) {
        Diagram diagram(355, 209);
        const BlockId b = diagram.AddBlock({119, 112, 26, 38}).id;
        const StreamId s =
            diagram.AddStream(End::FloatingOnSide(b, Side::Top), End::AtPoint(p.x, p.y)).id;
        const StreamId t = diagram.AddStream(End::AtPoint(p.x, p.y), End::Floating(b)).id;
        diagram.Update();
        EXPECT_EQ(diagram.GetResult(s)->status, RouteStatus::EndOutsideGrid) << p.x << "," << p.y;
        EXPECT_EQ(diagram.GetResult(t)->status, RouteStatus::EndOutsideGrid) << p.x << "," << p.y;
    }
}

}  // namespace
