// The drawing file writer: what it writes, the reader reads back into a
// drawing that routes and draws alike and writes the same text again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gridroute/drawing/drawing_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"

namespace gridroute::drawing {
namespace {

// Checks that a drawing survives being written as a file and read again. Read turns JSON text into
// a Drawing, and Contents loads the example files for it. One test compares the writer's output
// with a fixed text, character by character. The other sends many drawings through reader, writer
// and reader again, then compares both the text and the routed picture.
Drawing Read(const std::string& text) {
    Drawing drawing;
    std::string error;
    // EXPECT is used because ASSERT cannot return from a function that has a result. After a
    // failure the caller goes on with whatever the parser left in drawing.
    EXPECT_TRUE(ParseDrawing(text, drawing, error)) << error;
    return drawing;
}

// Reads the whole file unchanged, line ends included. A file that cannot be opened gives an empty
// string, with no error raised here.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DrawingWriter, WritesPortsAsPortsAndTagsAsGiven) {
    // Block P has an empty label placed last, and the first tag is an object with text only, so
    // the input differs from the form the writer gives them.
    const Drawing drawing = Read(R"({"title": "Tank", "grid": {"width": 400, "height": 300},
        "blocks": [{"id": "T", "label": "Feed tank", "x": 40, "y": 120, "width": 60, "height": 40},
                   {"id": "P", "x": 260, "y": 120, "width": 60, "height": 40, "label": ""}],
        "existing_streams": [{"id": "E", "points": [[30, 260], [370, 260]]}],
        "streams": [
            {"id": "S", "from": {"block": "T", "side": "right", "offset": 30},
             "to": {"block": "P", "side": "left"}, "tag": {"text": "Feed"}},
            {"id": "F", "from": {"x": 5, "y": 7}, "to": {"x": 380, "y": "free"},
             "tag": {"text": "Out", "size": 8}}]})");
    // The match is exact, so key order, indentation and the final newline all count. The empty
    // label is left out, a tag with only a text shrinks to a plain string, and one with a size
    // stays an object. A port given without an offset gets none, and "free" stays a word instead
    // of becoming a number.
    EXPECT_EQ(DrawingFileJson(drawing), R"({
  "title": "Tank",
  "grid": {
    "width": 400,
    "height": 300
  },
  "blocks": [
    {
      "id": "T",
      "label": "Feed tank",
      "x": 40,
      "y": 120,
      "width": 60,
      "height": 40
    },
    {
      "id": "P",
      "x": 260,
      "y": 120,
      "width": 60,
      "height": 40
    }
  ],
  "existing_streams": [
    {
      "id": "E",
      "points": [
        [
          30,
          260
        ],
        [
          370,
          260
        ]
      ]
    }
  ],
  "streams": [
    {
      "id": "S",
      "from": {
        "block": "T",
        "side": "right",
        "offset": 30
      },
      "to": {
        "block": "P",
        "side": "left"
      },
      "tag": "Feed"
    },
    {
      "id": "F",
      "from": {
        "x": 5,
        "y": 7
      },
      "to": {
        "x": 380,
        "y": "free"
      },
      "tag": {
        "text": "Out",
        "size": 8
      }
    }
  ]
}
)");
}

TEST(DrawingWriter, WritesWhatTheReaderReadsBackAlike) {
    const std::string examples = GRIDROUTE_EXAMPLES_DIR;
    // Besides the example files, the rows cover a grid of one cell, quotes and an escaped letter
    // in an id, decimals under a fixed scale, and "auto" with shaped blocks. In the raw strings
    // the backslashes reach the JSON parser as they stand.
    const std::string texts[] = {
        Contents(examples + "/flowsheet.json"),
        Contents(examples + "/large.json"),
        R"({"grid": {"width": 1, "height": 1}})",
        R"({"grid": {"width": 50, "height": 20}, "streams": [
            {"id": "S\u00e9 \"q\"", "from": {"x": 0, "y": "free"}, "to": {"x": 49, "y": 3}}]})",
        Contents(examples + "/editor.json"),
        Contents(examples + "/process.json"),
        // Ports the layer chooses, in a drawing of its own units.
        R"({"scale": 4, "grid": {"width": 801.5, "height": 400},
            "blocks": [{"id": "A", "x": 40.5, "y": 40, "width": 120, "height": 80},
                       {"id": "B", "x": 500, "y": 60.25, "width": 100, "height": 90}],
            "existing_streams": [{"id": "E", "points": [[10, 390], [790.5, 390]]}],
            "streams": [
                {"id": "S1", "from": {"block": "A"}, "to": {"block": "B", "side": "top", "offset": "auto"}},
                {"id": "S2", "from": {"block": "A", "side": "bottom", "offset": 3.5},
                 "to": {"x": 700.75, "y": 300.5}, "tag": {"text": "T", "size": 30}}]})",
        R"({"scale": "auto", "grid": {"width": 2000, "height": 1000},
            "blocks": [{"id": "A", "x": 100, "y": 100, "width": 200, "height": 120},
                       {"id": "E", "x": 600, "y": 140, "width": 36, "height": 36, "shape": "ellipse"},
                       {"id": "G", "x": 900, "y": 130, "width": 50, "height": 50, "shape": "diamond"}],
            "streams": [{"id": "S", "from": {"block": "A"}, "to": {"x": 1500, "y": "free"}},
                        {"id": "T", "from": {"block": "E"}, "to": {"block": "G"}}]})",
    };
    for (const std::string& text : texts) {
        const Drawing drawing = Read(text);
        const std::string written = DrawingFileJson(drawing);
        const Drawing reread = Read(written);
        // The output is compared with a second writing and not with the input, whose layout and
        // short forms may differ.
        EXPECT_EQ(DrawingFileJson(reread), written);
        // Equal texts alone would not show a property the writer drops, since it would be missing
        // from both. Routing and drawing the two separately shows such a loss if it changes the
        // picture. This needs equal drawings to route the same way each time.
        EXPECT_EQ(RoutesSvg(reread, RouteDrawing(reread)),
                  RoutesSvg(drawing, RouteDrawing(drawing)))
            << written.substr(0, 200);
    }
}

}  // namespace
}  // namespace gridroute::drawing
