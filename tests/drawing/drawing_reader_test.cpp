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
    return R"({"grid": {"width": 300, "height": 200},
               "blocks": [{"id": "B", "x": 100, "y": 60, "width": 41, "height": 31}],
               "streams": [{"id": "S", "from": )" +
           end + R"(, "to": {"x": 290, "y": 10}}]})";
}

struct PortCase {
    const char* name;
    const char* end;
    int x, y;
};

void PrintTo(const PortCase& c, std::ostream* os) {
    *os << c.name;
}

class PortCells : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortCells, LieOnTheBlocksOutermostCells) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(DrawingWithEnd(GetParam().end), drawing, error)) << error;
    const StreamEnd& from = drawing.streams.at(0).from;
    EXPECT_EQ(from.x, GetParam().x);
    EXPECT_EQ(from.y, GetParam().y);
    EXPECT_FALSE(from.freeY);
}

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
    ASSERT_EQ(drawing.blocks.size(), 2u);
    EXPECT_EQ(drawing.blocks[0].label, "Tank \xC3\xA9");
    EXPECT_EQ(drawing.blocks[1].label, "");
    ASSERT_EQ(drawing.existingStreams.size(), 1u);
    EXPECT_EQ(drawing.existingStreams[0].points,
              (std::vector<Point>{{5, 250}, {300, 250}, {300, 280}}));

    ASSERT_EQ(drawing.streams.size(), 3u);
    const StreamRequest& s1 = drawing.streams[0];
    EXPECT_EQ(s1.id, "S1");
    EXPECT_EQ(s1.from.x, 69);
    EXPECT_EQ(s1.from.y, 40);
    EXPECT_TRUE(s1.to.freeY);
    EXPECT_EQ(s1.to.x, 390);
    ASSERT_TRUE(s1.tag);
    EXPECT_EQ(s1.tag->text, "Out");
    EXPECT_FALSE(s1.tag->size);

    const StreamRequest& s2 = drawing.streams[1];
    EXPECT_TRUE(s2.from.freeY);
    EXPECT_EQ(s2.to.x, 200);
    ASSERT_TRUE(s2.tag && s2.tag->size);
    EXPECT_EQ(*s2.tag->size, 12);
    EXPECT_FALSE(drawing.streams[2].tag);
}

TEST(DrawingReader, ListsAreOptional) {
    Drawing drawing;
    std::string error;
    ASSERT_TRUE(ParseDrawing(R"({"grid": {"width": 1, "height": 1}})", drawing, error)) << error;
    EXPECT_TRUE(drawing.blocks.empty());
    EXPECT_TRUE(drawing.streams.empty());
}

TEST(DrawingReader, ASyntaxErrorNamesItsLineAndColumn) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(
        ParseDrawing("{\n  \"grid\": {\"width\": 10,\n    \"height\": x}\n}", drawing, error));
    EXPECT_EQ(error.rfind("not valid JSON at line 3, column 15: ", 0), 0u) << error;
}

TEST(DrawingReader, ReadsTheShapeDrawnInABlocksBox) {
    struct Case {
        const char* field;
        bool ok;
        Shape shape;
    };
    for (const Case& c : {Case{"", true, Shape::Rectangle},
                          Case{R"(, "shape": "rectangle")", true, Shape::Rectangle},
                          Case{R"(, "shape": "ellipse")", true, Shape::Ellipse},
                          Case{R"(, "shape": "diamond")", true, Shape::Diamond},
                          Case{R"(, "shape": "circle")", false, Shape::Rectangle},
                          Case{R"(, "shape": 2)", false, Shape::Rectangle}}) {
        for (const char* scale : {"", R"("scale": 2, )"}) {
            Drawing drawing;
            std::string error;
            const std::string text = std::string("{") + scale +
                                     R"("grid": {"width": 100, "height": 100}, "blocks": [
                {"id": "B", "x": 10, "y": 10, "width": 30, "height": 30)" +
                                     c.field + "}]}";
            EXPECT_EQ(ParseDrawing(text, drawing, error), c.ok) << text;
            if (!c.ok) {
                EXPECT_NE(error.find("blocks[0].shape"), std::string::npos) << error;
                continue;
            }
            EXPECT_EQ(drawing.blocks.at(0).shape, c.shape) << text;
        }
    }
}

TEST(DrawingReader, AFailedReadCanBeRepeatedWithTheSameDrawing) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ParseDrawing(DrawingWithEnd(R"({"block": "Z", "side": "left"})"), drawing, error));
    ASSERT_TRUE(ParseDrawing(DrawingWithEnd(R"({"x": 1, "y": 1})"), drawing, error)) << error;
    EXPECT_EQ(drawing.blocks.size(), 1u);
    EXPECT_EQ(drawing.streams.size(), 1u);
}

}  // namespace
}  // namespace gridroute::drawing
