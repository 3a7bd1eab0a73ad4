// The ports of a block: a side and an offset along it name one cell of the
// block's own outermost row or column on that side, where the router sees
// the block on one side of the end point and free space on the other.
#ifndef GRIDROUTE_DRAWING_BLOCK_PORTS_H
#define GRIDROUTE_DRAWING_BLOCK_PORTS_H

#include <string>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

enum class Side { kLeft, kRight, kTop, kBottom };

// Reads "left", "right", "top" or "bottom"; false for any other text.
bool ParseSide(const std::string& text, Side& side);

// The number of cells along the side: the block's height for left and
// right, its width for top and bottom.
int SideLength(const Block& block, Side side);

// The cell at `offset` along the side, counted from the block's top row
// (left, right) or its left column (top, bottom); 0 <= offset < SideLength.
Point PortCell(const Block& block, Side side, int offset);

}  // namespace gridroute::drawing

#endif
