// The built gridroute command run on files: the examples, a drawing whose
// routes are known, bad input (exit status 2, one message, no output file),
// and the command line itself.
#include <gridroute/gridroute.h>
#include <gridroute/version.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "command/command_line.h"
#include "command_fixture.h"
#include "testing/plain_diagram.h"

namespace gridroute::tool {
namespace {

using nlohmann::json;

// Checks the outputs of one run against each other: the drawing sets how many streams and ids to
// expect, the routes file must agree with its own summary, and the picture must agree with the
// routes. No coordinates are fixed here, so a change in the router's choices does not break it.
TEST_F(Command, RoutesTheExamples) {
    for (const char* name : {"flowsheet.json", "large.json"}) {
        SCOPED_TRACE(name);
        const json drawing = json::parse(ReadFile(Example(name)));
        const Outcome run = Route(Example(name));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Count(run.out, "\n"), 1u);
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // "begins with" and anything else is npos. The same idiom serves for the other prefix
        // checks below.
        EXPECT_EQ(run.out.rfind(Example(name).string() + ": ", 0), 0u) << run.out;

        const json routes = json::parse(ReadFile(Routes()));
        const std::size_t total = drawing["streams"].size();
        // This one is an ASSERT because the loop below indexes both arrays up to total.
        ASSERT_EQ(routes["streams"].size(), total);
        const json& summary = routes["summary"];
        EXPECT_EQ(summary["streams"], total);
        // The counts are taken out as numbers first, since two json values cannot be added.
        EXPECT_EQ(summary["routed"].get<std::size_t>() + summary["failed"].get<std::size_t>(),
                  total);
        long long length = 0;
        std::size_t drawnWithArrow = 0;
        for (std::size_t i = 0; i < total; ++i) {
            const json& stream = routes["streams"][i];
            EXPECT_EQ(stream["id"], drawing["streams"][i]["id"]);
            // A stream is marked as routed exactly when it has points, so a failed one must carry
            // an empty list.
            EXPECT_EQ(stream["routed"], !stream["points"].empty());
            const json& points = stream["points"];
            // Starting at 1 pairs each point with the one before it, and a stream with no points
            // adds nothing. As one of dx and dy must be 0, their absolute sum is the segment's
            // length: from [50, 75] to [90, 75] it adds 40.
            for (std::size_t k = 1; k < points.size(); ++k) {
                const int dx = points[k][0].get<int>() - points[k - 1][0].get<int>();
                const int dy = points[k][1].get<int>() - points[k - 1][1].get<int>();
                EXPECT_TRUE(dx == 0 || dy == 0) << stream["id"] << " segment " << k;
                length += std::abs(dx) + std::abs(dy);
            }
            // The comparison adds 1 or 0. A route needs two points to have a segment, and so an
            // arrowhead, in the picture.
            drawnWithArrow += points.size() > 1;
        }
        EXPECT_EQ(summary["total_length"], length);

        const std::string svg = ReadFile(Picture());
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        // 7 is the length of the closing tag with its newline, so the picture must end there with
        // nothing after it.
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
        EXPECT_EQ(Count(svg, "marker-end="), drawnWithArrow);
        EXPECT_EQ(Count(svg, "<rect x="), drawing["blocks"].size());
    }
}

// The large example is what its generator writes, and the generator's
// options are options, not the name of its output.
TEST_F(Command, TheLargeExampleIsWhatItsGeneratorWrites) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string script = Quoted(Example("generate_large.py").string());
    // The script runs inside the temporary folder, so an option wrongly taken for an output name
    // would leave a file there, where the Files() check at the end sees it.
    const std::string into = "cd " + Quoted(dir_.string()) + " && python3 " + script;
    EXPECT_EQ(std::system((into + " large.json").c_str()), 0);
    EXPECT_EQ(ReadFile(dir_ / "large.json"), ReadFile(Example("large.json")));
    // Removed so that the last check can ask for an empty folder, which then speaks for the option
    // runs alone.
    fs::remove(dir_ / "large.json");
    for (const char* option : {"--help", "-h"}) {
        EXPECT_EQ(std::system((into + " " + option + " >/dev/null").c_str()), 0) << option;
    }
    // An option the generator does not know has to fail, not become the name of its output.
    EXPECT_NE(std::system((into + " --out 2>/dev/null").c_str()), 0);
    EXPECT_EQ(Files(), std::set<std::string>{});
}

// What the library warns of (overlapping blocks, a shared port, an end
// inside another block) is told on standard error, one line each with the
// drawing's ids, and listed in the routes file; the drawing is routed.
TEST_F(Command, TellsTheDrawingsWarnings) {
    // T covers x and y from 20 to 59, so Q, which starts at (50, 50), overlaps it. Both streams
    // leave T's right side with no offset and meet at one port: x is 20 + 40 - 1 = 59 and y is 20
    // + 40 / 2 = 40. P covers x from 200 to 239 and y from 100 to 139, which takes in S2's second
    // end at (210, 110).
    const fs::path drawing = dir_ / "drawing.json";
    WriteFile(drawing, R"({"grid": {"width": 300, "height": 200},
        "blocks": [{"id": "T", "x": 20, "y": 20, "width": 40, "height": 40},
                   {"id": "Q", "x": 50, "y": 50, "width": 20, "height": 20},
                   {"id": "P", "x": 200, "y": 100, "width": 40, "height": 40}],
        "streams": [
            {"id": "S1", "from": {"block": "T", "side": "right"}, "to": {"block": "P", "side": "left"}},
            {"id": "S2", "from": {"block": "T", "side": "right"}, "to": {"x": 210, "y": 110}}]})");
    const Outcome run = Gridroute({"route", drawing.string(), "--out", Routes().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string prefix = "gridroute: warning: " + drawing.string() + ": ";
    // The whole text is compared, so the order of the warnings and the absence of any other line
    // are checked too.
    EXPECT_EQ(run.err, prefix + "blocks \"T\" and \"Q\" overlap\n" + prefix +
                           "streams \"S1\" and \"S2\" share the port at (59, 40)\n" + prefix +
                           "stream \"S2\": its second end (210, 110) lies inside block \"P\"\n");
    // The raw string has its own delimiter because the messages hold a parenthesis followed by a
    // quote, as after "(59, 40)", which would end a plain raw string early.
    EXPECT_EQ(json::parse(ReadFile(Routes()))["warnings"], json::parse(R"json([
        {"kind": "blocks_overlap", "message": "blocks \"T\" and \"Q\" overlap",
         "blocks": ["T", "Q"], "streams": []},
        {"kind": "shared_port", "message": "streams \"S1\" and \"S2\" share the port at (59, 40)",
         "blocks": [], "streams": ["S1", "S2"]
},
        {"kind": "end_inside_block",
         "message": "stream \"S2\": its second end (210, 110) lies inside block \"P\"",
         "blocks": ["P"], "streams": ["S2"]}])json"));

    // A drawing without them: no word, and an empty list.
    const Outcome clean = Route(Example("flowsheet.json"));
    // This run has written over the routes file of the first one, so the list read next belongs to
    // the flowsheet.
    EXPECT_EQ(clean.err, "");
    EXPECT_EQ(json::parse(ReadFile(Routes()))["warnings"], json::array());
}

// The pictures are well-formed XML: the large one with a stream without a
// route among its hundreds, and one whose texts hold every kind of
// character XML cannot (controls, U+FFFE, U+FFFF), a stream without a
// route listing its id below the grid.
TEST_F(Command, PicturesAreWellFormedXml) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xmllint";
    for (const fs::path& drawing :
         {Example("flowsheet.json"), Example("large.json"),
          fs::path(GRIDROUTE_TOOL_TEST_DATA) / "control_characters.json"}) {
        SCOPED_TRACE(drawing);
        const Outcome run = Route(drawing);
        ASSERT_EQ(run.status, 0) << run.err;
        // xmllint's complaints are sent to the test's own output, where they explain a failure;
        // its status alone decides.
        const std::string check = "xmllint --noout " + Quoted(Picture().string()) + " 2>&1";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
    // Picture() still holds the last drawing of the loop, so control_characters.json has to stay
    // last in the list. The bytes EF BF BD are U+FFFD in UTF-8, the replacement character, which
    // must stand here twice in place of characters XML does not allow.
    EXPECT_NE(ReadFile(Picture()).find("Not routed (1): Into\xEF\xBF\xBD\xEF\xBF\xBD"),
              std::string::npos);
}

// The summary line names the drawing whole, however long its path.
TEST_F(Command, SummaryLineNamesALongPathWhole) {
    fs::path drawing = dir_;
    // Three nested folders with names of 200 characters make a path of more than 600, while each
    // name stays within the 255 bytes that common file systems allow.
    for (int i = 0; i < 3; ++i)
        drawing /= std::string(200, static_cast<char>('a' + i));
    fs::create_directories(drawing);
    drawing /= "pipeline.json";
    fs::copy_file(GRIDROUTE_TOOL_TEST_DATA "/pipeline.json", drawing);
    const Outcome run = Gridroute({"route", drawing.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(drawing.string() + ": 3 of 3 streams routed, 0 failed, ", 0), 0u)
        << run.out;
}

// The summary line counts as the routes file does: one crossing is "1
// crossing", a scaled drawing's length is in its units (in the picture's
// header too), and the route into block B, to an end inside it, runs
// through some of its cells.
TEST_F(Command, SummaryLineCountsAsTheRoutesFile) {
    // Both streams start at x = 10 and run at y = 100, so they must cross E, which stands at x =
    // 50 from y = 10 to 190. In the first case the straight distance is 90 - 10 = 80, and a length
    // of 120 makes a detour of 40. In the second it is 90.25 - 10 = 80.25, which is the whole
    // length, so the detour is 0.
    const struct {
        // Pasted in right after the opening brace: either empty or a whole member with its
        // trailing comma, so that the text stays valid JSON both ways.
        const char* scale;
        const char* end;
        const char* length;
        const char* counts;
        // The number of cells that also stands in counts, kept as an integer to compare with the
        // routes file's summary.
        int cellsInBlocks;
    } cases[] = {{"", "90", "120 cells",
                  "3 bends, 1 crossing, detour 40 cells, 1 route through blocks (9 cells), ", 9},
                 {R"("scale": 2, )", "90.25", "80.25 units at scale 2",
                  "0 bends, 1 crossing, detour 0 cells, 1 route through blocks (5 cells), ", 5}};
    for (const auto& c : cases) {
        const fs::path drawing = dir_ / "crossing.json";
        WriteFile(drawing, std::string("{") + c.scale + R"("grid": {"width": 200, "height": 200},
            "blocks": [{"id": "B", "x": 80, "y": 90, "width": 20, "height": 20}],
            "existing_streams": [{"id": "E", "points": [[50, 10], [50, 190]]}],
            "streams": [{"id": "S", "from": {"x": 10, "y": 100}, "to": {"x": )" +
                               c.end + R"(, "y": 100}}]})");
        const Outcome run = Route(drawing);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(": 1 of 1 stream routed, 0 failed, length " + std::string(c.length) +
                               ", " + c.counts),
                  std::string::npos)
            << run.out;
        // C2 B7 is the middle dot in UTF-8, which sets off the parts of the picture's header. The
        // space after each escape matters: a hexadecimal digit there would be read as part of it.
        EXPECT_NE(
            ReadFile(Picture()).find(" \xC2\xB7 length " + std::string(c.length) + " \xC2\xB7 "),
            std::string::npos);
        // The same run's routes file must give as numbers what the summary line gave in words.
        const json summary = json::parse(ReadFile(Routes()))["summary"];
        EXPECT_EQ(summary["crossings"], 1);
        EXPECT_EQ(summary["routes_through_blocks"], 1);
        EXPECT_EQ(summary["cells_in_blocks"], c.cellsInBlocks);
    }
}

TEST_F(Command, EveryFlowsheetStreamFindsARoute) {
    const Outcome run = Route(Example("flowsheet.json"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(json::parse(ReadFile(Routes()))["summary"]["failed"], 0);
}

// The drawing file as the tests' plain diagram: blocks numbered from 1 in the
// file's order, ends and tags as the file gives them.
gridroute::test::PlainDiagram PlainOf(const json& drawing) {
    // The drawing is read as it stands, with no checks of its own: it needs a grid and a streams
    // array, while blocks and existing_streams may be left out and count as empty. That suits the
    // examples, which are valid drawings.
    gridroute::test::PlainDiagram plain;
    plain.width = drawing["grid"]["width"];
    plain.height = drawing["grid"]["height"];
    std::map<std::string, std::uint32_t> blocks;
    for (const json& b : drawing.value("blocks", json::array())) {
        // The size is taken before the block is added, so the first block gets 1, the second 2.
        // The map then turns the ids that streams use into these numbers.
        const std::uint32_t number = static_cast<std::uint32_t>(blocks.size()) + 1;
        blocks[b["id"]] = number;
        plain.blocks[number] = {b["x"], b["y"], b["width"], b["height"]};
    }
    std::uint32_t lines = 0;
    for (const json& stream : drawing.value("existing_streams", json::array())) {
        std::vector<gridroute::Point>& points = plain.lines[++lines];
        for (const json& p : stream["points"])
            points.push_back({p[0], p[1]});
    }
    // Turns one end from the file into the library's form, of which there are three: a port on a
    // block's side, a fixed point, or, when y is given as text instead of a number, a column with
    // only x set.
    auto end = [&blocks](const json& e) {
        if (!e.contains("block")) {
            return e["y"].is_string() ? gridroute::End::OnColumn(e["x"])
                                      : gridroute::End::AtPoint(e["x"], e["y"]);
        }
        const std::string side = e["side"];
        // The two arrays must keep the same order, because the position found in names picks the
        // entry of sides: "top" is found at 2, and sides[2] is Side::Top. The side has to be one
        // of these four words.
        const gridroute::Side sides[] = {gridroute::Side::Left, gridroute::Side::Right,
                                         gridroute::Side::Top, gridroute::Side::Bottom};
        const char* names[] = {"left", "right", "top", "bottom"};
        const auto named = std::find(std::begin(names), std::end(names), side) - names;
        // Stays empty when the file gives no offset, so that the library gets "none given" and not
        // an offset of 0.
        std::optional<int> offset;
        if (e.contains("offset")) offset = e["offset"].get<int>();
        // at() throws for an id that no block has, where [] would quietly add it with the number
        // 0.
        return gridroute::End::AtPort(gridroute::BlockId{blocks.at(e["block"])}, sides[named],
                                      offset);
    };
    std::uint32_t streams = 0;
    for (const json& stream : drawing["streams"]) {
        std::optional<gridroute::Tag> tag;
        if (stream.contains("tag")) {
            const json& t = stream["tag"];
            // A tag is either plain text or an object with a text member. The size stays unset
            // unless the object form gives one.
            tag = gridroute::Tag{(t.is_string() ? t : t["text"]).get<std::string>(), {}};
            if (t.is_object() && t.contains("size")) tag->size = t["size"].get<int>();
        }
        // Streams are numbered from 1 in the file's order and added in that order, so entry i of
        // the list is stream i of the file. LibraryRoutes relies on this to find the id and tag
        // again.
        plain.streams.push_back(
            {gridroute::StreamId{++streams}, {end(stream["from"]), end(stream["to"]), tag}});
    }
    return plain;
}

// The routes file the command should write for `drawing`, routed here by
// the tests' plain routing through the library's area, without any of the
// command's own code.
json LibraryRoutes(const json& drawing) {
    // Gives only the streams array, in the same shape as in the routes file, so that the two can
    // be compared entry by entry. The summary and the warnings are not rebuilt.
    const gridroute::test::PlainRouting routing =
        gridroute::test::RouteFromScratch(PlainOf(drawing));
    json streams = json::array();
    for (std::size_t i = 0; i < routing.streams.size(); ++i) {
        const gridroute::test::PlainResult& routed = routing.streams[i];
        const json& stream = drawing["streams"][i];
        json points = json::array();
        for (const gridroute::Point& p : routed.points)
            points.push_back({p.x, p.y});
        // Null stands both for a stream that has no tag and for one whose tag got no place. The
        // stream's tag member is read only once there is an anchor, since a constant json object
        // must not be asked for a key it lacks.
        json tag = nullptr;
        if (routed.tagAnchor) {
            const json& t = stream["tag"];
            tag = {{"text", (t.is_string() ? t : t["text"]).get<std::string>()},
                   {"x", routed.tagAnchor->x},
                   {"y", routed.tagAnchor->y}};
        }
        // A braced list whose entries are all pairs starting with a string becomes a json object,
        // not an array.
        streams.push_back({{"id", stream["id"]},
                           {"routed", !routed.points.empty()},
                           {"points", points},
                           {"tag", tag}});
    }
    return streams;
}

// The command's reading, routing and writing are held against a second path that shares only the
// library with it, so a mistake in how the command passes on blocks, ends or tags shows as a
// difference.
TEST_F(Command, WritesTheRoutesTheLibraryGivesForTheExamples) {
    for (const char* name : {"flowsheet.json", "large.json"}) {
        SCOPED_TRACE(name);
        const Outcome run =
            Gridroute({"route", Example(name).string(), "--out", Routes().string()});
        ASSERT_EQ(run.status, 0) << run.err;
        const json expected = LibraryRoutes(json::parse(ReadFile(Example(name))));
        const json written = json::parse(ReadFile(Routes()))["streams"];
        // The sizes must agree before the loop indexes both arrays. Comparing one stream at a time
        // makes a failure print just the stream that differs.
        ASSERT_EQ(written.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(written[i], expected[i]);
    }
}

// The routes of the three-block drawing, worked out by hand from the
// router's rules, and its tags placed beside them.
TEST_F(Command, WritesTheRoutesAndTagsOfAKnownDrawing) {
    const Outcome run =
        Gridroute({"route", GRIDROUTE_TOOL_TEST_DATA "/pipeline.json", "--out", Routes().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --svg no picture may appear, and no temporary file may stay behind. The captured
    // output files do not show, as Gridroute removes them before it returns.
    EXPECT_EQ(Files(), std::set<std::string>{"routes.json"});
    const json routes = json::parse(ReadFile(Routes()));
    const json expected = json::parse(R"([
        {"id": "S1", "routed": true, "points": [[50, 75], [90, 75]],
         "tag": {"text": "S1", "x": 60, "y": 67}},
        {"id": "S2", "routed": true, "points": [[120, 75], [150, 75]],
         "tag": {"text": "AB", "x": 98, "y": 65}},
        {"id": "S3", "routed": true, "points": [[165, 60], [165, 50], [35, 50], [35, 60]],
         "tag": {"text": "Back", "x": 45, "y": 42}}
    ])");
    EXPECT_EQ(routes["streams"], expected) << routes["streams"].dump();
    const json& summary = routes["summary"];
    EXPECT_EQ(summary["routed"], 3);
    EXPECT_EQ(summary["failed"], 0);
    // One term for each stream: S1 runs from x = 50 to 90, S2 from 120 to 150, and S3 goes up 10,
    // across 130 and down 10, which makes 150. S3's two corners are the only bends.
    EXPECT_EQ(summary["total_length"], 40 + 30 + 150);
    EXPECT_EQ(summary["total_bends"], 2);
    // The time differs from run to run, so only its type can be checked.
    EXPECT_TRUE(summary["routing_seconds"].is_number());
}

// In examples/large.json one stream fails at its place in the file's order;
// --improve routes it ahead of the streams in its way and says so, and
// every flag of an option takes a part of that work.
TEST_F(Command, ImproveRoutesEveryStreamOfTheLargeExample) {
    const std::string drawing = Example("large.json").string();
    // Runs the command with the given flags and returns the whole routes file, not just its
    // summary. Each call writes over the file of the one before, which is harmless because the
    // parsed copy is returned. The status is checked with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    const auto summaryOf = [this, &drawing](std::vector<std::string> flags) {
        std::vector<std::string> arguments = {"route", drawing, "--out", Routes().string()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const Outcome run = Gridroute(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return json::parse(ReadFile(Routes()));
    };
    const json plain = summaryOf({});
    // The comparisons below rest on this one failure: without it there would be no stream for
    // --improve to move, so the test stops here if the example or the router no longer gives it.
    ASSERT_EQ(plain["summary"]["failed"], 1);
    EXPECT_EQ(plain["summary"]["failures"]["gave_up"], 1);
    EXPECT_TRUE(plain["moved"].empty());

    const json improved = summaryOf({"--improve"});
    EXPECT_EQ(improved["summary"]["failed"], 0);
    ASSERT_EQ(improved["moved"].size(), 1u);
    const json& moved = improved["moved"][0];
    EXPECT_EQ(moved["failed_with"], "gave_up");
    EXPECT_FALSE(moved["before"].empty());
    // Finds the stream that failed in the plain run and requires the moved one to be the same.
    // Exactly one entry matches, by the count asserted above.
    for (std::size_t i = 0; i < plain["streams"].size(); ++i) {
        if (plain["streams"][i]["routed"] == false) {
            EXPECT_EQ(moved["id"], plain["streams"][i]["id"]);
        }
    }
    EXPECT_LT(improved["summary"]["crossings"], plain["summary"]["crossings"]);
    EXPECT_LT(improved["summary"]["tags_crossed"], plain["summary"]["tags_crossed"]);

    // From here each flag runs by itself and is measured by the figure it is meant to better, so a
    // flag that does nothing cannot hide behind the others.
    EXPECT_EQ(summaryOf({"--route-every-stream"})["summary"]["failed"], 0);
    EXPECT_LT(summaryOf({"--improve-drawing"})["summary"]["crossings"],
              plain["summary"]["crossings"]);
    // The bends may stay equal here, but removing jogs must not add any.
    EXPECT_LE(summaryOf({"--remove-jogs"})["summary"]["total_bends"],
              plain["summary"]["total_bends"]);
    EXPECT_EQ(summaryOf({"--clear-tags"})["summary"]["tags_on_block"], 0);
}

// One case of a drawing that must be refused. The name also becomes part of the test's name, so it
// may hold only letters, digits and underscores and must differ from the others.
struct BadInput {
    const char* name;
    const char* drawing;  // null: the file does not exist
    const char* message;  // what the error message says after the file name
};

// GoogleTest finds this function by its name and the argument's type, and then prints a case by
// its name instead of as raw bytes.
void PrintTo(const BadInput& input, std::ostream* os) {
    *os << input.name;
}

// Command already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in Test a second time.
class BadInputs : public Command, public ::testing::WithParamInterface<BadInput> {};

TEST_P(BadInputs, FailWithOneMessageAndWriteNothing) {
    const BadInput& c = GetParam();
    const fs::path drawing = dir_ / "drawing.json";
    if (c.drawing != nullptr) WriteFile(drawing, c.drawing);
    // Taken after the drawing is written, so the list holds it, or nothing in the missing file's
    // case, and the comparison at the end shows only what the command itself added or removed.
    const std::set<std::string> before = Files();

    const Outcome run = Route(drawing);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Comparing the whole text also rules out a second message.
    EXPECT_EQ(run.err, "gridroute: error: " + drawing.string() + ": " + c.message + "\n");
    EXPECT_EQ(Files(), before);
}

// The function at the end names each test after its case, in place of the running number
// GoogleTest would give it.
INSTANTIATE_TEST_SUITE_P(
    Drawings, BadInputs,
    ::testing::Values(BadInput{"MissingFile", nullptr,
                               "cannot read the drawing: No such file or directory"},
                      BadInput{"ZeroGrid", R"({"grid": {"width": 0, "height": 200}})",
                               "grid.width: must be from 1 to 100000, got 0"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST_F(Command, ABadDrawingLeavesEarlierOutputAlone) {
    // Stands for the result of a former run. Route names this same path for its output, so opening
    // or emptying it before the drawing is accepted would lose the text.
    WriteFile(Routes(), "earlier routes");
    const fs::path drawing = dir_ / "drawing.json";
    WriteFile(drawing, R"({"grid": {"width": 0, "height": 0}})");
    EXPECT_EQ(Route(drawing).status, 2);
    EXPECT_EQ(ReadFile(Routes()), "earlier routes");
    EXPECT_FALSE(fs::exists(Picture()));
}

// Address sanitizers reserve more address space than a limited process has.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the address sanitizer with a macro and Clang through __has_feature. The test for
// the feature sits in an #if of its own because a preprocessor without __has_feature could not
// parse it in the same condition as the defined() check.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A drawing within the file's limits that needs more memory than the
// command may take: refused in one line, not aborted.
TEST_F(Command, RunningOutOfMemoryIsToldInOneLine) {
    if (kSanitized) GTEST_SKIP() << "a sanitized command cannot run with limited memory";
    // The array ends up with 7,000,000 zeros, about 14 million characters of text, under a grid of
    // only 10 by 10, so it is reading the file that takes the memory, not the routing.
    std::string text = R"({"grid": {"width": 10, "height": 10}, "x": [0)";
    for (int i = 1; i < 7000000; ++i)
        text += ",0";
    const fs::path drawing = dir_ / "drawing.json";
    WriteFile(drawing, text + "]}");
    // ulimit counts in units of 1024 bytes, so this allows about 146 MiB of address space. It is
    // set in the shell that Gridroute starts, so it binds that shell and the command but not the
    // test process.
    const Outcome run =
        Gridroute({"route", drawing.string(), "--out", Routes().string()}, "ulimit -v 150000; ");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "gridroute: error: " + drawing.string() +
                           ": not enough memory to read and route the drawing\n");
    EXPECT_FALSE(fs::exists(Routes()));
}

TEST_F(Command, AnOutputThatCannotBeWrittenFailsWithStatus1) {
    const fs::path missing = dir_ / "no such directory" / "routes.json";
    const Outcome run =
        Gridroute({"route", Example("flowsheet.json").string(), "--out", missing.string()});
    // Status 1 tells a failure to write from bad input or a wrong command line, which give 2. The
    // summary line must be absent as well, since the run did not succeed.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "gridroute: error: " + missing.string() +
                           ": cannot write: No such file or directory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Files(), std::set<std::string>{});

    // A directory in the picture's place: the temporary file beside it is
    // removed again when it cannot take the directory's name.
    fs::create_directory(Picture());
    const Outcome blocked =
        Gridroute({"route", Example("flowsheet.json").string(), "--svg", Picture().string()});
    EXPECT_EQ(blocked.status, 1);
    // Only the beginning is compared here, which leaves the system's reason after "cannot write: "
    // open.
    EXPECT_EQ(blocked.err.rfind("gridroute: error: " + Picture().string() + ": cannot write: ", 0),
              0u)
        << blocked.err;
    EXPECT_EQ(Files(), std::set<std::string>{"picture.svg"});
    EXPECT_TRUE(fs::is_directory(Picture()));
}

TEST_F(Command, HelpAndVersion) {
    const Outcome version = Gridroute({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("gridroute ") + GRIDROUTE_VERSION_STRING + "\n");

    // Help must come out the same way before a command and after one, and ask for status 0 each
    // time.
    for (const std::vector<std::string>& help :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
          std::vector<std::string>{"route", "--help"}}) {
        const Outcome run = Gridroute(help);
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("gridroute route DRAWING.json"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("--svg PICTURE.svg"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Exit status"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("docs/drawing-format.md of the gridroute sources"),
                  std::string::npos)
            << run.out;
    }
}

// Installed, the command names the installed copy of the drawing format,
// which it finds relative to itself.
TEST_F(Command, HelpNamesTheInstalledDrawingFormat) {
    const fs::path bin = dir_ / "prefix" / "bin";
    fs::create_directories(bin);
    // The command is copied, not called where it was built, because the place it runs from decides
    // where it looks for the document.
    fs::copy_file(GRIDROUTE_COMMAND, bin / "gridroute");
    // Resolves the ".." steps of the relative path, which works although the file does not exist
    // yet. The path is later searched for as text in the help, so it has to be in its plain form.
    const fs::path doc = fs::weakly_canonical(bin / GRIDROUTE_BIN_TO_DOC / "drawing-format.md");
    fs::create_directories(doc.parent_path());
    WriteFile(doc, "# The drawing format\n");

    // Started directly, since Gridroute would run the built command and not this copy.
    const std::string line =
        Quoted((bin / "gridroute").string()) + " --help >" + Quoted((dir_ / "help.txt").string());
    ASSERT_EQ(std::system(line.c_str()), 0);
    EXPECT_NE(ReadFile(dir_ / "help.txt").find("described in " + doc.string() + ".\n"),
              std::string::npos)
        << ReadFile(dir_ / "help.txt");
}

// The man page names every option the help names, and the same exit statuses.
TEST_F(Command, TheManPageNamesEveryOptionOfTheHelp) {
    std::string page =
        ReadFile(fs::path(GRIDROUTE_EXAMPLES_DIR).parent_path() / "docs" / "gridroute.1.in");
    ASSERT_FALSE(page.empty());
    // Erasing the backslash leaves the dash at the same position, so the search goes on from there
    // and takes escapes that follow one another: \-\-out becomes --out.
    for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
        page.erase(at, 1);  // troff's \- is a plain -
    const std::string help = Gridroute({"--help"}).out;
    std::size_t options = 0;
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at)) {
        // An option's name ends at the first of these characters, so "--svg PICTURE.svg" gives
        // "--svg" and "--improve]" gives "--improve".
        const std::size_t end = help.find_first_of(" ,\n|=]", at);
        const std::string option = help.substr(at, end - at);
        EXPECT_NE(page.find(option), std::string::npos) << option;
        ++options;
        at = end;
    }
    // Guards the loop itself: if the help were empty or written in another form, no option would
    // be looked up and the test would pass without checking anything.
    EXPECT_GE(options, 10u);
    for (const char* status : {".B 0\n", ".B 1\n", ".B 2\n"})
        EXPECT_NE(page.find(status), std::string::npos) << status;
}

struct UsageCase {
    std::vector<std::string> arguments;
    std::string message;  // after "gridroute: error: "
};

TEST_F(Command, CommandLineMistakesAreToldInOneLine) {
    const std::string drawing = Example("flowsheet.json").string();
    // The empty file names reach the command as real empty arguments, because Gridroute quotes
    // each argument by itself. The near misses and the words without a suggestion mark both sides
    // of what ClosestWord accepts.
    const UsageCase cases[] = {
        {{}, "a command is required: gridroute route DRAWING.json"},
        {{"foo"}, "unknown command \"foo\" (see gridroute --help)"},
        {{"rout", drawing},
         "unknown command \"rout\"; did you mean \"route\"? (see gridroute --help)"},
        {{"--verison"},
         "unknown option \"--verison\"; did you mean \"--version\"? (see gridroute --help)"},
        {{"route"}, "route needs a drawing: gridroute route DRAWING.json (- for standard input)"},
        {{"route", drawing, "--sgv", "x.svg"},
         "unknown option \"--sgv\"; did you mean \"--svg\"? (see gridroute --help)"},
        {{"route", drawing, "--colour"}, "unknown option \"--colour\" (see gridroute --help)"},
        {{"route", drawing, "a.json", "b.json"}, "unexpected argument \"a.json\""},
        {{"route", drawing, "--out"}, "--out needs a file name"},
        {{"route", drawing, "--out", ""}, "--out needs a file name"},
        {{"route", drawing, "--svg="}, "--svg needs a file name"},
        {{"route", drawing, "--svg", "--out"},
         "--svg needs a file name, not the option \"--out\" (--svg=--out names such a file)"},
        {{"route", drawing, "--edits", "-x.jsonl", "--out", "a.json"},
         "--edits needs a file name, not the option \"-x.jsonl\" (--edits=-x.jsonl names such a "
         "file)"},
        {{"route", drawing, "--out", "a.json", "--out=b.json"}, "--out is given twice"},
        {{"route", drawing, "--out", "-", "--svg", "-"},
         "only one of --out, --svg and --trace can write to standard output"},
        {{"route", drawing, "--svg", "-", "--trace", "-"},
         "only one of --out, --svg and --trace can write to standard output"},
        {{"route", "-", "--edits", "-"}, "the drawing and --edits cannot both read standard input"},
        {{"route", drawing, "--edist", "e.jsonl"},
         "unknown option \"--edist\"; did you mean \"--edits\"? (see gridroute --help)"},
        {{"route", drawing, "--improve=yes"}, "--improve takes no value"},
        {{"route", drawing, "--clear-tag"},
         "unknown option \"--clear-tag\"; did you mean \"--clear-tags\"? (see gridroute --help)"},
    };
    for (const UsageCase& c : cases) {
        // Every mistake must be found before any work is done: one line on standard error, nothing
        // on standard output and no file in the folder, even where the drawing itself is good.
        const Outcome run = Gridroute(c.arguments);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(run.err, "gridroute: error: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Files(), std::set<std::string>{});
    }
}

// Calls the function directly, without running the command. Swapped letters, a missing dash and a
// word cut short still find their option; a word that shares no letters with the candidates gives
// an empty string, even when there is just one candidate to choose.
TEST(ClosestWord, SuggestsOnlyACloseCandidate) {
    const std::vector<std::string> options = {"--out", "--svg", "--help"};
    EXPECT_EQ(ClosestWord("--sgv", options), "--svg");
    EXPECT_EQ(ClosestWord("-out", options), "--out");
    EXPECT_EQ(ClosestWord("--hlep", options), "--help");
    EXPECT_EQ(ClosestWord("--o", options), "--out");
    EXPECT_EQ(ClosestWord("--x", options), "");
    EXPECT_EQ(ClosestWord("--colour", options), "");
    EXPECT_EQ(ClosestWord("x", {"route"}), "");
}

}  // namespace
}  // namespace gridroute::tool
