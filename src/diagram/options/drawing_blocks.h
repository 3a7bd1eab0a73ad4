// The blocks of a drawing as the options' passes judge routes by them: which
// blocks a route passes through (off their seams, when routes may run along
// them), and how many of its cells lie near a block
// as the drawing's measures count them; and the channels between them that
// the lattice search offers as tracks.
#ifndef GRIDROUTE_SRC_DIAGRAM_DRAWING_BLOCKS_H
#define GRIDROUTE_SRC_DIAGRAM_DRAWING_BLOCKS_H

#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/options/drawing_tracks.h"
#include "diagram/options/seams.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

class DrawingBlocks {
  public:
    DrawingBlocks() = default;
    // With `alongSeams`, a route's seam cells (seams.h) pass through no block.
    DrawingBlocks(const std::vector<Rect>& blocks, bool alongSeams);

    // The blocks, by place, holding a cell of the route other than its two
    // end cells and its seam cells when along seams, in increasing order.
    std::vector<std::size_t> Crossed(const std::vector<Point>& route) const;
    // True when `route` passes through no block that `replaced` does not
    // and, unless it passes through fewer, has no more cells near blocks: a
    // way out of a block may run closer to blocks than the way through it.
    bool NoWorse(const std::vector<Point>& route, const std::vector<Point>& replaced) const;
    // True when the straight step from `a` to `b` holds a cell that Crossed
    // would count: one off the seams in a block, `a` and the route's end
    // cells `end1` and `end2` left out.
    bool StepCrossed(Point a, Point b, Point end1, Point end2) const;
    // The route's cells near a block (DrawingMeasures::cellsNearBlocks).
    long long CellsNear(const std::vector<Point>& route) const;
    // The cells near a block of the straight step from `a` to `b` (a left
    // out) that lie farther than kNearBlockEndCells from both `end1` and
    // `end2` (the route's ends): what the step adds to CellsNear, counting
    // the cells near the ends by how far they lie rather than along the route.
    long long StepCellsNear(Point a, Point b, Point end1, Point end2) const;
    // True when the box holds a cell of a block.
    bool Meet(const CellBox& box) const;
    // The tracks of the channels between the blocks.
    const ChannelTracks& Channels() const { return channels; }
    // The seams' cells as one rect for each seam run and block holding part
    // of it, that part: taking each out of the counts once (CellCounts::
    // RemoveBlock) leaves the seam cells to what else covers them, and adding
    // each back restores the blocks' counts [not along seams: none].
    std::vector<Rect> SeamPieces() const;
    // Adds the seams that meet `window` as tracks, to kTrackReach beyond
    // their ends: a column for each run of two or more seam cells down a
    // column, a row for each along a row [not along seams: none].
    void AddSeamTracks(const CellBox& window, LatticeTracks& tracks) const;

  private:
    BoxIndex blocks;
    Seams seams;
    BoxIndex solid;                  // the blocks' cells a route passes through
    std::vector<std::size_t> owner;  // the place of each solid box's block
    BoxIndex reach;                  // the blocks grown by kNearBlockReach
    ChannelTracks channels;
};

}  // namespace gridroute

#endif
