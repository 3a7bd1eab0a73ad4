// The command replaying an edits file: its final routes are those of the
// command run on the final drawing, its trace has a line per update, and a
// bad edit line stops it with nothing written.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "command_fixture.h"

namespace gridroute::tool {
namespace {

using nlohmann::json;

// Tests of `route` with --edits and --trace, run through the fixture's Gridroute() and judged by
// exit status, error text and the files left in dir_. The drawing below is shared by the replay
// test and the bad-line test, so a change to its ids, sizes or grid alters the expectations of
// both. The replay test compares two independent runs: the drawing plus the edits, and a
// hand-written drawing of the end state. The remaining tests check the example files and the
// refusals, which exit with status 2.
const char* const kDrawing = R"({"grid": {"width": 400, "height": 300},
  "blocks": [{"id": "T", "x": 40, "y": 120, "width": 60, "height": 40},
             {"id": "P", "x": 260, "y": 120, "width": 60, "height": 40},
             {"id": "W", "x": 170, "y": 80, "width": 20, "height": 120}],
  "existing_streams": [{"id": "D", "points": [[30, 260], [370, 260]]}],
  "streams": [
    {"id": "S1", "from": {"block": "T", "side": "right"}, "to": {"block": "P", "side": "left"},
     "tag": "Feed"},
    {"id": "S2", "from": {"block": "P", "side": "right"}, "to": {"x": 380, "y": "free"},
     "tag": {"text": "Product", "size": 8}},
    {"id": "S3", "from": {"block": "W", "side": "top"}, "to": {"x": 20, "y": 20}}]})";

const char* const kEdits =
    R"({"op": "move_block", "id": "P", "x": 262, "y": 60}
{"op": "add_block", "id": "V", "label": "Valve", "x": 300, "y": 200, "width": 20, "height": 20}
{"op": "add_stream", "id": "S4", "from": {"block": "V", "side": "left", "offset": 3}, "to": {"block": "T", "side": "bottom"}, "tag": "Drain"}

{"op": "resize_block", "id": "W", "width": 24, "height": 150}
{"op": "set_ends", "id": "S2", "from": {"block": "V", "side": "right"}, "to": {"x": 390, "y": "free"}}
{"op": "add_existing", "id": "E2", "points": [[200, 10], [200, 50], [380, 50]]}
{"op": "remove_existing", "id": "D"}
{"op": "remove_stream", "id": "S1"}
{"op": "remove_block", "id": "T"}
)";

// The drawing the edits leave: S1 and S4 (on T) are gone with their block.
const char* const kFinalDrawing = R"({"grid": {"width": 400, "height": 300},
  "blocks": [{"id": "P", "x": 262, "y": 60, "width": 60, "height": 40},
             {"id": "W", "x": 170, "y": 80, "width": 24, "height": 150},
             {"id": "V", "label": "Valve", "x": 300, "y": 200, "width": 20, "height": 20}],
  "existing_streams": [{"id": "E2", "points": [[200, 10], [200, 50], [380, 50]]}],
  "streams": [
    {"id": "S2", "from": {"block": "V", "side": "right"}, "to": {"x": 390, "y": "free"},
     "tag": {"text": "Product", "size": 8}},
    {"id": "S3", "from": {"block": "W", "side": "top"}, "to": {"x": 20, "y": 20}}]})";

// The example edits file replays on the example flowsheet: a trace line for
// the drawing and one for each edit line, and no warning.
TEST_F(Command, TheExampleEditsReplayOnTheFlowsheet) {
    const fs::path edits = Example("flowsheet-edits.jsonl");
    const fs::path trace = dir_ / "trace.jsonl";
    const Outcome run = Gridroute({"route", Example("flowsheet.json").string(), "--edits",
                                   edits.string(), "--trace", trace.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // This equality needs an edits file with no blank line and a newline at its end. kEdits, with
    // 10 newlines but 9 edits, would not satisfy it.
    EXPECT_EQ(Count(ReadFile(trace), "\n"), Count(ReadFile(edits), "\n") + 1);
}

TEST_F(Command, ReplayedEditsGiveTheRoutesOfTheFinalDrawing) {
    const fs::path drawing = dir_ / "drawing.json";
    const fs::path edits = dir_ / "edits.jsonl";
    const fs::path trace = dir_ / "trace.jsonl";
    const fs::path final = dir_ / "final.json";
    const fs::path finalRoutes = dir_ / "final-routes.json";
    WriteFile(drawing, kDrawing);
    WriteFile(edits, kEdits);
    WriteFile(final, kFinalDrawing);
    // The two runs write to different files, so both results are still there to compare.
    const Outcome replay = Gridroute({"route", drawing.string(), "--edits", edits.string(),
                                      "--trace", trace.string(), "--out", Routes().string()});
    ASSERT_EQ(replay.status, 0) << replay.err;
    ASSERT_EQ(Gridroute({"route", final.string(), "--out", finalRoutes.string()}).status, 0);
    // Only the streams are compared, and as a JSON array, so their order counts too: S2 then S3.
    EXPECT_EQ(json::parse(ReadFile(Routes()))["streams"],
              json::parse(ReadFile(finalRoutes))["streams"]);

    // One trace line for the drawing and one per edit line; the blank line
    // makes no update.
    std::istringstream lines(ReadFile(trace));
    std::vector<json> updates;
    for (std::string line; std::getline(lines, line);)
        updates.push_back(json::parse(line));
    ASSERT_EQ(updates.size(), 10u);
    EXPECT_EQ(updates[0]["line"], 0);
    EXPECT_EQ(updates[0]["changed"], json({"S1", "S2", "S3"}));
    EXPECT_EQ(updates[3]["line"], 3);
    EXPECT_EQ(updates[3]["changed"], json({"S4"}));
    EXPECT_EQ(updates[4]["line"], 5);
    EXPECT_EQ(updates[9]["removed"], json({"S4"}));
    // Searches and times vary with the router and the machine, so only their type and sign are
    // checked.
    for (const json& update : updates) {
        EXPECT_GE(update["searches"].get<int>(), 0);
        EXPECT_GE(update["seconds"].get<double>(), 0.0);
    }
}

// One faulty edits file: `edits` is its whole text, and `name` labels a failed check.
struct BadEditsCase {
    const char* name;
    const char* edits;
    const char* message;  // after "gridroute: error: <edits>:"
};

TEST_F(Command, ABadEditLineIsToldByNumberAndNothingIsWritten) {
    const BadEditsCase cases[] = {
        {"outside_the_grid",
         "{\"op\": \"move_block\", \"id\": \"P\", \"x\": 262, \"y\": 60}\n"
         "{\"op\": \"move_block\", \"id\": \"P\", \"x\": 390, \"y\": 60}\n",
         "2: x: 390 puts the block outside the grid (its width of 60 reaches past the last of the "
         "400 columns)"},
        {"after_its_block_is_gone",
         "{\"op\": \"remove_block\", \"id\": \"T\"}\n"
         "{\"op\": \"remove_stream\", \"id\": \"S1\"}\n",
         "2: id: unknown stream \"S1\""},
        {"not_json", "{\"op\": \"remove_block\", \"id\": \"T\"}\n\n{op}\n",
         "3: not valid JSON at line 1, column 2: syntax error while parsing object key - invalid "
         "literal; last read: '{o'; expected string literal"},
    };
    const fs::path drawing = dir_ / "drawing.json";
    const fs::path edits = dir_ / "edits.jsonl";
    WriteFile(drawing, kDrawing);
    for (const BadEditsCase& c : cases) {
        WriteFile(edits, c.edits);
        const fs::path trace = dir_ / "trace.jsonl";
        const Outcome run =
            Gridroute({"route", drawing.string(), "--edits", edits.string(), "--trace",
                       trace.string(), "--out", Routes().string(), "--svg", Picture().string()});
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.err, "gridroute: error: " + edits.string() + ":" + c.message + "\n")
            << c.name;
        // The exact list also catches a partial trace or a leftover temporary file. The folder is
        // shared by the cases, so a file left by one would fail the later ones too.
        EXPECT_EQ(Files(), (std::set<std::string>{"drawing.json", "edits.jsonl"})) << c.name;
    }
}

TEST_F(Command, AnOutputNamingTheEditsIsRefused) {
    const fs::path drawing = dir_ / "drawing.json";
    const fs::path edits = dir_ / "edits.jsonl";
    WriteFile(drawing, kDrawing);
    // With no edit lines in the file, the error cannot come from a bad edit, only from the clash
    // of paths.
    WriteFile(edits, "");
    const Outcome run = Gridroute(
        {"route", drawing.string(), "--edits", edits.string(), "--trace", edits.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "gridroute: error: --trace names the edits: " + edits.string() + "\n");
}

}  // namespace
}  // namespace gridroute::tool
