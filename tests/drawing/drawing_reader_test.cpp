// The drawing reader: ports resolved to the block's boundary cells, free
// ends, tags, defaults, and the position of a JSON syntax error.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {
namespace {

// One block of 41 x 31 cells at (100, 60): columns 100 ... 140, rows 60 ... 90.
std::string DrawingWithEnd(const std::string& end) {
    // The fragment is pasted in unchanged as the value of "from", so it must be a complete JSON
    // object. The other end is a fixed point inside the grid, which leaves "from" as the only part
    // that can make the drawing fail.
    return R"({"grid": {"width": 300, "height": 200},
               "blocks": [{"id": "B", "x": 100, "y": 60, "width": 41, "height": 31}],
               "streams": [{"id": "S", "from": )" +
           end + R"(, "to": {"x": 290, "y": 10}}]})";
}

// One way to write a stream's end, and the cell the reader should turn it into.
struct PortCase {
    const char* name;
    // JSON text for DrawingWithEnd, not a parsed value.
    const char* end;
    // Expected cell in grid coordinates, not relative to the block.
    int x, y;
};

// These cases are instantiated without a name generator, so the tests are numbered and this is
// what shows a reader which case failed.
void PrintTo(const PortCase& c, std::ostream* os) {
    *os << c.name;
}

class PortCells : public ::testing::TestWithParam<PortCase> {};

// Parses a drawing around the case's end and looks at the stored stream, where a block and a side
// have already become plain coordinates.
TEST_P(PortCells, LieOnTheBlocksOutermostCells) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(DrawingWithEnd(GetParam().end), drawing, error)) << error;
    // With at() a missing stream throws and fails the test, where operator[] would read past the
    // end.
    const StreamEnd& from = drawing.streams.at(0).from;
    EXPECT_EQ(from.x, GetParam().x);
    EXPECT_EQ(from.y, GetParam().y);
    // An end with a known row must not be marked free, whether it came from a side or from a
    // point.
    EXPECT_FALSE(from.freeY);
}

// The last column is 100 + 41 - 1 = 140 and the last row 60 + 31 - 1 = 90. Without an offset the
// port is in the middle: row 60 + 31 / 2 = 75, column 100 + 41 / 2 = 120. Offsets count from 0 at
// the top or left end of a side, so offset 40 on the bottom is column 140. The point case uses row
// 199, the last one in a grid of 200.
INSTANTIATE_TEST_SUITE_P(
    Sides, PortCells,
    ::testing::Values(
        PortCase{"Left", R"({"block": "B", "side": "left"})", 100, 75},
        PortCase{"Right", R"({"block": "B", "side": "right"})", 140, 75},
        PortCase{"Top", R"({"block": "B", "side": "top"})", 120, 60},
        PortCase{"Bottom", R"({"block": "B", "side": "bottom"})", 120, 90},
        PortCase{"LeftAtOffset0", R"({"block": "B", "side": "left", "offset": 0})", 100, 60},
        PortCase{"RightAtOffset30", R"({"block": "B", "side": "right", "offset": 30})", 140, 90},
        PortCase{"BottomAtOffset40", R"({"block": "B", "side": "bottom", "offset": 40})", 140, 90},
        PortCase{"Point", R"({"x": 7, "y": 199})", 7, 199}));

// A drawing the reader refuses: the one message it gives (the command
// writes it after the file's name).
struct BadDrawing {
    const char* name;
    // The whole input, so a case can also be text that is not JSON at all.
    const char* text;
    // Compared in full, so a change of wording in the reader has to be made here as well.
    const char* message;
};

// Shows the case by name in a failure instead of the three pointers in the struct.
void PrintTo(const BadDrawing& c, std::ostream* os) {
    *os << c.name;
}

class BadDrawings : public ::testing::TestWithParam<BadDrawing> {};

// Each input must be refused, and the error must equal the expected text, with no file name in
// front and no second complaint behind it.
TEST_P(BadDrawings, AreRefusedWithOneMessage) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ParseDrawing(GetParam().text, drawing, error));
    EXPECT_EQ(error, GetParam().message);
}

// Messages start with the path of the field at fault, its indices counted from 0. Limits are
// worked out from the drawing: a block at x = 250 in a grid of 300 has 300 - 250 = 50 cells left,
// and a side of 60 cells takes offsets 0 to 59. In AbsurdGrid each size is allowed by itself and
// only the product, 10000000000, is too large; it does not fit in 32 bits, yet must be printed
// exactly. After the position, syntax errors carry the JSON parser's own wording.
INSTANTIATE_TEST_SUITE_P(
    Drawings, BadDrawings,
    ::testing::Values(
        BadDrawing{"EmptyFile", "",
                   "not valid JSON at line 1, column 1: syntax error while parsing value - "
                   "unexpected end of input; expected '[', '{', or a literal"},
        BadDrawing{"NotJson", "{\"grid\": {\"width\": 300,\n \"height\": 200}\n \"blocks\": []}",
                   "not valid JSON at line 3, column 9: syntax error while parsing object - "
                   "unexpected string literal; expected '}'"},
        BadDrawing{"NumberOutOfRange", "{\"grid\": {\"width\": 300,\n \"height\": 1e999}}",
                   "not valid JSON at line 2, column 12: number overflow parsing '1e999'"},
        BadDrawing{"NotAnObject", "[1, 2]", "expected an object, got an array"},
        BadDrawing{"MissingGrid", R"({"blocks": []})", "grid: missing"},
        BadDrawing{"ZeroGrid", R"({"grid": {"width": 0, "height": 200}})",
                   "grid.width: must be from 1 to 100000, got 0"},
        BadDrawing{"NegativeGrid", R"({"grid": {"width": 300, "height": -5}})",
                   "grid.height: must be from 1 to 100000, got -5"},
        BadDrawing{"AbsurdGrid", R"({"grid": {"width": 100000, "height": 100000}})",
                   "grid: 100000 x 100000 = 10000000000 cells is more than the limit of "
                   "100000000 cells"},
        BadDrawing{"HugeNumber", R"({"grid": {"width": 18446744073709551615, "height": 2}})",
                   "grid.width: must be from 1 to 100000, got 18446744073709551615"},
        // A whole number written with an exponent or a fraction is not shown
        // as the double it was read as, which it may not equal.
        BadDrawing{"SizeWithAnExponent", R"({"grid": {"width": 4e2, "height": 300}})",
                   "grid.width: expected an integer, got a number written with a fraction or an "
                   "exponent"},
        BadDrawing{"SizeWithATinyFraction",
                   R"({"grid": {"width": 400.0000000000000000001, "height": 300}})",
                   "grid.width: expected an integer, got a number written with a fraction or an "
                   "exponent"},
        BadDrawing{"FractionalSize", R"({"grid": {"width": 300.5, "height": 200}})",
                   "grid.width: expected an integer, got 300.5"},
        BadDrawing{"MistypedField",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": "60", "height": 40}]})",
                   "blocks[0].width: expected an integer, got a string"},
        BadDrawing{"UnknownField",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40,
                                 "lable": "Tank"}]})",
                   "blocks[0]: unknown field \"lable\"; did you mean \"label\"?"},
        BadDrawing{"MisspeltTopField", R"({"grid": {"width": 300, "height": 200}, "blokcs": []})",
                   "unknown field \"blokcs\"; did you mean \"blocks\"?"},
        BadDrawing{"BlockOutsideTheGrid",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 250, "y": 10, "width": 60, "height": 40}]})",
                   "blocks[0].width: 60 reaches outside the grid (at most 50 from the block's "
                   "corner)"},
        BadDrawing{"DuplicateBlockId",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40},
                                {"id": "A", "x": 100, "y": 10, "width": 60, "height": 40}]})",
                   "blocks[1].id: duplicate block id \"A\" (also blocks[0])"},
        BadDrawing{"DuplicateStreamId",
                   R"({"grid": {"width": 300, "height": 200},
                     "existing_streams": [{"id": "S", "points": [[1, 1], [9, 1]]}],
                     "streams": [{"id": "S", "from": {"x": 1, "y": 5}, "to": {"x": 9, "y": 5}}]})",
                   "streams[0].id: duplicate stream id \"S\" (also existing_streams[0])"},
        BadDrawing{"OffsetWithoutSide",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40}],
                     "streams": [{"id": "S1", "from": {"x": 1, "y": 5}, "to": {"x": 9, "y": 5}},
                                 {"id": "S2", "from": {"x": 1, "y": 5}, "to": {"block": "A", "offset": 3}}]})",
                   "streams[1].to.offset: needs a side"},
        BadDrawing{"OffsetNeitherNumberNorAuto",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40}],
                     "streams": [{"id": "S", "from": {"x": 1, "y": 5},
                                  "to": {"block": "A", "side": "top", "offset": "middle"}}]})",
                   "streams[0].to.offset: expected an integer or \"auto\", got \"middle\""},
        BadDrawing{"BadSide",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40}],
                     "streams": [{"id": "S", "from": {"block": "A", "side": "middle"},
                                  "to": {"x": 9, "y": 5}}]})",
                   "streams[0].from.side: \"middle\" is not one of left, right, top, bottom"},
        BadDrawing{"MistypedSide",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40}],
                     "streams": [{"id": "S", "from": {"x": 9, "y": 5},
                                  "to": {"block": "A", "side": 3}}]})",
                   "streams[0].to.side: expected a string, got 3"},
        BadDrawing{"UnknownBlock",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"block": "Tank", "side": "left"},
                                  "to": {"x": 9, "y": 5}}]})",
                   "streams[0].from.block: unknown block \"Tank\""},
        BadDrawing{"OffsetBeyondTheSide",
                   R"({"grid": {"width": 300, "height": 200},
                     "blocks": [{"id": "A", "x": 10, "y": 10, "width": 60, "height": 40}],
                     "streams": [{"id": "S", "from": {"block": "A", "side": "top", "offset": 60},
                                  "to": {"x": 9, "y": 5}}]})",
                   "streams[0].from.offset: must be from 0 to 59, got 60"},
        BadDrawing{"EndOutsideTheGrid",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"x": 1, "y": 5}, "to": {"x": 300, "y": 5}}]})",
                   "streams[0].to.x: 300 lies outside the grid (0 to 299)"},
        BadDrawing{"FreeEndOutsideTheGrid",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"x": -1, "y": "free"},
                                  "to": {"x": 9, "y": 5}}]})",
                   "streams[0].from.x: -1 lies outside the grid (0 to 299)"},
        BadDrawing{"BadFreeWord",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"x": 1, "y": "any"},
                                  "to": {"x": 9, "y": 5}}]})",
                   "streams[0].from.y: expected an integer or \"free\", got \"any\""},
        BadDrawing{"BothEndsFree",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"x": 1, "y": "free"},
                                  "to": {"x": 9, "y": "free"}}]})",
                   "streams[0]: both ends are free in y; at most one end may be"},
        BadDrawing{"SlantedExistingStream",
                   R"({"grid": {"width": 300, "height": 200},
                     "existing_streams": [{"id": "E", "points": [[1, 1], [9, 1], [20, 30]]}]})",
                   "existing_streams[0].points[2]: the segment from (9, 1) to (20, 30) is "
                   "neither horizontal nor vertical"},
        BadDrawing{"EmptyTag",
                   R"({"grid": {"width": 300, "height": 200},
                     "streams": [{"id": "S", "from": {"x": 1, "y": 5}, "to": {"x": 9, "y": 5},
                                  "tag": {"text": "", "size": 8}}]})",
                   "streams[0].tag.text: must not be empty"}),
    [](const ::testing::TestParamInfo<BadDrawing>& info) { return info.param.name; });

// One drawing with each kind of entry, checked field by field: a tag as a string, as an object and
// left out, and a free end on either side of a stream.
TEST(DrawingReader, ReadsEveryPartOfADrawing) {
    const std::string text = R"({
        "title": "Two tanks",
        "grid": {"width": 400, "height": 300},
        "blocks": [{"id": "T1", "label": "Tank \u00e9", "x": 10, "y": 20, "width": 60, "height": 40},
                   {"id": "T2", "x": 200, "y": 20, "width": 60, "height": 40}],
        "existing_streams": [{"id": "E", "points": [[5, 250], [300, 250], [300, 280]]}],
        "streams": [
            {"id": "S1", "from": {"block": "T1", "side": "right"}, "to": {"x": 390, "y": "free"},
             "tag": "Out"},
            {"id": "S2", "from": {"x": 1, "y": "free"}, "to": {"block": "T2", "side": "left"},
             "tag": {"text": "In", "size": 12}},
            {"id": "S3", "from": {"x": 1, "y": 2}, "to": {"x": 3, "y": 4}}
        ]})";
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(text, drawing, error)) << error;

    EXPECT_EQ(drawing.title, "Two tanks");
    EXPECT_EQ(drawing.width, 400);
    EXPECT_EQ(drawing.height, 300);
    // The sizes are asserted before the elements are read, so a short list ends the test instead
    // of being indexed past its end.
    ASSERT_EQ(drawing.blocks.size(), 2u);
    // The escaped letter arrives as its two UTF-8 bytes.
    EXPECT_EQ(drawing.blocks[0].label, "Tank \xC3\xA9");
    // A block without a label gets an empty one; its id is not used in its place.
    EXPECT_EQ(drawing.blocks[1].label, "");
    ASSERT_EQ(drawing.existingStreams.size(), 1u);
    EXPECT_EQ(drawing.existingStreams[0].points,
              (std::vector<Point>{{5, 250}, {300, 250}, {300, 280}}));

    ASSERT_EQ(drawing.streams.size(), 3u);
    const StreamRequest& s1 = drawing.streams[0];
    EXPECT_EQ(s1.id, "S1");
    // T1 starts at column 10 and is 60 wide, so its right column is 10 + 60 - 1 = 69.
    EXPECT_EQ(s1.from.x, 69);
    // The side covers rows 20 to 59, an even number with no single middle row; 20 + 40 / 2 = 40
    // picks the lower of the two.
    EXPECT_EQ(s1.from.y, 40);
    // Only the row is free: the column given beside it, 390, is still kept.
    EXPECT_TRUE(s1.to.freeY);
    EXPECT_EQ(s1.to.x, 390);
    ASSERT_TRUE(s1.tag);
    EXPECT_EQ(s1.tag->text, "Out");
    // A tag written as a plain string sets the text alone, and the size stays empty rather than
    // holding some number.
    EXPECT_FALSE(s1.tag->size);

    const StreamRequest& s2 = drawing.streams[1];
    EXPECT_TRUE(s2.from.freeY);
    EXPECT_EQ(s2.to.x, 200);
    // Guards both steps of the next line, since reading an empty optional through * is undefined.
    ASSERT_TRUE(s2.tag && s2.tag->size);
    EXPECT_EQ(*s2.tag->size, 12);
    // No tag in the drawing means an empty optional, which differs from a tag with empty text, an
    // error.
    EXPECT_FALSE(drawing.streams[2].tag);
}

// The grid is the one part that must be there, given here at the smallest size allowed, 1 by 1;
// the missing lists come out empty.
TEST(DrawingReader, ListsAreOptional) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 1, "height": 1}})", drawing, error)) << error;
    EXPECT_TRUE(drawing.blocks.empty());
    EXPECT_TRUE(drawing.streams.empty());
}

// Lines and columns count from 1. On the third line four spaces, the quoted key of 8 characters, a
// colon and a space fill columns 1 to 14, so the stray x is at column 15.
TEST(DrawingReader, ASyntaxErrorNamesItsLineAndColumn) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(
        ParseDrawing("{\n  \"grid\": {\"width\": 10,\n    \"height\": x}\n}", drawing, error));
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // a prefix. The parser's wording after the position is left open.
    EXPECT_EQ(error.rfind("not valid JSON at line 3, column 15: ", 0), 0u) << error;
}

// Tries each spelling of the shape with and without a scale in the drawing, since the outcome must
// be the same either way.
TEST(DrawingReader, ReadsTheShapeDrawnInABlocksBox) {
    struct Case {
        // Pasted in after the height of the block, so it brings its own leading comma; empty text
        // leaves the field out.
        const char* field;
        bool ok;
        // Not looked at when ok is false; Rectangle only fills the place there.
        Shape shape;
    };
    // Without the field the shape is a rectangle. An unknown word and a value of the wrong type
    // are both refused, not replaced by that default.
    for (const Case& c : {Case{"", true, Shape::Rectangle},
                          Case{R"(, "shape": "rectangle")", true, Shape::Rectangle},
                          Case{R"(, "shape": "ellipse")", true, Shape::Ellipse},
                          Case{R"(, "shape": "diamond")", true, Shape::Diamond},
                          Case{R"(, "shape": "circle")", false, Shape::Rectangle},
                          Case{R"(, "shape": 2)", false, Shape::Rectangle}}) {
        // The scale is pasted in before the grid, so its text ends with a comma.
        for (const char* scale : {"", R"("scale": 2, )"}) {
            Drawing drawing;
            std::string error;
            const std::string text = std::string("{") + scale +
                                     R"("grid": {"width": 100, "height": 100}, "blocks": [
                {"id": "B", "x": 10, "y": 10, "width": 30, "height": 30)" +
                                     c.field + "}]}";
            EXPECT_EQ(ParseDrawing(text, drawing, error), c.ok) << text;
            if (!c.ok) {
                // Only the path is checked, as the two refused cases fail for different reasons
                // and so may be worded differently.
                EXPECT_NE(error.find("blocks[0].shape"), std::string::npos) << error;
                // After a refusal the drawing's contents are not to be relied on, so the check of
                // the block is skipped.
                continue;
            }
            EXPECT_EQ(drawing.blocks.at(0).shape, c.shape) << text;
        }
    }
}

// The first text has a good block but a stream naming an unknown one, so the read can fail with
// the block already taken in. The second read must start afresh.
TEST(DrawingReader, AFailedReadCanBeRepeatedWithTheSameDrawing) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ParseDrawing(DrawingWithEnd(R"({"block": "Z", "side": "left"})"), drawing, error));
    ASSERT_TRUE(ParseDrawing(DrawingWithEnd(R"({"x": 1, "y": 1})"), drawing, error)) << error;
    // Both texts hold the same block B, so a read that added to what was left over could end with
    // 2 blocks, or refuse B as a duplicate.
    EXPECT_EQ(drawing.blocks.size(), 1u);
    EXPECT_EQ(drawing.streams.size(), 1u);
}

}  // namespace
}  // namespace gridroute::drawing
