// The blocks of a drawing as the options' passes judge routes by them: which
// blocks a route passes through, and how many of its cells lie near a block
// as the drawing's measures count them; and the channels between them that
// the lattice search offers as tracks.
#ifndef GRIDROUTE_SRC_DIAGRAM_DRAWING_BLOCKS_H
#define GRIDROUTE_SRC_DIAGRAM_DRAWING_BLOCKS_H

#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/options/drawing_tracks.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

class DrawingBlocks {
  public:
    DrawingBlocks() = default;
    explicit DrawingBlocks(const std::vector<Rect>& blocks);

    // The blocks, by place, holding a cell of the route other than its two
    // end cells, in increasing order.
    std::vector<std::size_t> Crossed(const std::vector<Point>& route) const;
    // True when `route` passes through a block that `replaced` does not.
    bool CrossesNewBlock(const std::vector<Point>& route, const std::vector<Point>& replaced) const;
    // The route's cells near a block (DrawingMeasures::cellsNearBlocks).
    long long CellsNear(const std::vector<Point>& route) const;
    // True when the box holds a cell of a block.
    bool Meet(const CellBox& box) const;
    // The tracks of the channels between the blocks.
    const ChannelTracks& Channels() const { return channels; }

  private:
    BoxIndex blocks;
    BoxIndex reach;  // the blocks grown by kNearBlockReach
    ChannelTracks channels;
};

}  // namespace gridroute

#endif
