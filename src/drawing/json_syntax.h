// The reader's message for text that is not JSON: where the parser stopped,
// as a line and column, and what it found there.
#ifndef GRIDROUTE_DRAWING_JSON_SYNTAX_H
#define GRIDROUTE_DRAWING_JSON_SYNTAX_H

#include <cstddef>
#include <string>

namespace gridroute::drawing {

// "not valid JSON at line L, column C: <detail>", the position being the
// byte at offset `at` of `text` (counted from 0) and the detail the words of
// the parser's message `parserText`, the token it quotes cut short.
std::string SyntaxMessage(const std::string& text, std::size_t at, const std::string& parserText);

// The same message for the NUL byte at offset `at` of `text`, which the
// parser would take for the end of the text.
std::string NulByteMessage(const std::string& text, std::size_t at);

}  // namespace gridroute::drawing

#endif
