// JSON text as the routes file, the trace lines and the drawing file write
// it, value by value: strings, numbers, arrays of ids and times.
#ifndef GRIDROUTE_DRAWING_JSON_TEXT_H
#define GRIDROUTE_DRAWING_JSON_TEXT_H

#include <string>
#include <vector>

namespace gridroute::drawing {

// A JSON string; bytes that are not well-formed UTF-8 (which the reader
// never gives, but a host's own drawing may hold) become U+FFFD.
std::string JsonString(const std::string& text);

// A number as the JSON library writes it: the shortest text that reads
// back as the same double, a whole number with ".0", null when not finite.
std::string JsonNumber(double value);

// The ids as a JSON array on one line: ["a", "b"].
std::string IdArray(const std::vector<std::string>& ids);

// A time [seconds] with six decimals.
std::string SecondsText(double seconds);

}  // namespace gridroute::drawing

#endif
