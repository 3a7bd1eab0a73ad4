// The JSON and SVG writers: text from the drawing is escaped, streams
// without a route are shown as such, and labels are fitted to their blocks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "drawing/svg_text.h"
#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"

namespace gridroute::drawing {
namespace {

// A drawing of two streams, the first routed with a tag, the second not.
StreamEnd End(int x, int y, bool freeY) {
    StreamEnd end;
    end.x = x;
    end.y = y;
    end.freeY = freeY;
    return end;
}

struct Fixture {
    Drawing drawing;
    RoutingResult result;

    Fixture() {
        drawing.title = "Tanks & <pumps>";
        drawing.width = 300;
        drawing.height = 200;
        drawing.blocks.push_back({"T\"1", "Tank&'B'", 10, 10, 60, 40, std::nullopt, {}, {}});
        StreamRequest routed{"S<1>", End(69, 30, false), End(200, 0, true),
                             StreamTag{"Feed \"A\"", 9}};
        StreamRequest failed{"S2", End(5, 150, false), End(250, 0, true), std::nullopt};
        drawing.streams = {routed, failed};

        RoutedStream first;
        first.routed = true;
        first.points = {{69, 30}, {200, 30}};
        first.tagAnchor = Point{109, 20};
        result.streams = {first, RoutedStream{}};
        result.summary.routed = 1;
        result.summary.failed = 1;
        result.summary.totalLength = 131;
        result.summary.seconds = 0.25;
        gridroute::DrawingMeasures& m = result.summary.measures;
        m.gaveUp = 1;
        m.crossings = 2;
        m.sharedCells = 3;
        m.cellsNearBlocks = 4;
        m.routesThroughBlocks = 1;
        m.cellsInBlocks = 7;
        m.detour = 5;
        m.longDetours = 6;
        m.tags = 1;
        m.tagsCrossed = 1;
        result.moved = {{"S2", gridroute::RouteStatus::GaveUp, {"S<1>"}}};
    }
};

TEST(JsonWriter, WritesEveryStreamAndTheSummary) {
    const Fixture f;
    const nlohmann::json routes = nlohmann::json::parse(RoutesJson(f.drawing, f.result));
    EXPECT_EQ(routes["streams"], nlohmann::json::parse(R"([
        {"id": "S<1>", "routed": true, "points": [[69, 30], [200, 30]],
         "tag": {"text": "Feed \"A\"", "x": 109, "y": 20}},
        {"id": "S2", "routed": false, "points": [], "tag": null}])"));
    EXPECT_EQ(routes["summary"], nlohmann::json::parse(R"({"streams": 2, "routed": 1,
        "failed": 1, "failures": {"refused": 0, "no_way_out": 0, "no_route": 0, "gave_up": 1},
        "total_length": 131, "total_bends": 0, "crossings": 2, "shared_cells": 3,
        "cells_near_blocks": 4, "routes_through_blocks": 1, "cells_in_blocks": 7, "detour": 5, "long_detours": 6, "tags": 1, "tags_crossed": 1,
        "tags_on_block": 0, "tags_on_tag": 0, "container_reentries": 0, "containers_crossed": 0, "routing_seconds": 0.25})"));
    EXPECT_EQ(routes["moved"], nlohmann::json::parse(R"([
        {"id": "S2", "failed_with": "gave_up", "before": ["S<1>"]}])"));
}

TEST(JsonWriter, ADrawingWithoutStreamsIsStillValid) {
    const Drawing drawing;
    const nlohmann::json routes = nlohmann::json::parse(RoutesJson(drawing, RoutingResult{}));
    EXPECT_TRUE(routes["streams"].empty());
    EXPECT_TRUE(routes["moved"].empty());
    EXPECT_EQ(routes["summary"]["streams"], 0);
}

TEST(SvgWriter, EscapesTextAndShowsStreamsWithoutARoute) {
    const Fixture f;
    const std::string svg = RoutesSvg(f.drawing, f.result);
    EXPECT_NE(svg.find("<title>Tanks &amp; &lt;pumps&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find(">Tank&amp;&apos;B&apos;</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>T&quot;1</title>"), std::string::npos);
    EXPECT_NE(svg.find(">Feed &quot;A&quot;</text>"), std::string::npos);
    EXPECT_EQ(svg.find("S<1>"), std::string::npos);

    // The routed stream: a polyline through the cells' centres with an arrow.
    EXPECT_NE(svg.find("<polyline points=\"69.5,30.5 200.5,30.5\" marker-end="), std::string::npos);
    // The stream without a route: a dashed line to its free end's column at
    // the height of its fixed end, and its id in the list below the grid.
    EXPECT_NE(svg.find("stroke-dasharray=\"6 4\""), std::string::npos);
    EXPECT_NE(svg.find("<line x1=\"5.5\" y1=\"150.5\" x2=\"250.5\" y2=\"150.5\"/>"),
              std::string::npos);
    EXPECT_NE(svg.find(">Not routed (1): S2</text>"), std::string::npos);
}

TEST(SvgText, FitsLabelsIntoTheirBoxes) {
    const FittedLabel oneWord = FitLabel("Separator", 54, 36, 13);
    EXPECT_EQ(oneWord.lines, std::vector<std::string>{"Separator"});
    EXPECT_DOUBLE_EQ(oneWord.fontSize, 10);  // 54 cells for 9 characters of 0.6 each

    const FittedLabel twoWords = FitLabel("Fired heater", 54, 36, 13);
    EXPECT_EQ(twoWords.lines, (std::vector<std::string>{"Fired", "heater"}));
    EXPECT_DOUBLE_EQ(twoWords.fontSize, 13);

    // Wide enough for one line: breaking it would not enlarge the letters.
    EXPECT_EQ(FitLabel("Fired heater", 200, 36, 13).lines.size(), 1u);
    EXPECT_DOUBLE_EQ(FitLabel("Very long label text", 5, 5, 13).fontSize, 3);
}

TEST(SvgText, Numbers) {
    EXPECT_EQ(Number(12), "12");
    EXPECT_EQ(Number(12.5), "12.5");
    EXPECT_EQ(Number(1.0 / 3), "0.33");
    EXPECT_EQ(Number(-0.001), "0");
}

// Text reaches the picture as characters XML can hold: markup characters as
// entities, whitespace controls as spaces, and U+FFFD for other controls,
// the two non-characters XML refuses and bytes that are not UTF-8.
TEST(SvgText, EscapesEveryCharacterXmlCannotHold) {
    const std::string kReplacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&apos;"},
        {std::string("a\0b", 3), "a" + kReplacement + "b"},
        {"\x01\x1F", kReplacement + kReplacement},
        {"two\nlines\tand\r", "two lines and "},
        {"\xEF\xBF\xBE|\xEF\xBF\xBF", kReplacement + "|" + kReplacement},
        // Kept: DEL, U+FFFD itself, a character of four bytes, U+10FFFF.
        {"\x7F\xEF\xBF\xBD\xF0\x9F\x9A\xB0\xF4\x8F\xBF\xBF",
         "\x7F\xEF\xBF\xBD\xF0\x9F\x9A\xB0\xF4\x8F\xBF\xBF"},
        // A stray continuation byte, a cut sequence, an overlong form, a
        // surrogate and a code past U+10FFFF.
        {"\x80x\xC3", kReplacement + "x" + kReplacement},
        {"\xC0\xAF", kReplacement + kReplacement},
        {"\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlEscaped(c.text), c.escaped) << ::testing::PrintToString(c.text);
    }
}

// A host's own drawing may hold any bytes; the routes file stays JSON.
TEST(JsonWriter, WritesTextThatIsNotUtf8AsReplacementCharacters) {
    Fixture f;
    f.drawing.streams[1].id = "S\xFF";
    const nlohmann::json routes = nlohmann::json::parse(RoutesJson(f.drawing, f.result));
    EXPECT_EQ(routes["streams"][1]["id"], "S\xEF\xBF\xBD");
}

}  // namespace
}  // namespace gridroute::drawing
