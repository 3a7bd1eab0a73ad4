// The message for text that is not JSON, from the forms of the parser's
// error text that the reader relies on: its tag, its own position, the token
// it quotes. Each row is one such form, so that a parser that words its
// errors otherwise fails here, by name, rather than in a reader's message.
#include <gtest/gtest.h>

#include <string>

#include "drawing/json_syntax.h"

namespace gridroute::drawing {
namespace {

struct SyntaxCase {
    const char* form;
    const char* text;  // the drawing's text; the error is at its last byte
    const char* parser;
    const char* message;
};

TEST(SyntaxMessage, EachFormOfTheParsersText) {
    const SyntaxCase cases[] = {
        {"a parse error drops the tag and the parser's position", "{\n  \"a\" 1",
         "[json.exception.parse_error.101] parse error at line 2, column 7: syntax error while "
         "parsing object separator - unexpected number literal; expected ':'",
         "not valid JSON at line 2, column 7: syntax error while parsing object separator - "
         "unexpected number literal; expected ':'"},
        {"a long token read is cut short", "[1, x",
         "[json.exception.parse_error.101] parse error at line 1, column 6: syntax error while "
         "parsing value - invalid literal; last read: "
         "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'",
         "not valid JSON at line 1, column 5: syntax error while parsing value - invalid literal; "
         "last read: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\xE2\x80\xA6'"},
        {"the token keeps what follows it", "[\"a",
         "[json.exception.parse_error.101] parse error at line 1, column 3: syntax error while "
         "parsing value - invalid string: missing closing quote; last read: '\"a'; expected "
         "end of input",
         "not valid JSON at line 1, column 3: syntax error while parsing value - invalid string: "
         "missing closing quote; last read: '\"a'; expected end of input"},
        {"a number too large names its literal", "[1e999",
         "[json.exception.out_of_range.406] number overflow parsing '1e999'",
         "not valid JSON at line 1, column 6: number overflow parsing '1e999'"},
        {"a text without a tag is taken whole", "x", "unexpected end of input",
         "not valid JSON at line 1, column 1: unexpected end of input"},
    };
    for (const SyntaxCase& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(SyntaxMessage(text, text.size() - 1, c.parser), c.message) << c.form;
    }
}

}  // namespace
}  // namespace gridroute::drawing
