// What the options' passes over a routed drawing work with: the area and its
// counts, the search, and the streams in routing order with their requests
// and results. Routes are searched without being left marked, compared by
// their cost on the drawing without them, and marked or taken out through
// the counts, so the bitmap stays true whatever a pass tries and undoes.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTE_WORK_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTE_WORK_H

#include <array>
#include <optional>
#include <vector>

#include "diagram/cell_counts.h"
#include "diagram/cell_geometry.h"
#include "diagram/ends.h"
#include "diagram/nesting.h"
#include "diagram/options/drawing_blocks.h"
#include "diagram/options/lattice_search.h"
#include "diagram/stream_search.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// One stream of a pass; `result` is the stream's own, changed in place.
struct PassStream {
    StreamId id;
    SearchRequest request;
    EndSides sides;
    const std::optional<Tag>* tag;
    StreamResult* result;

    bool Routed() const { return result->status == RouteStatus::Routed; }
};

// What the options' searches weigh and compare routes by: the route
// search's weights four times over, but length and blocks crossed sixteen
// times (against the rest, a cell of length weighs four times what it does
// to the route search; a way round a block stays what it was against the way
// through) and nearness (the summed closeness of the lines and blocks within
// kNearRange of each cell, several a cell beside a route a few cells off)
// only once, a thirty-second of a cell's length where the route search
// weighs it two and a half: so a route runs down a channel beside others
// rather than round it, and a segment costs what 37 cells do, not 150. The
// passes keep a route's cells near blocks from growing, which nearness no
// longer does.
constexpr RouteWeights kDrawingWeights{16 * kWeightLength,       1,
                                       16 * kWeightSolidCrossed, 4 * kWeightLineContinued,
                                       4 * kWeightLineCrossed,   4 * kWeightSegment};

// What the tracks search weighs a cell near a block by, which the passes
// refuse to let grow and the route search does not count: a track a few
// cells farther from the block wins over one within its near reach.
constexpr long long kNearBlockCellWeight = 16 * kDrawingWeights.length;

// How far around a stream's ends and present route its lattice search
// looks [cells].
constexpr int kLatticeMargin = 20;

// How far from a stream's ends the tracks search and the search over the
// whole grid offer the seams of touching blocks as tracks [cells].
constexpr int kSeamTrackReach = 2 * kTrackReach;

// The points of the two ends, first end first: a free end by its column, on
// the other end's row.
std::array<Point, 2> EndPoints(const SearchEnds& ends);

// The cells a lattice search for a stream between `ends`, now routed along
// `route`, may look at for its lattice.
CellBox LatticeWindow(const SearchEnds& ends, const std::vector<Point>& route);

class RouteWork {
  public:
    // `removeJogs`: every route found is straightened before it is given
    // back. `blocks` (the drawing's) judge the routes found.
    RouteWork(RoutingArea& area, CellCounts& counts, StreamSearch& search, bool removeJogs,
              const DrawingBlocks& blocks);

    // The route search's route between the ends on the drawing as it
    // stands, which it leaves so; the outcome's points are not marked.
    SearchOutcome Find(const SearchEnds& ends);
    // The lattice search's route for the stream near its ends and `route`
    // (its present route, taken out) on the drawing as it stands [none found:
    // none]. Its lattice holds the columns and rows of `route`.
    std::optional<std::vector<Point>> FindOnLattice(const PassStream& stream,
                                                    const std::vector<Point>& route);
    // The same on a denser lattice: the tracks of the blocks' channels too,
    // the seams within kSeamTrackReach of its ends, and the tracks of the
    // ends and beside the routes of `laid` (the pass's streams, which may
    // hold `stream`: its own route counts as taken out),
    // each cell near a block weighed kNearBlockCellWeight more.
    std::optional<std::vector<Point>> FindOnTracks(const PassStream& stream,
                                                   const std::vector<Point>& route,
                                                   const std::vector<PassStream>& laid);
    // The lattice search's route for the stream over the whole grid, on the
    // drawing as it stands (its own route taken out), with the seams within
    // kSeamTrackReach of its ends as tracks: the cheapest whose lattice steps
    // pass through no block (DrawingBlocks::StepCrossed), leaving the ends
    // on their open sides or, where that finds none, any way [none: none].
    std::optional<std::vector<Point>> FindAcrossGrid(const PassStream& stream);
    const DrawingBlocks& Blocks() const { return blocks; }
    // What the searches weigh routes by, and the passes compare them by.
    const RouteWeights& Weights() const { return kDrawingWeights; }
    void Mark(const std::vector<Point>& route);
    void Unmark(const std::vector<Point>& route);
    // Leaves out of the bitmap exactly the containers `opened` (a stream's;
    // {}: none), as OpenContainers::Keep does.
    void KeepOpen(const std::vector<OpenedBlock>& opened) { open.Keep(opened); }
    RoutingArea& Area() { return area; }

    int Searches() const { return searches; }

  private:
    // Adds the seams within kSeamTrackReach of either end as tracks: those
    // that lead out of a cluster. Every seam of a window or of the grid
    // would make the lattice many times denser.
    void AddSeamTracksNearEnds(const SearchEnds& ends, LatticeTracks& tracks) const;
    std::optional<std::vector<Point>> Search(const PassStream& stream, const CellBox& window,
                                             const LatticeTracks& tracks,
                                             const StepExtra& extra = {});

    RoutingArea& area;
    CellCounts& counts;
    StreamSearch& search;
    bool removeJogs;
    const DrawingBlocks& blocks;
    OpenContainers open;
    LatticeMemory latticeMemory;
    int searches = 0;
};

}  // namespace gridroute

#endif
