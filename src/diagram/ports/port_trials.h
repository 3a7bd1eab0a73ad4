// Routing a stream whose ends float: the ports chosen first, then the
// reserves, until a route is acceptable.
//
// Two ways come before the trials. First choices that face each other on one
// row (column) with every cell between them free are joined by that straight
// line, without a search (its footprint: the line's patches). A loop back is
// routed through its via points, a search from each stop to the next, and
// kept when it crosses no cell of a block.
//
// A route is acceptable when the search found it, it crosses no cell of a
// block that bars it (its own blocks included, lanes and the containers open
// to it left out; its two end cells do not count), and it is
// not much dearer than the way it spans: its cost as the search weighs it
// (length, nearness, crossings, segments) is at most kDearerFactor x the cost
// of a Z across the same distance in open ground (2 per cell of the
// Manhattan distance between its ends, and three segments). The trials, at
// most kMaxPortTrials searches, go in this order: both first choices; the
// first end's reserve; the second end's reserve; both reserves (those that
// exist), and they end after kMaxTrialsGivingUp of them reached the pass
// bound. The first acceptable route is kept. When none is, the best route
// found is kept (the fewest block cells crossed, then the lowest cost, then
// the earliest trial). When no trial found a route and the stream has
// waypoints, the first choices are routed through them, a search from each
// stop to the next, and the pieces joined; else the first trial's failure
// stands. Every trial sees
// the same bitmap: the route of a trial is taken out again before the next.
//
// After a route that crosses no block, a later trial matters only through a
// route cheaper than the kept one or an acceptable one: its search stops
// once its cheapest open path costs at least the larger of the two (the last
// trial: the kept cost). A search so stopped might have given up on the pass
// bound, so only one stops while one more give-up would not end the trials,
// and it runs to its end when a later trial's giving up makes that decide.
// The trials kept, their order and what ends them are those of the searches
// run to their ends; only the work and the footprints are smaller.
#ifndef GRIDROUTE_SRC_DIAGRAM_PORT_TRIALS_H
#define GRIDROUTE_SRC_DIAGRAM_PORT_TRIALS_H

#include <optional>

#include "diagram/cell_counts.h"
#include "diagram/ends.h"
#include "diagram/model.h"
#include "diagram/ports/port_plan.h"
#include "diagram/ports/port_sketch.h"
#include "diagram/stream_search.h"
#include "diagram/tiles.h"
#include "grid/path_cost.h"
#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

constexpr int kDearerFactor = 2;
constexpr int kMaxPortTrials = 4;
constexpr int kMaxTrialsGivingUp = 2;

// The request of a stream whose ports are planned: the first ports, with the
// other trials as fallbacks when an end floats.
SearchRequest MakeStreamRequest(const Model& model, const StreamSpec& spec,
                                const StreamPorts& ports);

struct TrialOutcome {
    SearchOutcome outcome;
    std::optional<PortAt> fromPort;  // the ports of the trial kept
    std::optional<PortAt> toPort;
    int searches = 0;
};

// Runs the request's search and, while its route is not acceptable, the
// searches of its fallbacks. The area then holds the route kept, marked as
// GetSolutionPath marks it and not yet in `counts`.
// The request among `request` and its fallbacks whose ports the result
// holds: that of the trial the result kept [none matches: `request`].
const SearchRequest& KeptRequest(const SearchRequest& request, const StreamResult& result);

// A trial of a stream's search, with what it found and what it read: while no
// patch of its footprint changes, the same ends find the same route (or fail
// alike) and leave the area as they found it, so the trial need not run again.
struct KnownTrial {
    SearchEnds ends;
    SearchOutcome outcome;
};

// The trials of a stream's last search, for the next one.
struct TrialMemo {
    // Of the last search, and the patches whose cells may differ from what it
    // read [none: every trial runs].
    const std::vector<KnownTrial>* known = nullptr;
    const TileSet* changed = nullptr;
    std::vector<KnownTrial> tried;  // of this search, those taken from `known` among them
};

// The outcome's footprint joins those of all its searches, gathered in
// `joined` (cleared first, left as it ends); `blocks` holds the model's
// blocks, for the cells a route crosses in them.
TrialOutcome SearchWithFallbacks(StreamSearch& search, RoutingArea& area, CellCounts& counts,
                                 TileSet& joined, const Model& model, const BlockIndex& blocks,
                                 const SearchRequest& request, TrialMemo& memo);

}  // namespace gridroute

#endif
