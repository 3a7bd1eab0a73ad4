// The reader's limits and strict rules: a repeated key is refused with its
// path, a drawing past a size or count limit is refused before it is
// routed, and a message quotes a long value only in part.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "drawing/json_document.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {
namespace {

namespace fs = std::filesystem;

// Feeds the drawing reader input it must refuse and compares each whole error message, so the
// path, the limit and the shortening of quoted text are all pinned. Text cases run through one
// parameterised test, which takes a table of inputs and expected messages and calls Refusal for
// each. The tests after it cover the size limit on a text, a file by path and an open stream, and
// end with a small stream that must still be accepted. kGrid carries no outer braces, so a case
// can wrap it and append the fields it is about.
constexpr const char* kGrid = R"("grid": {"width": 300, "height": 200})";

// `count` copies of `item`, comma-separated.
std::string Repeated(const std::string& item, int count) {
    std::string list;
    // Room for every item and one comma each, so the lists of millions of items are built without
    // regrowing the string.
    list.reserve((item.size() + 1) * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += ',';
        list += item;
    }
    return list;
}

// The path `[0][0]...` of `steps` steps.
std::string FirstElements(int steps) {
    std::string path;
    for (int i = 0; i < steps; ++i)
        path += "[0]";
    return path;
}

// Parses text that must be refused and hands back the message. It uses EXPECT rather than ASSERT
// because an ASSERT macro can't be used in a function that returns a value.
std::string Refusal(const std::string& text) {
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ParseDrawing(text, drawing, error));
    return error;
}

struct RefusedCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// fallback would be a dump of the object's bytes, which doesn't tell which case failed.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithItsMessage) {
    EXPECT_EQ(Refusal(GetParam().text), GetParam().message);
}

// Far longer than the 40 characters a message quotes. In the unclosed string the opening quote
// counts as one of the 40, so that case expects only 39 letters after it.
const std::string kLong(2000000, 'l');
// What a message shows of kLong: its first 40 characters and an ellipsis.
const std::string kLongExcerpt = std::string(40, 'l') + "\xE2\x80\xA6";

// The count cases sit just past their limits: 100001 blocks, or one existing stream plus 100000 to
// route, where neither list is too long alone. The zeros in TooManyValues already number 8000000,
// so the containers and grid around them pass the limit. The unclosed string is reported where the
// text ends: a quote and 2000000 letters put that at column 2000002. The overflowing number is
// reported where it starts, column 3 after two spaces. NUL bytes are added as separate characters,
// since a C string literal would be cut at them.
INSTANTIATE_TEST_SUITE_P(
    Drawings, Refused,
    ::testing::Values(
        RefusedCase{
            "SecondStreamsArray",
            std::string("{") + kGrid +
                R"(, "streams": [{"id": "A", "from": {"x": 1, "y": 1}, "to": {"x": 9, "y": 1}}],
                              "streams": []})",
            "duplicate field \"streams\""},
        RefusedCase{"RepeatedCoordinate",
                    std::string("{") + kGrid +
                        R"(, "streams": [{"id": "A", "from": {"x": 1, "y": 1},
                                           "to": {"x": 9, "x": 8, "y": 1}}]})",
                    "streams[0].to: duplicate field \"x\""},
        RefusedCase{
            "RepeatedKeyInsideAPoint",
            std::string("{") + kGrid +
                R"(, "existing_streams": [{"id": "E", "points": [[1, 1], {"a": 1, "a": 2}]}]})",
            "existing_streams[0].points[1]: duplicate field \"a\""},
        RefusedCase{"RepeatedKeyUnderAnOddKey", R"({"a b": [{"k": 1, "k": 2}]})",
                    "[\"a b\"][0]: duplicate field \"k\""},
        RefusedCase{
            "TooManyBlocks",
            std::string("{") + kGrid + R"(, "blocks": [)" + Repeated("{}", kMaxBlocks + 1) + "]}",
            "blocks: more than the limit of 100000 blocks"},
        RefusedCase{
            "TooManyStreamsTogether",
            std::string("{") + kGrid + R"(, "existing_streams": [)" +
                Repeated(R"({"id": "E", "points": [[1, 1], [1, 2]]})", 1) + R"(], "streams": [)" +
                Repeated("{}", kMaxStreams) + "]}",
            "streams: more than the limit of 100000 streams (existing and to route together)"},
        RefusedCase{"TooManyPoints",
                    std::string("{") + kGrid + R"(, "existing_streams": [{"id": "E", "points": [)" +
                        Repeated("[1, 1]", kMaxExistingPoints + 1) + "]}]}",
                    "existing_streams[0].points: more than the limit of 1000000 points (all "
                    "existing streams together)"},
        RefusedCase{"TooManyValues",
                    std::string("{") + kGrid + R"(, "x": [)" + Repeated("0", kMaxJsonValues) + "]}",
                    "more than the limit of 8000000 JSON values"},
        // The path of 63 steps is cut to its first 8 and its last 10.
        RefusedCase{"TooDeep", std::string(kMaxJsonDepth + 1, '['),
                    FirstElements(8) + "\xE2\x80\xA6" + FirstElements(10) +
                        ": nested more than 64 arrays and objects deep"},
        RefusedCase{"LongSide",
                    std::string("{") + kGrid +
                        R"(, "blocks": [{"id": "B", "x": 1, "y": 1, "width": 9, "height": 9}],
                           "streams": [{"id": "S", "from": {"block": "B", "side": ")" +
                        kLong + R"("}, "to": {"x": 1, "y": 1}}]})",
                    "streams[0].from.side: \"" + kLongExcerpt +
                        "\" is not one of left, right, top, bottom"},
        RefusedCase{"LongUnknownField", "{\"" + kLong + "\": 1}",
                    "unknown field \"" + kLongExcerpt + "\""},
        RefusedCase{"LongUnknownBlock",
                    std::string("{") + kGrid + R"(, "streams": [{"id": "S", "from": {"block": ")" +
                        kLong + R"(", "side": "left"}, "to": {"x": 1, "y": 1}}]})",
                    "streams[0].from.block: unknown block \"" + kLongExcerpt + "\""},
        RefusedCase{"LongUnclosedString", "[\n\"" + kLong,
                    "not valid JSON at line 2, column 2000002: syntax error while parsing value - "
                    "invalid string: missing closing quote; last read: '\"" +
                        std::string(39, 'l') + "\xE2\x80\xA6'"},
        RefusedCase{
            "TextAfterANulByte",
            std::string("{") + kGrid + "}\n" + std::string(1, '\0') + "this is not JSON {{{",
            "not valid JSON at line 2, column 1: a NUL byte, which JSON allows only as "
            "\\u0000 in a string"},
        RefusedCase{"ANulByteInAString", std::string("{\"title\": \"a") + '\0' + "b\"}",
                    "not valid JSON at line 1, column 13: a NUL byte, which JSON allows only as "
                    "\\u0000 in a string"},
        RefusedCase{"LongOverflowingNumber", "{\"grid\":\n  " + std::string(400000, '9') + "}",
                    "not valid JSON at line 2, column 3: number overflow parsing '" +
                        std::string(40, '9') + "\xE2\x80\xA6'"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(ReaderLimits, TextPastTheLargestFileIsRefusedBeforeParsing) {
    // One byte past the limit, 67108864 + 1. Blanks alone are not valid JSON either, so getting
    // the size message shows that the size is checked first.
    const std::string text(static_cast<std::size_t>(kMaxDrawingBytes) + 1, ' ');
    EXPECT_EQ(Refusal(text),
              "the drawing is 67108865 bytes, more than the limit of 67108864 bytes (64 MiB)");
}

class DrawingFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gridroute-reader-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer. dir_ is set only after this succeeds, so TearDown never gets the
        // unexpanded pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(DrawingFiles, AFileLargerThanTheLimitIsRefusedUnread) {
    // Sparse: no byte of it is written, and reading it would take a while.
    const fs::path big = dir_ / "big.json";
    // The temporary stream is closed at the end of this statement, so the file exists with its one
    // byte before resize_file extends it.
    std::ofstream(big).put('{');
    // 2 to the power 40 is the 1099511627776 bytes in the message. The LL is needed because a
    // shift by 40 doesn't fit a 32-bit int.
    fs::resize_file(big, 1LL << 40);
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ReadDrawingFile(big.string(), drawing, error));
    EXPECT_EQ(error, big.string() +
                         ": the drawing is 1099511627776 bytes, more than the limit of 67108864 "
                         "bytes (64 MiB)");
}

TEST_F(DrawingFiles, AStreamIsReadNoFurtherThanTheLimit) {
    // This device never reaches an end of file, so the call returns only if the reader stops by
    // itself.
    std::FILE* zeros = std::fopen("/dev/zero", "rb");
    ASSERT_NE(zeros, nullptr);
    Drawing drawing;
    std::string error;
    EXPECT_FALSE(ReadDrawing(zeros, "zeros", drawing, error));
    std::fclose(zeros);
    // Unlike the message for a file, this one gives no actual size, because a stream's total isn't
    // known when reading stops.
    EXPECT_EQ(error, "zeros: the drawing is more than the limit of 67108864 bytes (64 MiB)");
}

TEST_F(DrawingFiles, AStreamWithinTheLimitIsRead) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs(R"({"grid": {"width": 3, "height": 2}})", file);
    // Writing left the position at the end of the text. C also requires a reposition or flush
    // between writing and reading the same stream.
    std::rewind(file);
    Drawing drawing;
    std::string error;
    // The name only labels messages; the data comes from the temporary file, which the test closes
    // itself.
    EXPECT_TRUE(ReadDrawing(file, "stdin", drawing, error)) << error;
    std::fclose(file);
    EXPECT_EQ(drawing.width, 3);
}

}  // namespace
}  // namespace gridroute::drawing
