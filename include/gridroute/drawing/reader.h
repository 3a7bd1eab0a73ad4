// The drawing file's reader: the text of a drawing file (JSON, described in
// docs/drawing-format.md) checked field by field into a Drawing. The caller
// owns the Drawing it passes in; nothing is kept between calls.
#ifndef GRIDROUTE_DRAWING_READER_H
#define GRIDROUTE_DRAWING_READER_H

#include <cstdio>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

// The largest drawing file, in bytes (64 MiB); a larger one is refused
// before it is parsed, and a stream (a pipe, a device) is read no further.
constexpr long long kMaxDrawingBytes = 64LL << 20;
// The most JSON values (numbers, strings, booleans, nulls, arrays and
// objects) a drawing file may hold; it bounds the memory a parse takes.
constexpr int kMaxJsonValues = 8000000;

// Reads and checks a drawing from the text of a drawing file. On success
// fills `out` and returns true; otherwise leaves `out` unspecified, sets
// `error` to one line naming the problem (and the path of the value at
// fault, such as `streams[3].to.side`) and returns false. Throws nothing
// but std::bad_alloc.
bool ParseDrawing(const std::string& text, Drawing& out, std::string& error);

// The same for the file at `path`; the message starts with the path.
bool ReadDrawingFile(const std::string& path, Drawing& out, std::string& error);

// The same for an open file (standard input, say), read to its end or
// until it is past kMaxDrawingBytes; the message starts with `name`. The
// caller keeps the file and closes it.
bool ReadDrawing(std::FILE* file, const std::string& name, Drawing& out, std::string& error);

// Of `candidates`, the one `word` most likely misspells: at most two edits
// away (a transposition counting as one) and closer than half its length;
// empty when there is none. The reader suggests it for an unknown field,
// the command for an unknown option.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace gridroute::drawing

#endif
