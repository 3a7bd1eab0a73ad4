/*
 * Turns the name of a side into its value and a side with an offset into a cell, using nothing but
 * the block's position and size.
 */
#include "drawing/block_ports.h"

namespace gridroute::drawing {

// The match is exact, including case; on false `side` keeps its old value.
bool ParseSide(const std::string& text, Side& side) {
    static const struct {
        const char* name;
        Side side;
    } kSides[] = {{"left", Side::kLeft},
                  {"right", Side::kRight},
                  {"top", Side::kTop},
                  {"bottom", Side::kBottom}};
    for (const auto& entry : kSides) {
        if (text == entry.name) {
            side = entry.side;
            return true;
        }
    }
    return false;
}

int SideLength(const Block& block, Side side) {
    return side == Side::kLeft || side == Side::kRight ? block.height : block.width;
}

// The last column is x + width - 1, so a block at x = 4 with width 3 has its right ports at x = 6.
// The offset is not checked here.
Point PortCell(const Block& block, Side side, int offset) {
    switch (side) {
        case Side::kLeft:
            return {block.x, block.y + offset};
        case Side::kRight:
            return {block.x + block.width - 1, block.y + offset};
        case Side::kTop:
            return {block.x + offset, block.y};
        case Side::kBottom:
            break;
    }
    return {block.x + offset, block.y + block.height - 1};
}

}  // namespace gridroute::drawing
