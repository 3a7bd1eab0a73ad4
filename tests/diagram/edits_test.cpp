// What each edit does to a small diagram: two blocks joined by one stream.
// Each case makes an edit, checks its status, updates and checks what the
// update reports and what the diagram then holds.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/plain_diagram.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::End;
using gridroute::LineId;
using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::Shape;
using gridroute::Side;
using gridroute::Status;
using gridroute::StreamId;
using gridroute::Tag;
using gridroute::UpdateReport;

// Blocks A and B side by side on a 240 x 140 grid, a third block C below
// them, and stream S from the middle of A's right side to the middle of B's
// left side, with a tag; T runs from C's top to a column on the right.
struct Fixture {
    // Routes everything once before a case begins, so nothing is pending when the edit comes and
    // the next report shows the effect of that edit alone.
    Fixture() {
        a = diagram.AddBlock({20, 40, 30, 20}).id;
        b = diagram.AddBlock({160, 40, 30, 20}).id;
        c = diagram.AddBlock({90, 100, 40, 20}).id;
        s = diagram.AddStream(End::AtPort(a, Side::Right), End::AtPort(b, Side::Left), Tag{"S", {}})
                .id;
        // T leaves C six cells along its top, offset 5 from column 90, so at column 95. Cases that
        // narrow C rely on this offset.
        t = diagram.AddStream(End::AtPort(c, Side::Top, 5), End::OnColumn(230)).id;
        diagram.Update();
    }

    // Returns a copy, so points taken before an edit can still be read after it. The stream must
    // exist: for a removed one GetResult gives nothing to dereference.
    std::vector<Point> Points(StreamId id) const { return diagram.GetResult(id)->points; }

    Diagram diagram{240, 140};
    // The handles exist only once a Fixture is built, so the PlaceCase table names them by pointer
    // to member.
    BlockId a, b, c;
    StreamId s, t;
    StreamId u;  // set by the tests that add it
};

// An edit with the status it must return, and a check on what follows. The test body, not the
// edit, calls Update. The check runs last, so it may make further edits of its own, as the case
// that removes a block does.
struct EditCase {
    const char* name;
    std::function<Status(Fixture&)> edit;
    Status status;
    std::function<void(Fixture&, const UpdateReport&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class DiagramEdit : public ::testing::TestWithParam<EditCase> {};

// Runs one case: known starting routes, the edit, an update, the check. The update also follows a
// refused edit, so a check can tell from the report that the refusal left no work behind.
TEST_P(DiagramEdit, AnswersAndUpdates) {
    Fixture f;
    const std::vector<Point> before = f.Points(f.s);
    ASSERT_EQ(f.diagram.GetResult(f.s)->status, RouteStatus::Routed);
    // The ends lie on the border cells of the blocks. A covers columns 20 to 49, so its right side
    // is 20 + 30 - 1 = 49, and the middle row is 40 + 20 / 2 = 50.
    ASSERT_EQ(before.front(), (Point{49, 50}));
    ASSERT_EQ(before.back(), (Point{160, 50}));
    EXPECT_EQ(GetParam().edit(f), GetParam().status);
    // Only an edit that was taken may leave work for Update; a refused one must change nothing.
    EXPECT_EQ(f.diagram.NeedsUpdate(), GetParam().status == Status::Ok);
    const UpdateReport report = f.diagram.Update();
    GetParam().check(f, report);
}

// A typed empty list to compare with, as EXPECT_EQ cannot deduce a type from bare braces.
const std::vector<StreamId> kNone;

INSTANTIATE_TEST_SUITE_P(
    Edits, DiagramEdit,
    ::testing::Values(
        EditCase{"move_block_takes_its_ports_along",
                 [](Fixture& f) { return f.diagram.MoveBlock(f.b, 160, 30); }, Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     // B now starts at row 30, so the middle of its left side is 30 + 10 = 40; the
                     // column stays 160.
                     EXPECT_EQ(f.Points(f.s).back(), (Point{160, 40}));
                     // T has no end on B and keeps its route, so it must not be reported.
                     EXPECT_EQ(r.changed, std::vector<StreamId>{f.s});
                     EXPECT_GE(r.searches, 1);
                 }},
        EditCase{"move_block_outside_the_grid_is_refused",
                 [](Fixture& f) { return f.diagram.MoveBlock(f.b, 220, 40); },
                 Status::BlockOutsideGrid,
                 [](Fixture& f, const UpdateReport& r) {
                     // At x = 220 the block would reach to column 249 on a grid 240 wide. The old
                     // place must survive the refusal.
                     EXPECT_EQ(f.diagram.GetBlock(f.b)->x, 160);
                     EXPECT_EQ(r.changed, kNone);
                     EXPECT_EQ(r.searches, 0);
                 }},
        EditCase{"resize_block_keeps_a_middle_port_in_the_middle",
                 [](Fixture& f) { return f.diagram.ResizeBlock(f.a, 40, 30); }, Status::Ok,
                 [](Fixture& f, const UpdateReport&) {
                     // The right side moves to 20 + 40 - 1 = 59 and the middle row to 40 + 30 / 2
                     // = 55: a port without an offset is placed anew from the new size.
                     EXPECT_EQ(f.Points(f.s).front(), (Point{59, 55}));
                 }},
        EditCase{
            "resize_block_under_a_port_offset_is_refused",
            [](Fixture& f) { return f.diagram.ResizeBlock(f.c, 5, 20); }, Status::BadEnd,
            [](Fixture& f, const UpdateReport&) { EXPECT_EQ(f.diagram.GetBlock(f.c)->width, 40); }},
        EditCase{"remove_block_removes_the_streams_on_its_ports",
                 [](Fixture& f) { return f.diagram.RemoveBlock(f.a); }, Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     // S goes with A because one of its ends is a port there. T has no end on A
                     // and stays.
                     EXPECT_EQ(r.removed, std::vector<StreamId>{f.s});
                     EXPECT_FALSE(f.diagram.GetResult(f.s));
                     EXPECT_FALSE(f.diagram.GetStream(f.s));
                     EXPECT_EQ(f.diagram.Order(), std::vector<StreamId>{f.t});
                     EXPECT_FALSE(f.diagram.Occupied(30, 50));  // inside the old block
                     // The handles of the block and of the stream removed along with it are both
                     // dead now, so later edits through them are refused.
                     EXPECT_EQ(f.diagram.RemoveBlock(f.a), Status::UnknownBlock);
                     EXPECT_EQ(f.diagram.SetTag(f.s, {}), Status::UnknownStream);
                 }},
        EditCase{"remove_stream_frees_its_cells",
                 [](Fixture& f) { return f.diagram.RemoveStream(f.s); }, Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     EXPECT_EQ(r.removed, std::vector<StreamId>{f.s});
                     // (100, 50) lies between the two ports on their common row, where S ran; (30,
                     // 50) lies inside A, which stays.
                     EXPECT_FALSE(f.diagram.Occupied(100, 50));
                     EXPECT_TRUE(f.diagram.Occupied(30, 50));
                 }},
        EditCase{"set_ends_keeps_the_place_in_the_order",
                 [](Fixture& f) {
                     return f.diagram.SetEnds(f.s, End::AtPoint(5, 5), End::AtPort(f.b, Side::Top));
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport&) {
                     // New ends must not act like removing and adding the stream, which would put
                     // it behind T.
                     EXPECT_EQ(f.diagram.Order().front(), f.s);
                     EXPECT_EQ(f.Points(f.s).front(), (Point{5, 5}));
                     // The middle of B's top side: column 160 + 30 / 2 = 175, row 40.
                     EXPECT_EQ(f.Points(f.s).back(), (Point{175, 40}));
                 }},
        EditCase{"set_ends_to_a_port_off_its_side_is_refused",
                 [](Fixture& f) {
                     return f.diagram.SetEnds(f.s, End::AtPort(f.a, Side::Top, 30),
                                              End::AtPoint(1, 1));
                 },
                 Status::BadEnd,
                 [](Fixture& f, const UpdateReport&) {
                     // A's top has 30 cells, offsets 0 to 29, so 30 is one too far. The other end
                     // given was a valid point, yet neither end is taken.
                     EXPECT_EQ(f.Points(f.s).front(), (Point{49, 50}));
                 }},
        EditCase{"set_tag_places_the_anchor_without_a_search",
                 [](Fixture& f) {
                     return f.diagram.SetTag(f.s, Tag{"Feed line", 6});
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     // A tag does not bear on the path, so no search runs. The stream still counts
                     // as changed because the anchor is part of its result.
                     EXPECT_EQ(r.searches, 0);
                     EXPECT_EQ(r.changed, std::vector<StreamId>{f.s});
                 }},
        EditCase{"set_tag_of_size_0_is_refused",
                 [](Fixture& f) {
                     return f.diagram.SetTag(f.s, Tag{"Feed", 0});
                 },
                 Status::BadTag,
                 [](Fixture& f, const UpdateReport&) {
                     EXPECT_EQ(f.diagram.GetStream(f.s)->tag, (Tag{"S", {}}));
                 }},
        EditCase{"set_tag_of_size_int_max_is_refused",
                 [](Fixture& f) {
                     return f.diagram.SetTag(f.s, Tag{"xxxxxxxx", INT_MAX});
                 },
                 Status::BadTag,
                 [](Fixture& f, const UpdateReport&) {
                     // A text extent reckoned as a multiple of INT_MAX would overflow int, so the
                     // size has to be refused before it is used. The old tag stays.
                     EXPECT_EQ(f.diagram.GetStream(f.s)->tag, (Tag{"S", {}}));
                 }},
        EditCase{"set_tag_of_the_largest_size_is_taken",
                 [](Fixture& f) {
                     return f.diagram.SetTag(f.s, Tag{"Feed", gridroute::kMaxTagSize});
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport&) {
                     // The limit itself is allowed and still gets an anchor; one more is refused
                     // in the next case.
                     EXPECT_TRUE(f.diagram.GetResult(f.s)->tagAnchor);
                 }},
        EditCase{"add_stream_with_a_tag_too_large_is_refused",
                 [](Fixture& f) {
                     return f.diagram
                         .AddStream(End::AtPoint(5, 5), End::AtPoint(50, 5),
                                    Tag{"Feed", gridroute::kMaxTagSize + 1})
                         .status;
                 },
                 Status::BadTag,
                 [](Fixture& f, const UpdateReport&) { EXPECT_EQ(f.diagram.Order().size(), 2u); }},
        EditCase{"set_tag_to_none_drops_the_anchor",
                 [](Fixture& f) { return f.diagram.SetTag(f.s, std::nullopt); }, Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     EXPECT_FALSE(f.diagram.GetResult(f.s)->tagAnchor);
                     EXPECT_EQ(r.searches, 0);
                 }},
        EditCase{"move_in_order_changes_who_routes_first",
                 [](Fixture& f) { return f.diagram.MoveInOrder(f.t, 0); }, Status::Ok,
                 [](Fixture& f, const UpdateReport&) {
                     EXPECT_EQ(f.diagram.Order(), (std::vector<StreamId>{f.t, f.s}));
                 }},
        EditCase{"move_in_order_beyond_the_last_place_is_refused",
                 [](Fixture& f) { return f.diagram.MoveInOrder(f.s, 2); }, Status::OrderOutOfRange,
                 [](Fixture& f, const UpdateReport&) {
                     // With two streams the places are 0 and 1, so 2 is already out of range
                     // rather than meaning the end.
                     EXPECT_EQ(f.diagram.Order(), (std::vector<StreamId>{f.s, f.t}));
                 }},
        EditCase{"add_fixed_line_is_an_obstacle",
                 [](Fixture& f) {
                     return f.diagram.AddFixedLine({{60, 50}, {150, 50}}).status;
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     EXPECT_TRUE(f.diagram.Occupied(100, 50));
                     EXPECT_EQ(r.changed, std::vector<StreamId>{f.s});
                     // The line covers columns 60 to 150 of the row both ports share. Two points
                     // would be the straight run along it, so any other count shows that S no
                     // longer takes that way.
                     EXPECT_NE(f.Points(f.s).size(), 2u);
                 }},
        EditCase{"add_slanted_fixed_line_is_refused",
                 [](Fixture& f) {
                     return f.diagram.AddFixedLine({{10, 10}, {20, 20}}).status;
                 },
                 Status::BadLine, [](Fixture&, const UpdateReport&) {}},
        EditCase{"set_shape_moves_no_named_port",
                 [](Fixture& f) { return f.diagram.SetShape(f.a, Shape::Ellipse); }, Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     // Both ends of S name their side, so the new shape moves neither of them and
                     // costs no search.
                     EXPECT_EQ(f.diagram.GetShape(f.a), Shape::Ellipse);
                     // A block added without a shape is a rectangle, and setting A's shape leaves
                     // B's alone.
                     EXPECT_EQ(f.diagram.GetShape(f.b), Shape::Rectangle);
                     EXPECT_EQ(r.searches, 0);
                 }},
        EditCase{
            "set_shape_of_no_block_is_refused",
            [](Fixture& f) { return f.diagram.SetShape(BlockId{99}, Shape::Diamond); },
            Status::UnknownBlock,
            [](Fixture& f, const UpdateReport&) { EXPECT_FALSE(f.diagram.GetShape(BlockId{99})); }},
        EditCase{"set_shape_of_no_shape_is_refused",
                 [](Fixture& f) { return f.diagram.SetShape(f.a, static_cast<Shape>(7)); },
                 Status::BadShape,
                 [](Fixture& f, const UpdateReport&) {
                     EXPECT_EQ(f.diagram.GetShape(f.a), Shape::Rectangle);
                 }},
        EditCase{"add_block_with_a_shape_keeps_it",
                 [](Fixture& f) {
                     return f.diagram.AddBlock({10, 100, 30, 30}, Shape::Diamond).status;
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport&) {
                     // A new block comes last in Blocks(), which is how the check finds it without
                     // its handle.
                     EXPECT_EQ(f.diagram.GetShape(f.diagram.Blocks().back()), Shape::Diamond);
                 }},
        EditCase{"add_block_with_no_shape_is_refused",
                 [](Fixture& f) {
                     return f.diagram.AddBlock({10, 100, 30, 30}, static_cast<Shape>(-1)).status;
                 },
                 Status::BadShape,
                 [](Fixture& f, const UpdateReport&) { EXPECT_EQ(f.diagram.Blocks().size(), 3u); }},
        EditCase{"add_block_with_no_cells_is_refused",
                 [](Fixture& f) {
                     return f.diagram.AddBlock({10, 10, 0, 5}).status;
                 },
                 Status::BlockOutsideGrid, [](Fixture&, const UpdateReport&) {}},
        EditCase{"add_stream_goes_last_and_is_routed",
                 [](Fixture& f) {
                     return f.diagram.AddStream(End::AtPort(f.c, Side::Left), End::AtPoint(5, 130))
                         .status;
                 },
                 Status::Ok,
                 [](Fixture& f, const UpdateReport& r) {
                     const StreamId added = f.diagram.Order().back();
                     // The new stream is last in the order, so those before it keep their routes
                     // and one search is enough.
                     EXPECT_EQ(r.changed, std::vector<StreamId>{added});
                     EXPECT_EQ(r.searches, 1);
                     EXPECT_GT(added.value, f.t.value);
                 }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A move or a resize checked first: the answer the edit gives, with what a
// refusal concerns, and nothing changed by the check.
struct PlaceCase {
    const char* name;
    bool move;  // false: a resize
    // A pointer to member, resolved on the Fixture that each case builds for itself.
    BlockId Fixture::*block;
    int first, second;  // x, y or width, height [cells]
    Status status;
    // Compared only for BlockOutsideGrid: true if the columns are at fault, false if the rows are.
    // In other cases the value is a filler.
    bool alongX;
    // Null in every case but BadEnd, so it may be followed only there. firstEnd then tells which
    // end of that stream the resize would leave without a cell.
    StreamId Fixture::*stream;  // BadEnd: the stream at fault
    bool firstEnd;
};

TEST(DiagramPlace, TellsWhatARefusalConcerns) {
    // B is 30 x 20 on a 240 x 140 grid: x = 220 gives 250 and fails along x, y = 130 gives 150 and
    // fails along y, and when both fail x is reported. A width of 0 is refused along x too.
    // Narrowing to 5 columns leaves offsets 0 to 4, which drops T's first end at 5 on C and U's
    // second end at 20 on A.
    const PlaceCase cases[] = {
        {"moved_in", true, &Fixture::b, 150, 30, Status::Ok, true, nullptr, true},
        {"moved_past_the_right", true, &Fixture::b, 220, 40, Status::BlockOutsideGrid, true,
         nullptr, true},
        {"moved_past_both", true, &Fixture::b, 220, 130, Status::BlockOutsideGrid, true, nullptr,
         true},
        {"moved_past_the_bottom", true, &Fixture::b, 160, 130, Status::BlockOutsideGrid, false,
         nullptr, true},
        {"moved_above_the_top", true, &Fixture::b, 160, -1, Status::BlockOutsideGrid, false,
         nullptr, true},
        {"emptied", false, &Fixture::a, 0, 20, Status::BlockOutsideGrid, true, nullptr, true},
        {"grown_past_the_bottom", false, &Fixture::a, 30, 200, Status::BlockOutsideGrid, false,
         nullptr, true},
        {"narrowed_under_a_first_end", false, &Fixture::c, 5, 20, Status::BadEnd, true, &Fixture::t,
         true},
        {"narrowed_under_a_second_end", false, &Fixture::a, 5, 20, Status::BadEnd, true,
         &Fixture::u, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own Fixture, since it finishes by making the edit for real.
        Fixture f;
        // U ends at A's top, 20 cells along: a resize to 5 columns leaves it off.
        f.u = f.diagram.AddStream(End::AtPoint(5, 5), End::AtPort(f.a, Side::Top, 20)).id;
        // Adding U leaves an update pending. It has to be done here, or NeedsUpdate below would
        // say nothing about the check.
        f.diagram.Update();
        const BlockId block = f.*c.block;
        const gridroute::PlaceAnswer answer = c.move
                                                  ? f.diagram.CheckMove(block, c.first, c.second)
                                                  : f.diagram.CheckResize(block, c.first, c.second);
        EXPECT_FALSE(f.diagram.NeedsUpdate());
        EXPECT_EQ(answer.status, c.status);
        if (c.status == Status::BlockOutsideGrid) {
            EXPECT_EQ(answer.alongX, c.alongX);
        }
        if (c.status == Status::BadEnd) {
            EXPECT_EQ(answer.stream, f.*c.stream);
            EXPECT_EQ(answer.firstEnd, c.firstEnd);
        }
        // The edit comes after all looks at the answer, because it may change the diagram. It must
        // agree with the check made on the same state.
        EXPECT_EQ(c.move ? f.diagram.MoveBlock(block, c.first, c.second)
                         : f.diagram.ResizeBlock(block, c.first, c.second),
                  c.status);
    }
    Diagram empty(10, 10);
    EXPECT_EQ(empty.CheckMove(BlockId{7}, 1, 1).status, Status::UnknownBlock);
    EXPECT_EQ(empty.CheckResize(BlockId{7}, 1, 1).status, Status::UnknownBlock);
}

// A block with the same bounds takes the place of a removed one but gets a new handle, so an old
// handle kept by a caller cannot reach the new block.
TEST(DiagramHandles, AreNeverGivenTwice) {
    Diagram diagram(100, 100);
    const BlockId first = diagram.AddBlock({10, 10, 10, 10}).id;
    ASSERT_EQ(diagram.RemoveBlock(first), Status::Ok);
    const BlockId second = diagram.AddBlock({10, 10, 10, 10}).id;
    EXPECT_NE(first, second);
    EXPECT_EQ(diagram.MoveBlock(first, 20, 20), Status::UnknownBlock);
    // A default handle names no block, and no line was ever added, so the line handle is unknown
    // as well.
    EXPECT_FALSE(diagram.GetBlock(BlockId{}));
    EXPECT_EQ(diagram.RemoveFixedLine(LineId{1}), Status::UnknownLine);
}

TEST(DiagramUpdate, WithoutEditsSearchesNothing) {
    // The constructor has already updated, so this second call finds nothing to do.
    Fixture f;
    const UpdateReport report = f.diagram.Update();
    EXPECT_EQ(report.searches, 0);
    EXPECT_TRUE(report.changed.empty());
}

// Routes of other streams pass where a removed stream lay: the cells they
// share stay occupied, as a lossy clear would not leave them.
TEST(DiagramUpdate, RemovingAStreamKeepsTheCellsOthersShare) {
    Diagram diagram(200, 100);
    const StreamId low = diagram.AddStream(End::AtPoint(10, 50), End::AtPoint(190, 50)).id;
    // Crosses the first stream's row at (100, 50), the cell that both may share.
    ASSERT_EQ(diagram.AddStream(End::AtPoint(100, 10), End::AtPoint(100, 90)).status, Status::Ok);
    diagram.Update();
    ASSERT_EQ(diagram.RemoveStream(low), Status::Ok);
    diagram.Update();
    gridroute::test::PlainDiagram plain;
    plain.width = 200;
    plain.height = 100;
    // After the removal the front of the order is the surviving stream. Its handle and description
    // are copied from the diagram, so the plain drawing holds just what should be left.
    plain.streams.push_back({diagram.Order().front(), *diagram.GetStream(diagram.Order().front())});
    // An empty string means that the diagram equals a routing of the plain drawing from nothing.
    EXPECT_EQ(gridroute::test::CompareWithScratch(diagram, plain), "");
}

}  // namespace

// More objects on one cell than a byte counts: the cell stays occupied until
// the last of them is gone.
TEST(DiagramUpdate, ACellCoveredByHundredsOfLinesIsFreedByTheLast) {
    Diagram diagram(50, 50);
    std::vector<LineId> lines;
    // An 8-bit count would wrap to 300 - 256 = 44 and reach zero after 44 removals, with 256 lines
    // still there.
    for (int k = 0; k < 300; ++k)
        lines.push_back(diagram.AddFixedLine({{10, 20}, {40, 20}, {40, 5}}).id);
    diagram.Update();
    for (int k = 0; k < 299; ++k) {
        ASSERT_EQ(diagram.RemoveFixedLine(lines[k]), Status::Ok);
        // Updates after k = 0, 50, ... 250 mix a single removal with batches of 50. The last 48
        // wait for the update after the loop.
        if (k % 50 == 0) diagram.Update();
    }
    diagram.Update();
    // (40, 20) is the corner where two segments of each line meet, (25, 20) a cell within one
    // segment. Adding and removing must count the corner alike, or it would be freed too early or
    // stay occupied.
    EXPECT_TRUE(diagram.Occupied(40, 20));
    EXPECT_TRUE(diagram.Occupied(25, 20));
    ASSERT_EQ(diagram.RemoveFixedLine(lines.back()), Status::Ok);
    diagram.Update();
    EXPECT_FALSE(diagram.Occupied(40, 20));
    EXPECT_FALSE(diagram.Occupied(25, 20));
}

TEST(DiagramUpdate, TellsItsProgressStreamByStream) {
    Fixture f;
    ASSERT_EQ(f.diagram.MoveBlock(f.a, 20, 30), Status::Ok);
    std::vector<std::pair<int, int>> calls;
    // The calls come during Update, so the list is complete when it returns.
    f.diagram.Update([&calls](int done, int total) { calls.push_back({done, total}); });
    // The total covers both streams, though only S has an end on the moved block, and the count
    // starts at 1 and ends at the total.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
}
