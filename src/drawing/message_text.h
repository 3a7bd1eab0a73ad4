// Values of a drawing quoted in the reader's messages, cut short so that a
// message stays one short line whatever the file holds.
#ifndef GRIDROUTE_DRAWING_MESSAGE_TEXT_H
#define GRIDROUTE_DRAWING_MESSAGE_TEXT_H

#include <cstddef>
#include <string>

namespace gridroute::drawing {

// The most characters of a value a message quotes.
constexpr int kMaxQuotedCharacters = 40;

// `text` cut after kMaxQuotedCharacters characters, an ellipsis marking the cut.
std::string Excerpt(const std::string& text);

// `text` as a JSON string ("a\"b"), cut like Excerpt inside the quotes.
std::string Quoted(const std::string& text);

// The longest path of a value a message gives whole [characters].
constexpr int kMaxPathCharacters = 60;

// The path of a value (`streams[3].to`) for a message: whole up to
// kMaxPathCharacters, else its first steps and its last ones about an
// ellipsis (`[0][0][0]…[0][0]`), cut only where a step begins.
std::string ShortPath(const std::string& path);

// "the drawing is <size>more than the limit of ... bytes (64 MiB)", `size`
// being "N bytes, " or empty when the size is not known.
std::string TooLargeMessage(const std::string& size);

}  // namespace gridroute::drawing

#endif
