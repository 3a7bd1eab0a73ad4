// The seams of a drawing's blocks: where two blocks touch or overlap, the
// cells of a block's outline that lie in or right beside another block are
// no block's interior. A seam cell is an outline cell of some block that
// lies in another block, or has a row or column neighbour outside its own
// block in another one, and that lies inside no block's inner box (its box
// without the outline). The
// drawing options route along seams (docs/diagram.md), and the measures do
// not count a route's seam cells as cells in a block.
//
// Plain values: a Seams owns copies of what it computed.
#ifndef GRIDROUTE_SRC_DIAGRAM_OPTIONS_SEAMS_H
#define GRIDROUTE_SRC_DIAGRAM_OPTIONS_SEAMS_H

#include <cstddef>
#include <vector>

#include "diagram/cell_geometry.h"

namespace gridroute {

class Seams {
  public:
    Seams() = default;
    // The seams of the blocks' boxes [cells, bounds included].
    explicit Seams(const std::vector<CellBox>& blocks);

    // The seam cells as runs along one row each, disjoint, in order of row
    // then column; no run touches the next one of its row.
    const std::vector<CellBox>& Runs() const { return runs; }
    // The same cells as runs along one column each, in order of column then row.
    const std::vector<CellBox>& ColumnRuns() const { return columnRuns; }
    // The blocks' cells off the seams, as boxes: each block's inner box and
    // the pieces of its outline that are not seam cells. The boxes of one
    // block do not overlap; SolidOwner()[i] is the place of box i's block.
    const std::vector<CellBox>& Solid() const { return solid; }
    const std::vector<std::size_t>& SolidOwner() const { return owner; }

  private:
    std::vector<CellBox> runs;
    std::vector<CellBox> columnRuns;
    std::vector<CellBox> solid;
    std::vector<std::size_t> owner;
};

}  // namespace gridroute

#endif
