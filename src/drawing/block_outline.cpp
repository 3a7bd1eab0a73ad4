#include "drawing/block_outline.h"

#include <algorithm>
#include <cmath>

namespace gridroute::drawing {

double OutlineAcross(const UnitRect& box, Shape shape, Side side, double along) {
    const bool upright = side == Side::Left || side == Side::Right;
    const double start = upright ? box.x : box.y;  // across
    const double size = upright ? box.width : box.height;
    const double centre = upright ? box.y + box.height / 2 : box.x + box.width / 2;
    const double half = (upright ? box.height : box.width) / 2;
    // How far across the outline reaches out from the box's middle line, as
    // a share of half the box: 1 at the extreme point, 0 beyond the outline.
    double reach = 1;
    const double t = half > 0 ? std::min(1.0, std::fabs(along - centre) / half) : 0.0;
    switch (shape) {
        case Shape::Ellipse:
            reach = std::sqrt(1 - t * t);
            break;
        case Shape::Diamond:
            reach = 1 - t;
            break;
        case Shape::Rectangle:
            break;
    }
    const double inward = (1 - reach) * size / 2;
    const bool low = side == Side::Left || side == Side::Top;
    return low ? start + inward : start + size - inward;
}

BlockLookup::BlockLookup(const Drawing& drawing) {
    for (const Block& block : drawing.blocks)
        blocks[block.id] = &block;
}

std::optional<BlockLookup::At> BlockLookup::EndOnBlock(
    const StreamEnd& end, const std::optional<gridroute::PortAt>& chosen) const {
    if (!end.port) return std::nullopt;
    const auto found = blocks.find(end.port->block);
    if (found == blocks.end()) return std::nullopt;
    if (end.port->choice != PortChoice::None && !chosen) return std::nullopt;
    return At{found->second, end.port->choice != PortChoice::None ? chosen->side : end.port->side};
}

UnitPoint OutlineEnd(const Block& block, Side side, Point cell, std::optional<int> scale) {
    UnitRect box{static_cast<double>(block.x), static_cast<double>(block.y),
                 static_cast<double>(block.width), static_cast<double>(block.height)};
    UnitPoint at{cell.x + 0.5, cell.y + 0.5};
    if (scale) {
        box = block.inUnits ? *block.inUnits
                            : UnitRect{box.x * *scale, box.y * *scale, box.width * *scale,
                                       box.height * *scale};
        at = {at.x * *scale, at.y * *scale};
    }
    if (side == Side::Left || side == Side::Right) {
        at.x = OutlineAcross(box, block.shape, side, at.y);
    } else {
        at.y = OutlineAcross(box, block.shape, side, at.x);
    }
    return at;
}

}  // namespace gridroute::drawing
