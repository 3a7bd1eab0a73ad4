// The routing side of a diagram: the area with its bitmap, the counts that
// keep the bitmap true, and the update that brings the routes of a model up
// to date.
//
// The update keeps this promise: every route, tag anchor and cell equals
// what routing the model from nothing gives (blocks and fixed lines marked
// first, then each stream searched in order, its route marked before the next
// search and its tag placed once it is marked). The search of the stream at
// place i reads the bitmap of the blocks, the lines and the routes before i.
// So the update finds the first place whose stream may come out differently
// and walks the order from that place: a stream is searched again when its
// request changed or when its footprint (what its last search read) meets a
// patch whose cells may differ from that search's; otherwise its route is
// kept. The routes of later streams leave the bitmap only as far as a search
// would read them (see Search). Changed patches hold the cells that only the
// old or only the new rectangle of an edited block covers, the cells of
// edited lines and of the routes of removed and moved streams, and the cells
// that only the old or only the new route of a stream that came out
// differently marks.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTER_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTER_H

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "diagram/cell_counts.h"
#include "diagram/cell_geometry.h"
#include "diagram/model.h"
#include "diagram/nesting.h"
#include "diagram/options/drawing_blocks.h"
#include "diagram/ports/port_plan.h"
#include "diagram/ports/port_trials.h"
#include "diagram/stream_search.h"
#include "diagram/tiles.h"
#include "grid/bitmap_view.h"
#include "gridroute/diagram/options.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

class Router {
  public:
    Router(int width, int height);

    // Brings the model's results and the bitmap up to date with its edits,
    // and clears the model's record of them; `progress`, when set, learns
    // each stream walked.
    UpdateReport Update(Model& model, const std::function<void(int done, int total)>& progress);

    // The area's bit of the cell [outside the grid: true].
    bool Occupied(int x, int y) const;

    // Options apply from the next update on, to every stream.
    void SetOptions(const RoutingOptions& options);
    const RoutingOptions& Options() const { return options; }
    const std::vector<StreamMove>& Moves() const { return moves; }

  private:
    // A stream at its place of the walk.
    struct WalkEntry {
        StreamId id;
        StreamRecord* stream;
        SearchRequest request;  // as the model now stands
        bool stillMarked;       // its old route is still in the bitmap
        bool tagToPlace;        // with an option on: searched or tag set, its tag placed after
    };

    void ApplyBaseEdits(Model& model);
    void TakeRemovedStreams(Model& model, UpdateReport& report);
    // The place from which the walk must start [none: the number of streams].
    std::size_t FirstToWalk() const;
    // True when the stream at its place may come out differently.
    bool MustSearch(const WalkEntry& entry) const;
    // Routes (or keeps) the stream at its place of the walk.
    void Walk(std::size_t place, UpdateReport& report);
    // Searches the stream again, or records its refusal.
    void Search(std::size_t place, UpdateReport& report);
    // Takes out of the bitmap the routes of the streams after `place` that
    // are still in it and that meet `read`; true when there was one. Costs
    // nothing when no old route is left in the bitmap (a first routing).
    bool TakeOutLaterRoutes(std::size_t place, const Footprint& read);
    // Clears the entry's stillMarked; gives what it was.
    bool Unmark(WalkEntry& entry);
    // Changed patches: those of the polyline's segments as marking clamps
    // them (a route or line that came or went), of the cells only one of two
    // routes of a stream marks, or of a box of cells.
    void AddChangedRoute(const std::vector<Point>& points);
    void AddChangedRouteCells(const std::vector<Point>& before, const std::vector<Point>& after);
    void AddChangedBox(const CellBox& box);
    // The cells the area marks for a polyline, as sorted cell numbers.
    std::vector<std::int64_t> MarkedCells(const std::vector<Point>& points) const;
    // The patches of the cells the area marks for a route.
    std::vector<TilePatches> RouteTiles(const std::vector<Point>& points);

    // The work of the options (router_options.cpp). With an option that
    // looks at the whole drawing, every update routes every stream again.
    bool WalksEveryStream() const;
    // With the options that walk every stream, routes may run along the
    // blocks' seams: their cells leave the blocks' counts after the edits are
    // applied and come back before the next update applies its own.
    void OpenSeams();
    void CloseSeams();
    // Takes in the drawing's blocks for the options' work and gives the
    // streams' results before the update, in order, when every stream is
    // walked [otherwise none: the walk tells the routes that changed].
    std::vector<StreamResult> PrepareOptions(const Model& model);
    // Takes the jogs out of the route just found and counted for the stream
    // at `place`: what the straightening reads joins the footprint, and the
    // later routes there are taken out first.
    void RemoveJogs(std::size_t place, SearchOutcome& outcome);
    // After the walk: moving failed streams ahead, improving every route
    // (telling `progress`, when set, of each stream of each round), placing
    // the tags, and telling which streams changed since `before`.
    void FinishWithOptions(Model& model, const std::vector<StreamResult>& before,
                           UpdateReport& report,
                           const std::function<void(int done, int total)>& progress);
    // The same after a walk that searched only the streams that may come
    // out differently: the plain tags placed again are those of the streams
    // searched or with a new tag and those whose placing reads a changed
    // patch; with tags on clear ground, the tags whose route, plain anchor
    // or what placing them read changed are moved onto clear ground again.
    // The routes that changed are in `report` already.
    void FinishWalkedPart(Model& model, UpdateReport& report);
    // True when placing the plain tag of a stream with this route reads a
    // patch of `changed`.
    bool TagReadsChanged(const std::vector<Point>& route) const;

    int width;
    int height;
    const Model* walking = nullptr;  // the model of the update under way
    RoutingArea area;
    BitmapView bitmap;  // the area's, read where the router answers without changing it
    TileGrid tiles;
    CellCounts counts;
    TileSet changed;
    TileSet scratchTiles;
    TileSet readTiles;
    TileSet joinedTiles;  // the footprints of a stream's trials
    StreamSearch search;
    std::vector<WalkEntry> walk;  // the order, during an update
    std::size_t stillMarked = 0;  // the entries of the walk whose stillMarked is set
    RoutingOptions options;
    bool optionsChanged = false;  // since the last update
    bool walkingAll = false;      // this update searches every stream again
    std::vector<StreamMove> moves;
    PortPlanMemo plan;  // the port plan's rankings, kept from one update to the next
    // By stream: the trials of its last search, with what they found.
    std::unordered_map<std::uint32_t, std::vector<KnownTrial>> knownTrials;
    DrawingBlocks blocks;  // as of this update, with an option on
    // The blocks left out of `blocks` (containers and lanes) as of the last
    // update with an option on: jog removal reads `blocks`, so a change of
    // them reaches routes whose cells did not change.
    std::vector<std::uint32_t> openBlocks;
    OpenContainers open;          // the containers out of the bitmap: during the walk only
    std::vector<Rect> openSeams;  // DrawingBlocks::SeamPieces taken out of the counts
};

}  // namespace gridroute

#endif
