// Where a route's end meets what is drawn in its block's box: the box's edge
// for a rectangle, the inscribed ellipse, or the diamond through the middles
// of the box's sides. The box is the obstacle; a route ends on one of the
// box's outermost cells, and the writers carry its last segment on, straight,
// to the drawn outline. Coordinates in any one unit: the drawing's own units,
// or cells.
#ifndef GRIDROUTE_SRC_DRAWING_BLOCK_OUTLINE_H
#define GRIDROUTE_SRC_DRAWING_BLOCK_OUTLINE_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

// The coordinate across `side` [units] at which a line that leaves the box
// through that side at `along` [units, on the side's axis: y for left and
// right, x for top and bottom] meets the outline of `shape`. A line beyond
// the outline's reach meets it at its extreme point's row (column).
double OutlineAcross(const UnitRect& box, Shape shape, Side side, double along);

// The blocks of a drawing by id, for the writers that look up the block of
// every end. The drawing must outlive it and keep its blocks.
class BlockLookup {
  public:
    explicit BlockLookup(const Drawing& drawing);
    // Only the blocks of the stream's ends: one pass over the blocks.
    BlockLookup(const Drawing& drawing, const StreamRequest& stream);
    // The block and the side of an end on a block: the side named, or the one
    // the layer chose [an end on no block, or no side known: none].
    struct At {
        const Block* block = nullptr;
        Side side = Side::Left;
    };
    std::optional<At> EndOnBlock(const StreamEnd& end,
                                 const std::optional<gridroute::PortAt>& chosen) const;

  private:
    const std::vector<Block>& blocks;
    std::map<std::string, std::size_t> places;  // id -> place in `blocks`
};

// Where a route that ends at `cell` through `side` of `block` meets the
// outline, at the middle of the cell along the side: with a scale in the
// drawing's units (the box as the file gave it), without one in cells (the
// box of its cells), as the picture draws.
UnitPoint OutlineEnd(const Block& block, Side side, Point cell, std::optional<int> scale);

// A routed stream's route (`cells`, at least one) in the units of a drawing
// with a scale: each end on a block on its outline (OutlineEnd), each end at
// a point where the file put it, the corners at their cells' first units
// (RouteInUnits). `fromPort` and `toPort` are the ports of its block ends.
std::vector<UnitPoint> RouteOnOutlines(const Drawing& drawing, const BlockLookup& blocks,
                                       const StreamRequest& stream, const std::vector<Point>& cells,
                                       const std::optional<gridroute::PortAt>& fromPort,
                                       const std::optional<gridroute::PortAt>& toPort);

}  // namespace gridroute::drawing

#endif
