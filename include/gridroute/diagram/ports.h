// The port rule of the whole project: where on a block a port lies. A port
// is a cell of the block's own outermost column or row on its side (left:
// column x, right: column x + width - 1, top: row y, bottom: row
// y + height - 1); its offset counts along the side from the block's top row
// (left, right) or its left column (top, bottom). The router sees the block
// on one side of such a cell and free space on the other. The diagram layer,
// the drawing file and every tool use these functions and no other rule.
#ifndef GRIDROUTE_DIAGRAM_PORTS_H
#define GRIDROUTE_DIAGRAM_PORTS_H

#include <optional>

#include "gridroute/diagram/types.h"

namespace gridroute {

// True for the four sides (a value cast from any other number is none).
inline bool IsSide(Side side) {
    return side == Side::Left || side == Side::Right || side == Side::Top || side == Side::Bottom;
}

// The number of cells along the side [cells]: the block's height for left
// and right, its width for top and bottom.
inline int SideLength(const Rect& block, Side side) {
    return side == Side::Left || side == Side::Right ? block.height : block.width;
}

// The offset of a port along its side: the given one, or the middle
// (SideLength / 2) for none.
inline int PortOffset(const Rect& block, Side side, const std::optional<int>& offset) {
    return offset ? *offset : SideLength(block, side) / 2;
}

// True when the offset lies on the side: 0 ... SideLength - 1.
inline bool OffsetOnSide(const Rect& block, Side side, int offset) {
    return offset >= 0 && offset < SideLength(block, side);
}

// The cell of the port `offset` cells along the side [an offset off the
// side: the cell that far along the side's line, outside the block].
inline Point PortCell(const Rect& block, Side side, int offset) {
    switch (side) {
        case Side::Left:
            return {block.x, block.y + offset};
        case Side::Right:
            return {block.x + block.width - 1, block.y + offset};
        case Side::Top:
            return {block.x + offset, block.y};
        case Side::Bottom:
            break;
    }
    return {block.x + offset, block.y + block.height - 1};
}

}  // namespace gridroute

#endif
