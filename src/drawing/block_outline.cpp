/*
 * Works out where a route's ends touch the drawn shapes of blocks. BlockLookup resolves an end to
 * its block and side, OutlineEnd turns that side and the end's cell into a point, and
 * OutlineAcross moves the point inward from the box to the shape. RouteOnOutlines puts such
 * points, or the exact points of the file, at the two ends of a route in units.
 */
#include "drawing/block_outline.h"

#include <algorithm>
#include <cmath>

#include "drawing/drawing_scale.h"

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
    // The distance from the middle of the side as a share of half its length, cut at 1 so that the
    // square root below gets no negative number. A side without length counts as its middle.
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
    // In a 10 by 10 box, 3 away from the centre, t is 0.6: an ellipse reaches 0.8 and lies 1
    // inside the box's edge, a diamond reaches 0.4 and lies 3 inside.
    const double inward = (1 - reach) * size / 2;
    const bool low = side == Side::Left || side == Side::Top;
    return low ? start + inward : start + size - inward;
}

BlockLookup::BlockLookup(const Drawing& drawing) : blocks(drawing.blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i)
        places[blocks[i].id] = i;
}

BlockLookup::BlockLookup(const Drawing& drawing, const StreamRequest& stream)
    : blocks(drawing.blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (const StreamEnd* end : {&stream.from, &stream.to}) {
            // A lookup built this way serves its one stream: EndOnBlock returns none for blocks
            // that these two ends do not name.
            if (end->port && end->port->block == blocks[i].id) places[blocks[i].id] = i;
        }
    }
}

std::optional<BlockLookup::At> BlockLookup::EndOnBlock(
    const StreamEnd& end, const std::optional<gridroute::PortAt>& chosen) const {
    if (!end.port) return std::nullopt;
    const auto found = places.find(end.port->block);
    if (found == places.end()) return std::nullopt;
    // Whenever the layer had a choice, even of the offset alone, the side is taken from `chosen`,
    // so without it the end has no known side.
    if (end.port->choice != PortChoice::None && !chosen) return std::nullopt;
    return At{&blocks[found->second],
              end.port->choice != PortChoice::None ? chosen->side : end.port->side};
}

UnitPoint OutlineEnd(const Block& block, Side side, Point cell, std::optional<int> scale) {
    UnitRect box{static_cast<double>(block.x), static_cast<double>(block.y),
                 static_cast<double>(block.width), static_cast<double>(block.height)};
    // The middle of the cell: y 3 gives 3.5, and with scale 10 then 35 units. The coordinate
    // across the side is replaced below.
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

namespace {

// Where an end lies in units: on its block's outline at `cell`, or where the
// file put a point [neither: none, its cell's first unit].
std::optional<PointInUnits> EndInUnits(const Drawing& drawing, const BlockLookup& blocks,
                                       const StreamEnd& end,
                                       const std::optional<gridroute::PortAt>& port, Point cell) {
    if (const std::optional<BlockLookup::At> on = blocks.EndOnBlock(end, port)) {
        const UnitPoint p = OutlineEnd(*on->block, on->side, cell, drawing.units->scale);
        return PointInUnits{p.x, p.y};
    }
    return ExactEnd(end);
}

}  // namespace

std::vector<UnitPoint> RouteOnOutlines(const Drawing& drawing, const BlockLookup& blocks,
                                       const StreamRequest& stream, const std::vector<Point>& cells,
                                       const std::optional<gridroute::PortAt>& fromPort,
                                       const std::optional<gridroute::PortAt>& toPort) {
    // Reads drawing.units and both ends of `cells` untested: the drawing must have a scale and the
    // route a cell.
    return RouteInUnits(cells, drawing.units->scale,
                        EndInUnits(drawing, blocks, stream.from, fromPort, cells.front()),
                        EndInUnits(drawing, blocks, stream.to, toPort, cells.back()));
}

}  // namespace gridroute::drawing
