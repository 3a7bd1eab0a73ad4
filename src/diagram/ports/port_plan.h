// The ports of a model's stream ends: for a port end the cell it names, for
// a floating end the port the layer chooses, and a reserve port on another
// side to try when the first gives no acceptable route.
//
// The choice is a pure function of the model (the blocks, and the ends of the
// streams in routing order), so routing a model from nothing and updating it
// after edits choose alike. The rule, for each block with floating ends:
//
// 1. Each floating end aims at where its other end lies: a port's cell, a
//    point, a column at the height of the own block's centre, or the centre
//    of the other end's block; the aim chooses its side and its order. It
//    places itself at the middle of its side, unless its other end lies
//    within its block's span across the side: then in line with it (between
//    two blocks, the middle of the overlap of their spans, or a diamond's
//    vertex), so that they meet straight. A diamond's ends keep to its
//    vertices.
// 2. Its side is the one that the ray from the block's centre toward the aim
//    leaves through (a ray through a corner: left or right); its next sides
//    are the other side of that corner, then the two others, the one opposite
//    the first last. An end floating on one side keeps that side.
// 3. A side holds at most its cells off the corners (all of a side of one or
//    two cells); ends beyond that, the latest in routing order first, move to
//    their next side with room.
// 4. The ends of one side are ordered by where they aim along it, and ends
//    aiming alike by the angle of their aim about the block's centre, so that
//    their lines leave the side without crossing. They are placed as near
//    their places as they can be (beside ends that run straight across,
//    the others as near their aims), in that order, kPortSpacing cells apart or
//    evenly closer when the side is short, and kCornerClearance cells clear of
//    the corners when room allows.
// 5. A floating end with a free side has a reserve on its best other side:
//    the cell nearest its place (rule 1) that keeps kPortSpacing cells from the ports
//    already placed there, or else the cell farthest from them.
// 6. A stream with a floating end (and no column end) has waypoints: its
//    first ports' Manhattan distance split into n equal parts, n the
//    distance / kWaypointSpan rounded up and at least 2, and about each of
//    the n - 1 points between the parts the first cell, on square rings
//    kWaypointStep cells apart (each from its top left corner clockwise),
//    whose box of kWaypointClearance cells about it lies in the grid and
//    meets no block. A point with no such cell within kWaypointReach cells
//    has none, so the points farther than that from the grid (toward an end
//    far outside it) are not even looked about.
// 7. Where most streams between blocks run left to right (more than twice
//    as many as run right to left), a stream floating freely at both ends
//    whose second block lies wholly left of its first, their rows meeting,
//    is a loop back. It leaves and enters by the bottom (or the top) and
//    runs along a lane kLoopClearance cells below (above) the blocks of its
//    band: those whose columns lie between or on the two blocks and whose
//    rows meet theirs, the blocks a stream joins to one of those, and then
//    every block within 2 kLoopClearance cells of the band's edge, until
//    none is. The side is the one of the nearer lane (below on a tie) that
//    lies in the grid; its lane's two corners below (above) the ports are
//    tried first.
#ifndef GRIDROUTE_SRC_DIAGRAM_PORT_PLAN_H
#define GRIDROUTE_SRC_DIAGRAM_PORT_PLAN_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/model.h"
#include "diagram/ports/port_sketch.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

constexpr int kCornerClearance = 5;     // [cells] from a floating port to the corners of its side
constexpr int kPortSpacing = 10;        // [cells] between floating ports on one side
constexpr int kWaypointSpan = 500;      // [cells]
constexpr int kWaypointStep = 10;       // [cells]
constexpr int kWaypointClearance = 10;  // [cells]
constexpr int kWaypointReach = 400;     // [cells]
// A side with more ends than this is spread evenly in order and gives the
// reserves placed on it their aims; a block with more is not straightened.
constexpr int kMaxSpread = 64;
constexpr int kStraightWeight = 8;  // of an end that can run straight across, in the spreading
constexpr int kLoopClearance = 15;  // [cells] from a loop's lane to the blocks it passes

// The ports of one end, best first: one for a port end, the first choice and
// maybe a reserve for a floating end, none for a point, a column or an end
// on no block.
using PortCandidates = std::vector<PortAt>;

struct StreamPorts {
    PortCandidates from;
    PortCandidates to;
    // Cells clear of blocks between the first ports, in order, where the
    // route may be split when no trial finds it whole (rule 6).
    std::vector<Point> waypoints;
    // A loop back: the two corners of its lane (rule 7), tried first.
    std::vector<Point> via;
};

// The sides that the sketches gave one stream's floating ends (rule 2's
// ranking redone by the sketches, in port_plan.cpp), with what they read.
struct SketchRanking {
    std::vector<SketchEnd> from;  // the sketch ends tried on each side, as asked
    std::vector<SketchEnd> to;
    std::vector<std::uint32_t> open;  // the containers open to the stream (handle values)
    bool fromFree = false;
    bool toFree = false;
    // Every sketch between them lies in this box [cells]: only the blocks
    // meeting it count.
    CellBox read{};
    std::size_t fromBest = 0;  // indices into `from` and `to`
    std::size_t fromReserve = 0;
    std::size_t toBest = 0;
    std::size_t toReserve = 0;
};

// What the plan keeps of itself between the updates of one model: the index
// of its blocks, and the sketches' rankings, the dearest part of the plan. A
// ranking is used again only for the same sketch ends while no block
// meeting its box has been added, removed or moved, so a plan made with the
// memo equals the plan made without it.
class PortPlanMemo {
  public:
    // Takes in the model's blocks as they now stand, forgetting the rankings
    // that a block added, removed or moved since the last call may change,
    // and those of the streams no longer in the model.
    void TakeModel(const Model& model);
    // The model's blocks as of the last TakeModel.
    const BlockIndex& Blocks() const { return blocks; }
    // The ranking kept for the stream (a handle value), or a fresh slot.
    SketchRanking& Slot(std::uint32_t stream);

  private:
    BlockIndex blocks;
    std::unordered_map<std::uint32_t, SketchRanking> rankings;
};

// The ports of every stream of the model, in routing order; `memo`, when
// given, keeps the rankings from one call to the next (see PortPlanMemo).
std::vector<StreamPorts> PlanPorts(const Model& model, PortPlanMemo* memo = nullptr);

// True for the kinds whose port the layer chooses.
inline bool IsFloating(EndKind kind) {
    return kind == EndKind::Floating || kind == EndKind::FloatingOnSide;
}

}  // namespace gridroute

#endif
