// The routing side of a diagram: the area with its bitmap, the counts that
// keep the bitmap true, and the update that brings the routes of a model up
// to date.
//
// The update keeps this promise: every route, tag anchor and cell equals
// what routing the model from nothing gives (blocks and fixed lines marked
// first, then each stream searched in order, its route marked before the next
// search and its tag placed once it is marked). The search of the stream at
// place i reads the bitmap of the blocks, the lines and the routes before i.
// So the update finds the first place whose stream may come out differently,
// takes the routes from there on out of the bitmap and walks the order from
// that place: a stream is searched again when its request changed or when
// its footprint (what its last search read) meets a tile whose cells may
// differ from that search's; otherwise its route is kept. Changed tiles are
// the old and new cells of edited blocks and lines, the routes of removed and
// moved streams, and the old and new routes of streams that came out
// differently.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTER_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTER_H

#include "diagram/cell_counts.h"
#include "diagram/model.h"
#include "diagram/stream_search.h"
#include "diagram/tiles.h"
#include "gridroute/diagram/options.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

class Router {
  public:
    Router(int width, int height);

    // Brings the model's results and the bitmap up to date with its edits,
    // and clears the model's record of them.
    UpdateReport Update(Model& model);

    // The area's bit of the cell [outside the grid: true].
    bool Occupied(int x, int y) const;

    // Options apply from the next update on, to every stream.
    void SetOptions(const RoutingOptions& options);
    const RoutingOptions& Options() const { return options; }
    const std::vector<StreamMove>& Moves() const { return moves; }

  private:
    void ApplyBaseEdits(Model& model);
    void TakeRemovedStreams(Model& model, UpdateReport& report);
    // The place from which the walk must start [none: the number of streams].
    std::size_t FirstToWalk(const Model& model, const std::vector<SearchRequest>& requests);
    // Routes (or keeps) one stream at its place of the walk.
    void Walk(StreamId id, StreamRecord& stream, const SearchRequest& request,
              UpdateReport& report);
    void AddChangedRoute(const std::vector<Point>& points);
    // The work of the options after the walk (router_options.cpp): moving
    // failed streams ahead, improving every route, placing the tags, and
    // telling which streams changed since `before`.
    void FinishWithOptions(Model& model, const std::vector<SearchRequest>& requests,
                           const std::vector<StreamResult>& before, UpdateReport& report);
    // With an option that looks at the whole drawing, every update routes
    // every stream again.
    bool WalksEveryStream() const;
    // Takes the jogs out of a route just searched and counted, its counts
    // following (router_options.cpp).
    void RemoveJogs(const SearchEnds& ends, std::vector<Point>& route);

    mutable RoutingArea area;
    TileGrid tiles;
    CellCounts counts;
    TileSet changed;
    StreamSearch search;
    RoutingOptions options;
    bool optionsChanged = false;  // since the last update
    bool walkingAll = false;      // this update searches every stream again
    std::vector<StreamMove> moves;
};

}  // namespace gridroute

#endif
