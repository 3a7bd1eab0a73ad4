// The port rule of floating ends, one row per numbered rule of port_plan.h,
// each on a small drawing of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include "diagram/model.h"
#include "diagram/ports/port_plan.h"

namespace gridroute {
namespace {

// A model of blocks and streams (block handles count from 1 in the order given).
Model Drawing(const std::vector<Rect>& blocks, const std::vector<StreamSpec>& streams) {
    Model model;
    model.width = 2000;
    model.height = 1000;
    for (const Rect& rect : blocks)
        model.blocks[++model.lastBlock].rect = rect;
    for (const StreamSpec& spec : streams) {
        model.streams[++model.lastStream].spec = spec;
        model.order.push_back(StreamId{model.lastStream});
    }
    return model;
}

const BlockId kA{1};
const BlockId kB{2};
const Rect kBlockA{100, 100, 40, 40};  // columns 100 ... 139, rows 100 ... 139

StreamSpec From(End from, End to) {
    return {from, to, std::nullopt};
}

struct RuleCase {
    const char* name;
    int rule;
    Model model;
    std::function<void(const std::vector<StreamPorts>&)> check;
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << "rule " << c.rule << ": " << c.name;
}

class PortRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PortRule, Holds) {
    const RuleCase& c = GetParam();
    const std::vector<StreamPorts> plan = PlanPorts(c.model);
    ASSERT_EQ(plan.size(), c.model.order.size());
    c.check(plan);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PortRule,
    ::testing::Values(
        // Blocks side by side whose rows overlap in 110 ... 139: both ends aim
        // at the overlap's middle and meet on one row.
        RuleCase{
            "blocks side by side meet straight", 1,
            Drawing({kBlockA, {400, 110, 40, 60}}, {From(End::Floating(kA), End::Floating(kB))}),
            [](const std::vector<StreamPorts>& plan) {
                const PortAt from = plan[0].from.at(0);
                const PortAt to = plan[0].to.at(0);
                EXPECT_EQ(from.side, Side::Right);
                EXPECT_EQ(to.side, Side::Left);
                EXPECT_EQ(from.cell.y, to.cell.y);
                EXPECT_GE(from.cell.y, 110);
                EXPECT_LE(from.cell.y, 139);
            }},
        // The side the ray toward the aim leaves through; a side named stays.
        RuleCase{"the side faces the aim, a named side stays", 2,
                 Drawing({kBlockA},
                         {From(End::Floating(kA), End::AtPoint(120, 10)),
                          From(End::Floating(kA), End::AtPoint(900, 125)),
                          From(End::FloatingOnSide(kA, Side::Bottom), End::AtPoint(120, 10))}),
                 [](const std::vector<StreamPorts>& plan) {
                     EXPECT_EQ(plan[0].from.at(0).side, Side::Top);
                     EXPECT_EQ(plan[1].from.at(0).side, Side::Right);
                     ASSERT_EQ(plan[2].from.size(), 1u);
                     EXPECT_EQ(plan[2].from[0].side, Side::Bottom);
                 }},
        // A side of 3 cells holds the one off its corners: the later end
        // moves to its next side.
        RuleCase{"a full side sends the latest end on", 3,
                 Drawing({{100, 100, 40, 3}}, {From(End::Floating(kA), End::AtPoint(900, 101)),
                                               From(End::Floating(kA), End::AtPoint(900, 101))}),
                 [](const std::vector<StreamPorts>& plan) {
                     EXPECT_EQ(plan[0].from.at(0).side, Side::Right);
                     EXPECT_EQ(plan[0].from.at(0).cell, (Point{139, 101}));
                     EXPECT_NE(plan[1].from.at(0).side, Side::Right);
                 }},
        // Ends aiming at one row are spread 10 cells apart, in the order
        // of their aims' angles, 5 cells clear of the corners.
        RuleCase{"ends of one side spread apart and clear of the corners", 4,
                 Drawing({kBlockA}, {From(End::Floating(kA), End::AtPoint(900, 100)),
                                     From(End::Floating(kA), End::AtPoint(400, 100)),
                                     From(End::Floating(kA), End::AtPoint(900, 139))}),
                 [](const std::vector<StreamPorts>& plan) {
                     std::vector<int> rows;
                     for (const StreamPorts& ports : plan) {
                         const PortAt port = ports.from.at(0);
                         EXPECT_EQ(port.side, Side::Right);
                         EXPECT_GE(port.cell.y, 105);  // 5 cells clear of the corners
                         EXPECT_LE(port.cell.y, 134);
                         rows.push_back(port.cell.y);
                     }
                     // The nearer point of the top row aims higher, so its line
                     // leaves above the other's.
                     EXPECT_LT(rows[1], rows[0]);
                     EXPECT_LT(rows[0], rows[2]);
                     EXPECT_GE(rows[0] - rows[1], 10);  // the ports' spacing
                     EXPECT_GE(rows[2] - rows[0], 10);
                 }},
        // A floating end has a reserve on another side; one on a named side
        // has none.
        RuleCase{
            "a free side has a reserve elsewhere", 5,
            Drawing({kBlockA}, {From(End::Floating(kA), End::AtPoint(900, 125)),
                                From(End::FloatingOnSide(kA, Side::Left), End::AtPoint(900, 125))}),
            [](const std::vector<StreamPorts>& plan) {
                ASSERT_EQ(plan[0].from.size(), 2u);
                EXPECT_NE(plan[0].from[1].side, plan[0].from[0].side);
                EXPECT_EQ(plan[1].from.size(), 1u);
            }},
        // Waypoints split a floating end's way into parts of at most
        // kWaypointSpan; a column end has none.
        RuleCase{"waypoints split the way, clear of blocks", 6,
                 Drawing({{20, 100, 40, 40}, {200, 400, 200, 200}},
                         {From(End::Floating(kA), End::AtPoint(1900, 900)),
                          From(End::Floating(kA), End::AtPoint(300, 120)),
                          From(End::Floating(kA), End::OnColumn(900))}),
                 [](const std::vector<StreamPorts>& plan) {
                     const PortAt from = plan[0].from.at(0);
                     const int distance =
                         std::abs(1900 - from.cell.x) + std::abs(900 - from.cell.y);
                     const int parts = (distance + kWaypointSpan - 1) / kWaypointSpan;
                     EXPECT_EQ(plan[0].waypoints.size(), static_cast<std::size_t>(parts - 1));
                     ASSERT_EQ(plan[1].waypoints.size(), 1u);  // at least two parts
                     for (const StreamPorts& ports : plan) {
                         for (const Point p : ports.waypoints) {
                             const bool inBlock = p.x >= 200 - kWaypointClearance &&
                                                  p.x < 400 + kWaypointClearance &&
                                                  p.y >= 400 - kWaypointClearance &&
                                                  p.y < 600 + kWaypointClearance;
                             EXPECT_FALSE(inBlock) << p.x << ", " << p.y;
                         }
                     }
                     EXPECT_TRUE(plan[2].waypoints.empty());
                 }}),
    [](const ::testing::TestParamInfo<RuleCase>& info) {
        return "Rule" + std::to_string(info.param.rule);
    });

}  // namespace
}  // namespace gridroute
