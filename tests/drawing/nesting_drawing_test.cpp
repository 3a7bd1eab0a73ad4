// Nested blocks in the drawing file: what the reader refuses about a
// "parent", and the process example (two pools, lanes, a sub-process,
// message flows) routed as a person draws it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/routed_drawing.h"

namespace gridroute::drawing {
namespace {

using Points = std::vector<Point>;

struct ParentCase {
    const char* name;
    const char* blocks;  // the "blocks" array
    const char* error;   // empty: read
};

void PrintTo(const ParentCase& c, std::ostream* out) {
    *out << c.name;
}

class Parents : public ::testing::TestWithParam<ParentCase> {};

TEST_P(Parents, AreCheckedOnceEveryBlockIsRead) {
    const std::string text = std::string(R"({"grid": {"width": 200, "height": 100}, "blocks": )") +
                             GetParam().blocks + "}";
    Drawing drawing;
    std::string error;
    const bool read = ParseDrawing(text, drawing, error);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(read, std::string(GetParam().error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Parents,
    ::testing::Values(
        ParentCase{"GivenAfterItsChild",
                   R"([{"id": "T", "x": 20, "y": 20, "width": 10, "height": 10, "parent": "P"},
                       {"id": "P", "x": 10, "y": 10, "width": 50, "height": 50}])",
                   ""},
        ParentCase{"Unknown",
                   R"([{"id": "T", "x": 20, "y": 20, "width": 10, "height": 10, "parent": "Q"}])",
                   "blocks[0].parent: unknown block \"Q\""},
        ParentCase{"Itself",
                   R"([{"id": "T", "x": 20, "y": 20, "width": 10, "height": 10, "parent": "T"}])",
                   "blocks[0].parent: block \"T\" would be nested in itself"},
        ParentCase{"ALoop",
                   R"([{"id": "A", "x": 10, "y": 10, "width": 50, "height": 50, "parent": "B"},
                       {"id": "B", "x": 10, "y": 10, "width": 50, "height": 50, "parent": "A"}])",
                   "blocks[0].parent: block \"A\" would be nested in itself"},
        ParentCase{"NotHoldingTheChild",
                   R"([{"id": "P", "x": 10, "y": 10, "width": 50, "height": 50},
                       {"id": "T", "x": 55, "y": 20, "width": 10, "height": 10, "parent": "P"}])",
                   "blocks[1].parent: block \"T\" does not lie inside block \"P\""},
        ParentCase{"NotAName",
                   R"([{"id": "T", "x": 20, "y": 20, "width": 10, "height": 10, "parent": 3}])",
                   "blocks[0].parent: expected a string, got 3"}),
    [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// Edits keep the nesting: a block added in a pool, its pool's parent
// checked; a removed container's children nested in its parent.
TEST(NestingEdits, KeepTheNestingOfTheDrawing) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 200, "height": 100}, "blocks": [
        {"id": "POOL", "x": 10, "y": 10, "width": 180, "height": 80},
        {"id": "SUB", "x": 20, "y": 20, "width": 100, "height": 60, "parent": "POOL"}]})",
                             drawing, error))
        << error;
    RoutedDrawing routed(drawing);
    DrawingEdit edit;
    EXPECT_FALSE(ParseEdit(
        R"({"op": "add_block", "id": "T", "x": 150, "y": 30, "width": 10, "height": 10, "parent": "SUB"})",
        routed.drawing(), edit, error));
    EXPECT_EQ(error, "parent: block \"T\" does not lie inside block \"SUB\"");
    ASSERT_TRUE(ParseEdit(
        R"({"op": "add_block", "id": "T", "x": 30, "y": 30, "width": 10, "height": 10, "parent": "SUB"})",
        routed.drawing(), edit, error))
        << error;
    ASSERT_EQ(routed.Apply(edit).status, Status::Ok);
    ASSERT_TRUE(ParseEdit(R"({"op": "remove_block", "id": "SUB"})", routed.drawing(), edit, error));
    ASSERT_EQ(routed.Apply(edit).status, Status::Ok);
    ASSERT_EQ(routed.drawing().blocks.size(), 2u);
    EXPECT_EQ(routed.drawing().blocks[1].id, "T");
    EXPECT_EQ(routed.drawing().blocks[1].parent, "POOL");
    EXPECT_TRUE(routed.Warnings().empty());
    ASSERT_TRUE(ParseEdit(R"({"op": "move_block", "id": "T", "x": 2, "y": 2})", routed.drawing(),
                          edit, error))
        << error;
    ASSERT_EQ(routed.Apply(edit).status, Status::Ok);
    EXPECT_EQ(routed.drawing().blocks[1].parent, "POOL");
    const std::vector<DrawingWarning> warnings = routed.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].message, "block \"T\" reaches outside its parent \"POOL\"");
    EXPECT_EQ(warnings[0].blocks, (std::vector<std::string>{"T", "POOL"}));
}

// set_parent nests a block in another, moves it to another parent or takes
// it out of any; the routes are those of the drawing nested so from nothing.
TEST(NestingEdits, SetParentChangesTheNestingAsTheFileWould) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 200, "height": 100}, "blocks": [
        {"id": "POOL", "x": 10, "y": 10, "width": 180, "height": 80},
        {"id": "SUB", "x": 20, "y": 20, "width": 100, "height": 60, "parent": "POOL"},
        {"id": "T", "x": 30, "y": 30, "width": 10, "height": 10},
        {"id": "U", "x": 150, "y": 40, "width": 10, "height": 10, "parent": "POOL"}],
        "streams": [{"id": "S", "from": {"block": "T"}, "to": {"block": "U"}}]})",
                             drawing, error))
        << error;
    struct Refused {
        const char* line;
        const char* error;
    };
    for (const Refused& refused : {
             Refused{R"({"op": "set_parent", "id": "T", "parent": "U"})",
                     "parent: block \"T\" does not lie inside block \"U\""},
             Refused{R"({"op": "set_parent", "id": "POOL", "parent": "SUB"})",
                     "parent: block \"POOL\" does not lie inside block \"SUB\""},
             Refused{R"({"op": "set_parent", "id": "T", "parent": "T"})",
                     "parent: block \"T\" would be nested in itself"},
             Refused{R"({"op": "set_parent", "id": "T", "parent": "Q"})",
                     "parent: unknown block \"Q\""},
             Refused{R"({"op": "set_parent", "id": "T"})", "parent: missing"},
             Refused{R"({"op": "set_parent", "id": "T", "parent": 3})",
                     "parent: expected a string, got 3"},
         }) {
        DrawingEdit edit;
        EXPECT_FALSE(ParseEdit(refused.line, drawing, edit, error)) << refused.line;
        EXPECT_EQ(error, refused.error);
    }

    RoutedDrawing routed(drawing);
    routed.Update();
    for (const char* parent : {"\"SUB\"", "\"POOL\"", "null"}) {
        DrawingEdit edit;
        ASSERT_TRUE(
            ParseEdit(std::string(R"({"op": "set_parent", "id": "T", "parent": )") + parent + "}",
                      routed.drawing(), edit, error))
            << error;
        ASSERT_EQ(routed.Apply(edit).status, Status::Ok);
        routed.Update();
        EXPECT_EQ(routed.drawing().blocks[2].parent, edit.block.parent);
        // Nested in the pool or in none, T overlaps the sub-process.
        EXPECT_EQ(routed.Warnings().empty(), edit.block.parent == "SUB") << parent;
        EXPECT_EQ(RouteDrawing(routed.drawing()).streams[0].points,
                  routed.Routes().streams[0].points)
            << parent;
    }
}

// A block the same size as its would-be parent fits in it: the walk out
// finds the loop.
TEST(NestingEdits, SetParentRefusesALoop) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 100, "height": 100}, "blocks": [
        {"id": "A", "x": 10, "y": 10, "width": 50, "height": 50},
        {"id": "B", "x": 10, "y": 10, "width": 50, "height": 50, "parent": "A"},
        {"id": "C", "x": 10, "y": 10, "width": 50, "height": 50, "parent": "B"}]})",
                             drawing, error))
        << error;
    DrawingEdit edit;
    EXPECT_FALSE(
        ParseEdit(R"({"op": "set_parent", "id": "A", "parent": "C"})", drawing, edit, error));
    EXPECT_EQ(error, "parent: block \"A\" would be nested in itself");
    ASSERT_TRUE(
        ParseEdit(R"({"op": "set_parent", "id": "C", "parent": "A"})", drawing, edit, error))
        << error;
}

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every sequence flow runs straight, or with the one corner its ports ask
// for; message flows run straight from pool to pool; nothing leaves its
// container and comes back, nor passes through one it has no end in.
TEST(ProcessExample, RoutesAsAPersonDrawsIt) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(Contents(std::string(GRIDROUTE_EXAMPLES_DIR) + "/process.json"),
                             drawing, error))
        << error;
    const RoutingResult result = RouteDrawing(drawing);
    EXPECT_EQ(result.summary.failed, 0);
    EXPECT_EQ(result.summary.measures.containerReentries, 0);
    EXPECT_EQ(result.summary.measures.containersCrossed, 0);
    std::map<std::string, Points> routes;
    for (std::size_t i = 0; i < drawing.streams.size(); ++i)
        routes[drawing.streams[i].id] = result.streams[i].points;
    for (const char* straight :
         {"c1", "c2", "c3", "s1", "s3", "s4", "s5", "p1", "p2", "p3", "m1", "m2"}) {
        EXPECT_EQ(routes[straight].size(), 2u) << straight;
    }
    // Out of the upper lane, down through the lower one, into the
    // sub-process's side.
    EXPECT_EQ(routes["s2"], (Points{{175, 323}, {175, 460}, {220, 460}}));
    // From the lower lane up through the upper one to the customer's pool.
    EXPECT_EQ(routes["m3"], (Points{{689, 460}, {780, 460}, {780, 179}, {820, 179}, {820, 169}}));
}

}  // namespace
}  // namespace gridroute::drawing
