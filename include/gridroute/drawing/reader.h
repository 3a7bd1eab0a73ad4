// The drawing file's reader: the text of a drawing file (JSON, described in
// docs/drawing-format.md) checked field by field into a Drawing. The caller
// owns the Drawing it passes in; nothing is kept between calls.
#ifndef GRIDROUTE_DRAWING_READER_H
#define GRIDROUTE_DRAWING_READER_H

#include <string>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

// Reads and checks a drawing from the text of a drawing file. On success
// fills `out` and returns true; otherwise leaves `out` unspecified, sets
// `error` to one line naming the problem and returns false. Throws nothing
// but std::bad_alloc.
bool ParseDrawing(const std::string& text, Drawing& out, std::string& error);

// The same for the file at `path`; the message names the file.
bool ReadDrawingFile(const std::string& path, Drawing& out, std::string& error);

}  // namespace gridroute::drawing

#endif
