// The drawing file of a drawing: the JSON text that the reader reads back
// into the same drawing, for a host that edits a drawing and saves it.
#ifndef GRIDROUTE_DRAWING_DRAWING_WRITER_H
#define GRIDROUTE_DRAWING_DRAWING_WRITER_H

#include <string>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

// The drawing as a drawing file, indented by two spaces. A port end is
// written as its port (block, side and the offset when it has one; block
// alone, or "offset": "auto", for a port the layer chooses), not as its cell;
// a tag without a size as its text alone; an empty title or label is left
// out. A drawing with a scale is written in its units: blocks and point ends
// as given, the other values at their cells' first units. Bytes that are not well-formed UTF-8
// (which the reader never gives) become U+FFFD. Throws nothing but std::bad_alloc.
std::string DrawingFileJson(const Drawing& drawing);

}  // namespace gridroute::drawing

#endif
