// JSON text as the routes file and the trace lines write it, value by value:
// strings, arrays of ids and times.
#ifndef GRIDROUTE_DRAWING_JSON_TEXT_H
#define GRIDROUTE_DRAWING_JSON_TEXT_H

#include <string>
#include <vector>

namespace gridroute::drawing {

// A JSON string; bytes that are not well-formed UTF-8 (which the reader
// never gives, but a host's own drawing may hold) become U+FFFD.
std::string JsonString(const std::string& text);

// The ids as a JSON array on one line: ["a", "b"].
std::string IdArray(const std::vector<std::string>& ids);

// A time [seconds] with six decimals.
std::string SecondsText(double seconds);

}  // namespace gridroute::drawing

#endif
