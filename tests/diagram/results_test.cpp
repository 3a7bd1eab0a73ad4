// Why a stream is not routed, and the warnings about a drawing that the
// layer routes anyway.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/constants.h"
#include "gridroute/diagram/diagram.h"
#include "gridroute/gridroute.h"
#include "testing/reference_search.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::End;
using gridroute::Point;
using gridroute::RouteStatus;
using gridroute::Side;
using gridroute::StreamId;
using gridroute::Warning;
using gridroute::WarningKind;

// A drawing with one stream and at most one block, with the outcome expected of it. The same row
// feeds a Diagram and, when a search ran without finding a route, the plain search too, so both
// judge the same grid, block and ends.
struct ReasonCase {
    const char* name;
    int width;
    int height;
    // Left empty by {} in the table; then neither the Diagram nor the plain search gets a block.
    std::optional<gridroute::Rect> block;
    End from;
    End to;
    RouteStatus status;
    // Expected count in the update's report: 0 when the ends alone rule a route out, 1 when a
    // search ran. A 1 with a status other than Routed also turns on the comparison of pass counts.
    int searches;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReasonCase; otherwise a failure prints the bytes of the struct instead of the case's name.
void PrintTo(const ReasonCase& c, std::ostream* out) {
    *out << c.name;
}

// The passes the plain search runs for the case's only stream.
int ReferencePasses(const ReasonCase& c) {
    RoutingArea area(c.width, c.height);
    if (c.block) {
        const gridroute::Rect& b = *c.block;
        // The area takes inclusive edges where a Rect has a corner and a size, hence the - 1, and
        // the larger row goes before the smaller. kWall {2, 0, 4, 48} becomes columns 2 to 5 and
        // rows 47 to 0.
        area.AddSolidRect(b.x, b.x + b.width - 1, b.y + b.height - 1, b.y);
    }
    // The coordinates are passed on as they stand, with no block or side resolved, so this helper
    // suits only ends given as points.
    area.InstallEndPoints(c.from.x, c.from.y, c.to.x, c.to.y);
    // All three buffers have kMaxRoutePoints entries, the same limit the search is given, so they
    // must grow together with it.
    std::vector<int> xs(kMaxRoutePoints), ys(kMaxRoutePoints), aux(kMaxRoutePoints);
    int numPoints = 0;
    return gridroute::test::ReferenceSolutionPath(area, kMaxRoutePoints, numPoints, xs.data(),
                                                  ys.data(), aux.data());
}

// Carries no state; each case builds its own Diagram, so the rows can run in any order or alone.
class DiagramReason : public ::testing::TestWithParam<ReasonCase> {};

// Follows one stream through its life: Pending once added, then given its final status by Update,
// which also reports how many searches it ran.
TEST_P(DiagramReason, SaysWhyAStreamIsNotRouted) {
    const ReasonCase& c = GetParam();
    Diagram diagram(c.width, c.height);
    if (c.block) {
        EXPECT_EQ(diagram.AddBlock(*c.block).status, gridroute::Status::Ok);
    }
    // The ends are not judged here: a stream with an end outside the grid still gets an id, and
    // the reason appears in its result after Update.
    const StreamId id = diagram.AddStream(c.from, c.to).id;
    EXPECT_EQ(diagram.GetResult(id)->status, RouteStatus::Pending);
    const gridroute::UpdateReport report = diagram.Update();
    const gridroute::StreamResult result = *diagram.GetResult(id);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(report.searches, c.searches);
    // Points are present exactly when the status is Routed, so a failed search must not leave a
    // partial route behind.
    EXPECT_EQ(result.points.empty(), c.status != RouteStatus::Routed);
    // The plain search agrees on how a search without a route ended: a
    // first pass without a step out (and a second that finds no path left),
    // fewer passes than it may run, or all of them. (The cases' ends are
    // points.)
    if (c.searches == 1 && c.status != RouteStatus::Routed) {
        // Runs only for rows where one search ended without a route; rows with 0 searches have no
        // passes to compare.
        const int passes = ReferencePasses(c);
        switch (c.status) {
            case RouteStatus::NoWayOut:
                EXPECT_EQ(passes, 2);
                break;
            case RouteStatus::NoRoute:
                EXPECT_LT(passes, MAX_EXPANSIONS);
                break;
            // GaveUp is the only status in the table that gets here, the one for a search stopped
            // by its bound.
            default:
                EXPECT_EQ(passes, MAX_EXPANSIONS);
                break;
        }
    }
}

// Covers columns 2 to 5 and rows 0 to 47, the full height of the 48-row grid in its case, so no
// row is left for a way past it.
const gridroute::Rect kWall{2, 0, 4, 48};  // across a grid 8 cells wide

// Each name becomes part of a test name, so it must be unique and use only letters, digits and
// underscores. The ends outside the grid sit just past its edge: 200 columns are numbered 0 to
// 199, so x = 200 and x = -1 both fail. The block of the last case covers columns 1000 to 1400 and
// rows 600 to 1000, which puts the goal (1200, 800) at its exact centre, 200 cells from each side.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DiagramReason,
    ::testing::Values(ReasonCase{"routed",
                                 200,
                                 100,
                                 {},
                                 End::AtPoint(10, 10),
                                 End::AtPoint(150, 80),
                                 RouteStatus::Routed,
                                 1},
                      ReasonCase{"both_ends_free",
                                 200,
                                 100,
                                 {},
                                 End::OnColumn(10),
                                 End::OnColumn(150),
                                 RouteStatus::BothEndsFree,
                                 0},
                      ReasonCase{"point_outside_the_grid",
                                 200,
                                 100,
                                 {},
                                 End::AtPoint(10, 10),
                                 End::AtPoint(200, 50),
                                 RouteStatus::EndOutsideGrid,
                                 0},
                      ReasonCase{"column_outside_the_grid",
                                 200,
                                 100,
                                 {},
                                 End::OnColumn(-1),
                                 End::AtPoint(10, 10),
                                 RouteStatus::EndOutsideGrid,
                                 0},
                      // A point's y is a row, never the free-end marker of the area.
                      ReasonCase{"point_at_the_free_marker_row",
                                 200,
                                 100,
                                 {},
                                 End::AtPoint(10, FREE_COORD),
                                 End::AtPoint(10, 10),
                                 RouteStatus::EndOutsideGrid,
                                 0},
                      ReasonCase{"no_way_out_of_a_narrow_grid",
                                 2,
                                 30,
                                 {},
                                 End::AtPoint(0, 0),
                                 End::AtPoint(1, 29),
                                 RouteStatus::NoWayOut,
                                 1},
                      ReasonCase{"no_route_past_a_wall", 8, 48, kWall, End::AtPoint(2, 24),
                                 End::AtPoint(1, 4), RouteStatus::NoRoute, 1},
                      // The goal deep inside a block: the search uses all its passes.
                      ReasonCase{"gave_up_on_a_goal_inside_a_block", 2400, 1600,
                                 gridroute::Rect{1000, 600, 401, 401}, End::AtPoint(60, 80),
                                 End::AtPoint(1200, 800), RouteStatus::GaveUp, 1}),
    [](const ::testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

// Keeps the order and the repeats, so one comparison checks how many warnings there are, their
// kinds and their order.
std::vector<WarningKind> Kinds(const std::vector<Warning>& warnings) {
    std::vector<WarningKind> kinds;
    for (const Warning& w : warnings)
        kinds.push_back(w.kind);
    return kinds;
}

// The streams use four different ports, and each end lies on its own block, which must not count
// as an end inside a block. Warnings are asked for without an Update.
TEST(DiagramWarnings, NoneForAClearDrawing) {
    Diagram diagram(200, 100);
    const BlockId a = diagram.AddBlock({10, 10, 20, 20}).id;
    const BlockId b = diagram.AddBlock({100, 10, 20, 20}).id;
    EXPECT_EQ(diagram.AddStream(End::AtPort(a, Side::Right), End::AtPort(b, Side::Left)).status,
              gridroute::Status::Ok);
    EXPECT_EQ(diagram.AddStream(End::AtPort(a, Side::Bottom), End::AtPort(b, Side::Bottom)).status,
              gridroute::Status::Ok);
    EXPECT_TRUE(diagram.Warnings().empty());
}

TEST(DiagramWarnings, OverlappingBlocksAreRoutedAnyway) {
    Diagram diagram(200, 100);
    const BlockId a = diagram.AddBlock({40, 30, 40, 20}).id;
    const BlockId b = diagram.AddBlock({79, 49, 20, 20}).id;  // shares the cell (79, 49)
    const StreamId s =
        diagram.AddStream(End::AtPort(a, Side::Left), End::AtPort(b, Side::Right)).id;
    const std::vector<Warning> warnings = diagram.Warnings();
    // Has to be an ASSERT: the lines below index the list, which would be out of range if no
    // warning came.
    ASSERT_EQ(Kinds(warnings), std::vector<WarningKind>{WarningKind::BlocksOverlap});
    EXPECT_EQ(warnings[0].block, a);
    EXPECT_EQ(warnings[0].otherBlock, b);
    EXPECT_EQ(warnings[0].message, "blocks 1 and 2 overlap");
    diagram.Update();
    EXPECT_EQ(diagram.GetResult(s)->status, RouteStatus::Routed);
    // One cell right and down, b starts at (80, 50) while a ends at (79, 49). The blocks now touch
    // only at a corner and share no cell, and the warning goes without another Update.
    ASSERT_EQ(diagram.MoveBlock(b, 80, 50), gridroute::Status::Ok);
    EXPECT_TRUE(diagram.Warnings().empty());
}

TEST(DiagramWarnings, EndsInsideAnotherBlock) {
    Diagram diagram(200, 100);
    const BlockId a = diagram.AddBlock({10, 10, 40, 40}).id;
    const BlockId b = diagram.AddBlock({30, 20, 10, 10}).id;  // inside a
    // The left side of b has its middle at (30, 20 + 10 / 2) = (30, 25), which is also within a.
    // The other end, (20, 45), is within a but outside b.
    const StreamId s = diagram.AddStream(End::AtPort(b, Side::Left), End::AtPoint(20, 45)).id;
    const std::vector<Warning> warnings = diagram.Warnings();
    // The overlap comes first, then the stream's ends in order. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    ASSERT_EQ(Kinds(warnings),
              (std::vector<WarningKind>{WarningKind::BlocksOverlap, WarningKind::EndInsideBlock,
                                        WarningKind::EndInsideBlock}));
    // The block named is a, the one around the end, not b, to which the end is attached.
    EXPECT_EQ(warnings[1].block, a);
    EXPECT_EQ(warnings[1].stream, s);
    EXPECT_EQ(warnings[1].message, "stream 1: its first end (30, 25) lies inside block 1");
    EXPECT_EQ(warnings[2].message, "stream 1: its second end (20, 45) lies inside block 1");
    // The same facts as fields, for a host that words them itself.
    EXPECT_TRUE(warnings[1].firstEnd);
    EXPECT_EQ(warnings[1].cell, (Point{30, 25}));
    EXPECT_FALSE(warnings[2].firstEnd);
    EXPECT_EQ(warnings[2].cell, (Point{20, 45}));
}

TEST(DiagramWarnings, StreamsSharingAPort) {
    Diagram diagram(200, 100);
    const BlockId a = diagram.AddBlock({10, 10, 20, 20}).id;
    const StreamId s = diagram.AddStream(End::AtPort(a, Side::Right), End::AtPoint(150, 50)).id;
    // Offset 10 counts from the top of the side: row 10 + 10 = 20, the same cell (29, 20) as the
    // middle that s gets by default. The port is a first end in s and a second end in t, and still
    // counts as shared.
    const StreamId t = diagram.AddStream(End::AtPoint(150, 80), End::AtPort(a, Side::Right, 10)).id;
    // Both ends are on one port, so the stream shares it with itself; the top side keeps it apart
    // from the port of s and t.
    const StreamId u = diagram.AddStream(End::AtPort(a, Side::Top), End::AtPort(a, Side::Top)).id;
    const std::vector<Warning> warnings = diagram.Warnings();
    ASSERT_EQ(Kinds(warnings),
              (std::vector<WarningKind>{WarningKind::SharedPort, WarningKind::SharedPort}));
    EXPECT_EQ(warnings[0].stream, s);
    EXPECT_EQ(warnings[0].otherStream, t);
    EXPECT_EQ(warnings[0].message, "streams 1 and 2 share the port at (29, 20)");
    EXPECT_EQ(warnings[0].cell, (Point{29, 20}));
    EXPECT_EQ(warnings[1].stream, u);
    EXPECT_EQ(warnings[1].otherStream, u);
}

}  // namespace

// Files and bindings spell the statuses by these names; each has its own.
TEST(StatusNames, EveryStatusHasItsOwnName) {
    using gridroute::Status;
    using gridroute::ToString;
    // A status is checked only through its row, so a new enumerator needs a row here. The names
    // are held as std::string to compare text, not pointers.
    const std::vector<std::pair<Status, std::string>> statuses = {
        {Status::Ok, "ok"},
        {Status::UnknownBlock, "unknown_block"},
        {Status::UnknownLine, "unknown_line"},
        {Status::UnknownStream, "unknown_stream"},
        {Status::BlockOutsideGrid, "block_outside_grid"},
        {Status::BadLine, "bad_line"},
        {Status::BadEnd, "bad_end"},
        {Status::OrderOutOfRange, "order_out_of_range"},
        {Status::BadTag, "bad_tag"},
        {Status::BadShape, "bad_shape"},
        {Status::ParentNotContaining, "parent_not_containing"},
        {Status::NestingCycle, "nesting_cycle"},
    };
    for (const auto& [status, name] : statuses)
        EXPECT_EQ(ToString(status), name);
    const std::vector<std::pair<RouteStatus, std::string>> routes = {
        {RouteStatus::Pending, "pending"},
        {RouteStatus::Routed, "routed"},
        {RouteStatus::EndOutsideGrid, "end_outside_grid"},
        {RouteStatus::BothEndsFree, "both_ends_free"},
        {RouteStatus::NoWayOut, "no_way_out"},
        {RouteStatus::NoRoute, "no_route"},
        {RouteStatus::GaveUp, "gave_up"},
    };
    for (const auto& [status, name] : routes)
        EXPECT_EQ(ToString(status), name);
    // A value outside the enumerators, as a cast from a plain number can give, must still yield a
    // readable word.
    EXPECT_STREQ(ToString(static_cast<RouteStatus>(99)), "unknown");
}
