// Edit lines read against a drawing, made on a routed drawing, and replayed
// against routing the edited drawing from nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing_writer.h"
#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/routed_drawing.h"
#include "testing/random_drawing.h"

namespace gridroute::drawing {
namespace {

// Tank T and pump P on a 400 x 300 grid, S from T to P with a port offset,
// F from P to a free column, and a drain E already drawn.
Drawing TankAndPump() {
    // T covers columns 40 to 99 and rows 120 to 159, so S leaves its right side at (99, 150): the
    // last column, and 30 rows below the top. S's other end names no offset and lands halfway down
    // P's left side, at row 120 + 20 = 140. The tests below count on these cells and on the order
    // of the blocks and streams.
    const std::string text = R"({"grid": {"width": 400, "height": 300},
        "blocks": [{"id": "T", "x": 40, "y": 120, "width": 60, "height": 40},
                   {"id": "P", "x": 260, "y": 120, "width": 60, "height": 40}],
        "existing_streams": [{"id": "E", "points": [[30, 260], [370, 260]]}],
        "streams": [
            {"id": "S", "from": {"block": "T", "side": "right", "offset": 30},
             "to": {"block": "P", "side": "left"}, "tag": "Feed"},
            {"id": "F", "from": {"block": "P", "side": "right"}, "to": {"x": 380, "y": "free"}}]})";
    Drawing drawing;
    std::string error;
    // EXPECT rather than ASSERT, since an ASSERT needs a function that returns void. If the text
    // fails to parse, the test fails but still runs on with whatever was read.
    EXPECT_TRUE(ParseDrawing(text, drawing, error)) << error;
    return drawing;
}

// One refused line and the whole message expected for it. A line can be turned down at two stages,
// by ParseEdit or later by Apply, and the row says which.
struct BadEdit {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // A std::string, because one row has a NUL byte inside its line and a plain C string would end
    // there.
    std::string line;
    const char* error;
    bool diagramRefuses = false;  // the line reads well; the diagram refuses the edit
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadEdit's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadEdit& c, std::ostream* out) {
    *out << c.name;
}

class BadEdits : public ::testing::TestWithParam<BadEdit> {};

// Each row gets its own routed drawing, never updated, so a refusal must not depend on routes
// having been found.
TEST_P(BadEdits, AreRefusedWithTheFieldAtFault) {
    RoutedDrawing routed(TankAndPump());
    // The drawing written out as its file, to show at the end that a refused edit changed nothing,
    // at whichever stage it was refused.
    const std::string before = DrawingFileJson(routed.drawing());
    DrawingEdit edit;
    std::string error;
    const bool read = ParseEdit(GetParam().line, routed.drawing(), edit, error);
    // The flag doubles as the result expected of ParseEdit: true only for lines that must read
    // well and then fail in Apply. ASSERT, because the rest would judge the wrong stage.
    ASSERT_EQ(read, GetParam().diagramRefuses) << error;
    if (read) {
        const EditAnswer answer = routed.Apply(edit);
        EXPECT_NE(answer.status, gridroute::Status::Ok);
        // Apply's message takes the place of the reader's empty one, so a single comparison below
        // serves both stages.
        error = answer.message;
    }
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(DrawingFileJson(routed.drawing()), before);
}

// Block P (60 x 40 at 260, 120) gives most of the numbers. Moved to x 350 it would end at 410,
// past 400 columns; its width may be at most 400 - 260 = 140. When x and y are both out, x is the
// one named. A negative y is refused while reading, a block hanging over the far edge only by the
// diagram. For T, a height of 20 leaves no row 30 for S's port. In the NUL row the object takes 33
// bytes, hence column 34.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadEdits,
    ::testing::Values(
        BadEdit{"not_json", "{\"op\": ",
                "not valid JSON at line 1, column 8: syntax error while parsing value - unexpected "
                "end of input; expected '[', '{', or a literal"},
        BadEdit{"text_after_a_nul_byte",
                std::string(R"({"op": "remove_block", "id": "T"})") + '\0' + "garbage",
                "not valid JSON at line 1, column 34: a NUL byte, which JSON allows only as "
                "\\u0000 in a string"},
        BadEdit{"not_an_object", "[1]", "expected an object, got an array"},
        BadEdit{"no_op", R"({"id": "T"})", "op: missing"},
        BadEdit{"unknown_op", R"({"op": "rotate_block", "id": "T"})",
                "op: \"rotate_block\" is not one of move_block, resize_block, add_block, "
                "set_shape, remove_block, add_stream, remove_stream, set_ends, add_existing, "
                "remove_existing, set_parent"},
        BadEdit{"unknown_field", R"({"op": "remove_block", "id": "T", "force": true})",
                "unknown field \"force\""},
        BadEdit{"unknown_block", R"({"op": "move_block", "id": "Q", "x": 1, "y": 1})",
                "id: unknown block \"Q\""},
        BadEdit{"moved_outside_the_grid", R"({"op": "move_block", "id": "P", "x": 350, "y": 1})",
                "x: 350 puts the block outside the grid (its width of 60 reaches past the last "
                "of the 400 columns)",
                true},
        BadEdit{"moved_outside_the_grid_below",
                R"({"op": "move_block", "id": "P", "x": 350, "y": 290})",
                "x: 350 puts the block outside the grid (its width of 60 reaches past the last "
                "of the 400 columns)",
                true},
        BadEdit{"moved_outside_the_grid_in_y",
                R"({"op": "move_block", "id": "P", "x": 10, "y": 290})",
                "y: 290 puts the block outside the grid (its height of 40 reaches past the last "
                "of the 300 rows)",
                true},
        BadEdit{"moved_off_the_grid", R"({"op": "move_block", "id": "P", "x": 1, "y": -1})",
                "y: -1 lies outside the grid (0 to 299)"},
        BadEdit{"resized_under_a_port",
                R"({"op": "resize_block", "id": "T", "width": 60, "height": 20})",
                "height: leaves the port of stream \"S\" (from, offset 30) off the block's right "
                "side",
                true},
        BadEdit{"resized_outside_the_grid",
                R"({"op": "resize_block", "id": "P", "width": 200, "height": 20})",
                "width: 200 reaches outside the grid (at most 140 from the block's corner)"},
        BadEdit{"shape_of_no_block", R"({"op": "set_shape", "id": "Q", "shape": "ellipse"})",
                "id: unknown block \"Q\""},
        BadEdit{"no_shape", R"({"op": "set_shape", "id": "T"})", "shape: missing"},
        BadEdit{"unknown_shape", R"({"op": "set_shape", "id": "T", "shape": "circle"})",
                "shape: \"circle\" is not one of rectangle, ellipse, diamond"},
        BadEdit{
            "unknown_shape_added",
            R"({"op": "add_block", "id": "Q", "x": 1, "y": 1, "width": 5, "height": 5, "shape": 3})",
            "shape: expected a string, got 3"},
        BadEdit{"duplicate_block",
                R"({"op": "add_block", "id": "P", "x": 1, "y": 1, "width": 5, "height": 5})",
                "id: duplicate block id \"P\" (also blocks[1])"},
        BadEdit{
            "duplicate_stream",
            R"({"op": "add_stream", "id": "E", "from": {"x": 1, "y": 1}, "to": {"x": 9, "y": 9}})",
            "id: duplicate stream id \"E\" (also existing_streams[0])"},
        BadEdit{
            "both_ends_free",
            R"({"op": "set_ends", "id": "S", "from": {"x": 1, "y": "free"}, "to": {"x": 9, "y": "free"}})",
            "both ends are free in y; at most one end may be"},
        BadEdit{
            "port_of_no_block",
            R"({"op": "set_ends", "id": "S", "from": {"block": "X", "side": "top"}, "to": {"x": 9, "y": 9}})",
            "from.block: unknown block \"X\""},
        BadEdit{"remove_an_existing_stream_as_a_stream", R"({"op": "remove_stream", "id": "E"})",
                "id: unknown stream \"E\""},
        BadEdit{"slanted_existing",
                R"({"op": "add_existing", "id": "N", "points": [[1, 1], [5, 5]]})",
                "points[1]: the segment from (1, 1) to (5, 5) is neither horizontal nor vertical"}),
    [](const ::testing::TestParamInfo<BadEdit>& info) { return std::string(info.param.name); });

// Reads the line against the routed drawing and makes it.
void Make(RoutedDrawing& routed, const std::string& line) {
    // The line is read against the drawing as it stands now, so ids added by earlier calls are
    // known. Nothing is routed here: the caller runs Update when it wants new routes. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    DrawingEdit edit;
    std::string error;
    ASSERT_TRUE(ParseEdit(line, routed.drawing(), edit, error)) << line << ": " << error;
    ASSERT_EQ(routed.Apply(edit).status, gridroute::Status::Ok) << line;
}

TEST(RoutedDrawing, EditsChangeTheDrawingAndItsRoutes) {
    RoutedDrawing routed(TankAndPump());
    // Routes everything once, so that the summaries that follow list only what each edit changed.
    routed.Update();
    Make(routed, R"({"op": "move_block", "id": "P", "x": 260, "y": 60})");
    const UpdateSummary moved = routed.Update();
    // Both streams touch P: S ends on it and F starts from it. With P's top at row 60, S's port
    // lies at 60 + 20 = 80.
    EXPECT_EQ(moved.changed, (std::vector<std::string>{"S", "F"}));
    EXPECT_EQ(routed.drawing().streams[0].to.x, 260);  // the port follows its block
    EXPECT_EQ(routed.drawing().streams[0].to.y, 80);
    EXPECT_EQ(routed.Routes().streams[0].points.back(), (Point{260, 80}));

    // A new shape moves the ends on the block's outline, not the routes' cells.
    Make(routed, R"({"op": "set_shape", "id": "P", "shape": "diamond"})");
    EXPECT_EQ(routed.drawing().blocks[1].shape, Shape::Diamond);
    EXPECT_EQ(routed.drawing().blocks[1].x, 260);  // the block keeps its place
    const UpdateSummary reshaped = routed.Update();
    EXPECT_EQ(reshaped.changed, (std::vector<std::string>{"S", "F"}));
    // The streams count as changed although no path was searched again.
    EXPECT_EQ(reshaped.searches, 0);
    EXPECT_EQ(RouteDrawing(routed.drawing()).streams[0].points, routed.Routes().streams[0].points);
    // Setting the shape it already has is accepted as an edit, but the next update must report no
    // stream as changed.
    Make(routed, R"({"op": "set_shape", "id": "P", "shape": "diamond"})");
    EXPECT_EQ(routed.Update().changed, std::vector<std::string>{});

    // S starts on T, so it goes with the block and is reported as removed, not changed. F,
    // attached only to P, stays and moves up to index 0.
    Make(routed, R"({"op": "remove_block", "id": "T"})");
    const UpdateSummary removed = routed.Update();
    EXPECT_EQ(removed.removed, std::vector<std::string>{"S"});
    EXPECT_EQ(routed.drawing().blocks.size(), 1u);
    ASSERT_EQ(routed.drawing().streams.size(), 1u);
    EXPECT_EQ(routed.drawing().streams[0].id, "F");
    // The first 45 characters end just after the removed list. What follows holds the search count
    // and the time taken, which differs from run to run.
    EXPECT_EQ(TraceLine(3, removed).substr(0, 45),
              R"({"line": 3, "changed": [], "removed": ["S"], )");
}

TEST(RoutedDrawing, TraceLineWritesEveryFieldOnOneLine) {
    UpdateSummary update;
    // The second id holds a quote, which must come out escaped. The removed list is left empty to
    // show that it is still written, as [], and the time is a fixed 0.25 so that its six decimals
    // can be compared.
    update.changed = {"a", "b\"c"};
    update.searches = 7;
    update.seconds = 0.25;
    EXPECT_EQ(TraceLine(2, update),
              R"({"line": 2, "changed": ["a", "b\"c"], "removed": [], "searches": 7, )"
              R"("seconds": 0.250000})");
}

TEST(RoutedDrawing, ResultsAndWarningsGoByTheDrawingsIds) {
    RoutedDrawing routed(TankAndPump());
    // Before the first update a known stream already has a result, marked as pending. That differs
    // from an id without a result, as with E and "nope" below.
    EXPECT_EQ(routed.Result("S")->status, gridroute::RouteStatus::Pending);
    routed.Update();
    EXPECT_EQ(routed.Result("S")->points, routed.Routes().streams[0].points);
    EXPECT_EQ(routed.Result("F")->status, gridroute::RouteStatus::Routed);
    EXPECT_FALSE(routed.Result("E"));  // an existing stream has no route of its own
    EXPECT_FALSE(routed.Result("nope"));
    EXPECT_TRUE(routed.Warnings().empty());

    // Q covers columns 90 to 109 and rows 110 to 129, so it shares columns 90 to 99 and rows 120
    // to 129 with T.
    Make(routed, R"({"op": "add_block", "id": "Q", "x": 90, "y": 110, "width": 20, "height": 20})");
    // G starts at the same port as S, (99, 150), and ends at (270, 130), inside P's columns 260 to
    // 319 and rows 120 to 159.
    Make(routed, R"({"op": "add_stream", "id": "G",
        "from": {"block": "T", "side": "right", "offset": 30}, "to": {"x": 270, "y": 130}})");
    // Read with no update after the two edits: the warnings follow the drawing itself, not its
    // routes.
    const std::vector<DrawingWarning> warnings = routed.Warnings();
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0].message, R"(blocks "T" and "Q" overlap)");
    EXPECT_EQ(warnings[0].blocks, (std::vector<std::string>{"T", "Q"}));
    EXPECT_EQ(warnings[1].message, R"(streams "S" and "G" share the port at (99, 150))");
    EXPECT_EQ(warnings[1].streams, (std::vector<std::string>{"S", "G"}));
    EXPECT_EQ(warnings[2].kind, gridroute::WarningKind::EndInsideBlock);
    EXPECT_EQ(warnings[2].message,
              R"(stream "G": its second end (270, 130) lies inside block "P")");
    EXPECT_EQ(warnings[2].blocks, std::vector<std::string>{"P"});
}

// A random edit line for the drawing: a block moved, resized, reshaped,
// added or removed, a stream added, re-ended or removed, an existing stream added or
// removed. Some break a rule; ParseEdit or the diagram refuses those.
std::string RandomEditLine(const Drawing& d, gridroute::test::DrawingRandom& random) {
    // Needs at least one block, which callers check first. The id is returned as a copy.
    auto anyBlock = [&]() { return d.blocks[random.Between(0, int(d.blocks.size()) - 1)].id; };
    // Three times in four a port on some block, otherwise a free cell, whose y is "free" one time
    // in six. Both ends of a stream can come out free, which is one of the rules a line may break.
    auto end = [&]() {
        if (!d.blocks.empty() && random.Between(0, 3) > 0) {
            const char* sides[] = {"left", "right", "top", "bottom"};
            return "{\"block\": \"" + anyBlock() + "\", \"side\": \"" +
                   sides[random.Between(0, 3)] + "\"}";
        }
        return "{\"x\": " + std::to_string(random.Between(1, d.width - 2)) + ", \"y\": " +
               (random.Between(0, 5) == 0 ? std::string("\"free\"")
                                          : std::to_string(random.Between(1, d.height - 2))) +
               "}";
    };
    // Counts over all calls, used or not, so an added id never clashes with an earlier one, though
    // numbers are skipped. The name already carries its quotes, unlike the ids taken from the
    // drawing.
    static int added = 0;
    const std::string fresh = "\"N" + std::to_string(++added) + "\"";
    // Values 0 to 3 move a block and each other value has one kind of edit. No value stands for
    // add_stream: it is reached only when the chosen kind has nothing to work on, such as a
    // removal with just two blocks left.
    const int pick = random.Between(0, 10);
    if (pick < 4 && !d.blocks.empty()) {
        // A step of at most 5 cells each way, with no check against the grid, so a block near an
        // edge can be sent over it.
        const Block& b = d.blocks[random.Between(0, int(d.blocks.size()) - 1)];
        return "{\"op\": \"move_block\", \"id\": \"" + b.id +
               "\", \"x\": " + std::to_string(b.x + random.Between(-5, 5)) +
               ", \"y\": " + std::to_string(b.y + random.Between(-5, 5)) + "}";
    }
    if (pick == 4 && !d.blocks.empty()) {
        // The new size ignores the old one and the ports on the block. A height of 20 for T, for
        // instance, is refused while S still leaves it at offset 30.
        return "{\"op\": \"resize_block\", \"id\": \"" + anyBlock() +
               "\", \"width\": " + std::to_string(random.Between(10, 50)) +
               ", \"height\": " + std::to_string(random.Between(10, 50)) + "}";
    }
    const char* shapes[] = {"rectangle", "ellipse", "diamond"};
    if (pick == 5) {
        return "{\"op\": \"add_block\", \"id\": " + fresh +
               ", \"x\": " + std::to_string(random.Between(0, d.width - 30)) +
               ", \"y\": " + std::to_string(random.Between(0, d.height - 30)) +
               ", \"width\": 20, \"height\": 20, \"shape\": \"" + shapes[random.Between(0, 2)] +
               "\"}";
    }
    if (pick == 10 && !d.blocks.empty()) {
        return "{\"op\": \"set_shape\", \"id\": \"" + anyBlock() + "\", \"shape\": \"" +
               shapes[random.Between(0, 2)] + "\"}";
    }
    if (pick == 9 && !d.blocks.empty()) {
        // Into a block that holds it, or out of any; with none to hold it,
        // a block around it is added first.
        const Block& child = d.blocks[random.Between(0, int(d.blocks.size()) - 1)];
        for (const Block& b : d.blocks) {
            // Skips the child itself and any block that doesn't cover it; shared edges count as
            // covered. For P as child, T is passed over because its right edge, 40 + 60 = 100,
            // falls short of 320.
            if (b.id == child.id || b.x > child.x || b.y > child.y ||
                b.x + b.width < child.x + child.width || b.y + b.height < child.y + child.height) {
                continue;
            }
            const std::string parent = random.Between(0, 2) == 0 ? "null" : "\"" + b.id + "\"";
            return "{\"op\": \"set_parent\", \"id\": \"" + child.id + "\", \"parent\": " + parent +
                   "}";
        }
        // Four cells wider on every side: around P this gives a 68 x 48 block at (256, 116). It
        // isn't made the parent yet, but a later set_parent may find it.
        return "{\"op\": \"add_block\", \"id\": " + fresh +
               ", \"x\": " + std::to_string(child.x - 4) +
               ", \"y\": " + std::to_string(child.y - 4) +
               ", \"width\": " + std::to_string(child.width + 8) +
               ", \"height\": " + std::to_string(child.height + 8) + "}";
    }
    // At least three blocks are required, so two always remain and later edits have something to
    // move or attach to.
    if (pick == 6 && d.blocks.size() > 2) {
        return "{\"op\": \"remove_block\", \"id\": \"" + anyBlock() + "\"}";
    }
    if (pick == 7 && !d.streams.empty()) {
        const std::string id = d.streams[random.Between(0, int(d.streams.size()) - 1)].id;
        if (random.Between(0, 1) == 0) return "{\"op\": \"remove_stream\", \"id\": \"" + id + "\"}";
        return "{\"op\": \"set_ends\", \"id\": \"" + id + "\", \"from\": " + end() +
               ", \"to\": " + end() + "}";
    }
    if (pick == 8) {
        if (!d.existingStreams.empty() && random.Between(0, 1) == 0) {
            return "{\"op\": \"remove_existing\", \"id\": \"" + d.existingStreams[0].id + "\"}";
        }
        // Both points share this row, so the segment is horizontal. The first x comes from the
        // left half and the second from the right half, so they never run backwards.
        const int y = random.Between(1, d.height - 2);
        return "{\"op\": \"add_existing\", \"id\": " + fresh + ", \"points\": [[" +
               std::to_string(random.Between(1, d.width / 2)) + ", " + std::to_string(y) + "], [" +
               std::to_string(random.Between(d.width / 2, d.width - 2)) + ", " + std::to_string(y) +
               "]]}";
    }
    return "{\"op\": \"add_stream\", \"id\": " + fresh + ", \"from\": " + end() +
           ", \"to\": " + end() + ", \"tag\": {\"text\": \"T\", \"size\": 6}}";
}

TEST(RoutedDrawing, ReplayedEditsRouteAsTheEditedDrawingFromNothing) {
    // A fixed seed gives the same edits on every run, so a failure can be repeated. The generator
    // carries on from one sequence to the next, which makes the twelve differ.
    gridroute::test::DrawingRandom random(31);
    int made = 0;
    int nested = 0;
    for (int sequence = 0; sequence < 12; ++sequence) {
        RoutedDrawing routed(TankAndPump());
        routed.Update();
        // The accepted edits of this sequence, one per line. Applied in order to TankAndPump, they
        // lead to the state a failure message speaks of.
        std::string history;
        for (int step = 0; step < 25; ++step) {
            const std::string line = RandomEditLine(routed.drawing(), random);
            DrawingEdit edit;
            std::string error;
            const bool read = ParseEdit(line, routed.drawing(), edit, error);
            // Read against the routed drawing without its streams' ends, the same answer.
            DrawingEdit quick;
            std::string quickError;
            // Both readers must agree on refusals too, down to the message, so this comes before
            // unread lines are skipped.
            ASSERT_EQ(routed.ReadEdit(line, quick, quickError), read) << line;
            ASSERT_EQ(quickError, error) << line;
            if (!read) continue;
            ASSERT_EQ(quick.id, edit.id) << line;
            const EditAnswer answer = routed.Apply(edit);
            // The diagram alone judges where a block may go and how large it may be.
            if (answer.status != gridroute::Status::Ok) {
                // Any other kind of edit refused here would mean that ParseEdit let through a line
                // it should have turned down. The line isn't in the history yet, so it is printed
                // after it.
                ASSERT_TRUE(edit.op == EditOp::MoveBlock || edit.op == EditOp::ResizeBlock)
                    << history << line << ": " << answer.message;
                continue;
            }
            history += line + "\n";
            ++made;
            // A null parent arrives as an empty one and takes the block out, so only real nestings
            // count.
            if (edit.op == EditOp::SetParent && !edit.block.parent.empty()) ++nested;
            // Updating after each edit, not once per sequence, lets a difference show at the edit
            // that caused it.
            routed.Update();
            const RoutingResult replayed = routed.Routes();
            // Routed from the edited drawing alone, with nothing kept from earlier updates. Points
            // and tag anchors must match exactly, not just in length or quality.
            const RoutingResult scratch = RouteDrawing(routed.drawing());
            ASSERT_EQ(replayed.streams.size(), scratch.streams.size()) << history;
            for (std::size_t i = 0; i < scratch.streams.size(); ++i) {
                ASSERT_EQ(replayed.streams[i].points, scratch.streams[i].points) << history;
                ASSERT_EQ(replayed.streams[i].tagAnchor, scratch.streams[i].tagAnchor) << history;
            }
        }
    }
    // Guards against a test that passes because nearly every line was refused: 12 sequences of 25
    // steps give 300 lines, and over half must be made.
    EXPECT_GT(made, 150);  // most random lines keep the drawing's rules
    EXPECT_GT(nested, 0);  // and some nest a block in another
}

}  // namespace
}  // namespace gridroute::drawing
