// Blocks inside blocks: which block is a container, which child is a lane,
// and which containers the search of a stream finds open.
//
// A container (a block with at least one child) is marked like any block and
// is an obstacle to the streams with no end inside it. Around the search of
// a stream with an end inside it, it is taken out of the bitmap: the whole
// of it when only one end lies inside, so the route crosses its frame; its
// inside within a frame kFrameCells wide when both ends lie inside, so the
// route stays inside. A lane (a child that reaches across its parent from
// one side to the other) is never marked: its cells are its parent's, and
// its borders bar no stream of the parent. docs/diagram.md gives the rule.
#ifndef GRIDROUTE_SRC_DIAGRAM_NESTING_H
#define GRIDROUTE_SRC_DIAGRAM_NESTING_H

#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/cell_counts.h"
#include "diagram/ends.h"
#include "diagram/model.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// The frame of a container that keeps the routes between two ends inside it
// inside [cells]: two, since a route crosses a line one cell wide as it
// crosses another route.
constexpr int kFrameCells = 2;

// True when `outer` holds every cell of `inner`.
bool RectContains(const Rect& outer, const Rect& inner);
// True when the cell lies in the rectangle.
bool RectHolds(const Rect& rect, Point cell);

// True when the child reaches across the parent: from its left side to its
// right side, or from its top to its bottom.
bool ReachesAcross(const Rect& child, const Rect& parent);
// True when the block is a lane: it has a parent and reaches across it.
bool IsLane(const Model& model, const BlockRecord& block);
// The rectangle the block marks in the bitmap [a lane: none].
std::optional<Rect> MarkedRect(const Model& model, const BlockRecord& block);
// True when `ancestor` is `block` or a block it is nested in, at any depth.
bool IsWithin(const Model& model, std::uint32_t block, std::uint32_t ancestor);
// Every container of the model, lanes left out, in the order of their handles.
std::vector<std::uint32_t> ContainersOf(const Model& model);
// The containers an end lies inside, lanes left out, in no set order: those
// a block end's block is nested in; those of `all` (ContainersOf(model))
// whose rectangle holds a point end; none for a column end.
std::vector<std::uint32_t> ContainersOfEnd(const Model& model, const End& end,
                                           const std::vector<std::uint32_t>& all);
// The containers open to the stream's search, in the order of their handles;
// `containers` is ContainersOf(model), read once for all the streams.
std::vector<OpenedBlock> OpenedFor(const Model& model, const StreamSpec& spec,
                                   const std::vector<std::uint32_t>& containers);
// The containers taken out of the bitmap, kept out from one stream to the
// next: the streams one after the other in a container share the work of
// taking it out and putting it back, which is in proportion to its cells.
class OpenContainers {
  public:
    // Keeps the counts of `counts`, which must outlive it; none is out.
    explicit OpenContainers(CellCounts& counts);
    // Leaves out of the bitmap exactly the cells of `wanted` (a stream's
    // OpenedFor), putting back those out before and not wanted; {} puts back
    // every one.
    void Keep(const std::vector<OpenedBlock>& wanted);

  private:
    CellCounts& counts;
    std::vector<OpenedBlock> out;
};
// True when the block is an obstacle to every stream: no container, no lane.
bool BarsEveryStream(const Model& model, const BlockRecord& block);

}  // namespace gridroute

#endif
