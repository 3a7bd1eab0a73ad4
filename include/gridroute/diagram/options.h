// Options of a diagram's routing that make better drawings than the plain
// rule (streams routed in order, each route an obstacle to the next, each
// tag at the anchor beside its longest horizontal segment). Every option is
// off by default, and with all of them off a diagram routes by the plain
// rule exactly. Each may be used on its own or with the others; docs/diagram.md
// says what each keeps of the diagram's promise that an update equals
// routing from nothing. With routeEveryStream or improveDrawing on, routes
// may run along the seams where blocks touch or overlap (the outline cells
// in or beside another block, docs/diagram.md): those are no block's
// interior.
//
// Plain values, owned and copied by the host.
#ifndef GRIDROUTE_DIAGRAM_OPTIONS_H
#define GRIDROUTE_DIAGRAM_OPTIONS_H

#include <vector>

#include "gridroute/diagram/types.h"

namespace gridroute {

struct RoutingOptions {
    // A stream whose search fails at its place in the order is routed ahead
    // of the streams whose routes lay in its way, and those are routed again
    // after it; a stream walled in even without other streams keeps its
    // failure. Diagram::Moves() tells which streams moved and why. Then a
    // route through a block, and a stream still without a route, is searched
    // over the whole grid and takes the way round the blocks found there.
    bool routeEveryStream = false;
    // After every stream is routed, each is searched again with all the
    // others in place, and the new route kept when it costs less by the
    // search's own weights (length, bends, nearness, blocks and streams
    // crossed and run along); repeated until nothing improves or for at
    // most kImproveRounds rounds.
    bool improveDrawing = false;
    // A route's jogs that the search's lattice forced are taken out before
    // the route is marked: a straighter polyline between the same points is
    // used when it crosses only cells the route crossed and costs no more.
    bool removeJogs = false;
    // Each tag goes to the first clear place of a fixed preference along its
    // route's segments, its box clear of blocks, of every route and line and
    // of the tags placed before it; where none is clear, at the plain anchor.
    bool tagsOnClearGround = false;

    // Every option on.
    static RoutingOptions All() {
        RoutingOptions options;
        options.routeEveryStream = options.improveDrawing = options.removeJogs =
            options.tagsOnClearGround = true;
        return options;
    }
};

inline bool operator==(const RoutingOptions& a, const RoutingOptions& b) {
    return a.routeEveryStream == b.routeEveryStream && a.improveDrawing == b.improveDrawing &&
           a.removeJogs == b.removeJogs && a.tagsOnClearGround == b.tagsOnClearGround;
}
inline bool operator!=(const RoutingOptions& a, const RoutingOptions& b) {
    return !(a == b);
}

// The most rounds of the improvement after the first routing of every stream.
constexpr int kImproveRounds = 3;

// A stream that routeEveryStream routed ahead of its place in the order.
struct StreamMove {
    StreamId stream;
    RouteStatus inOrder =
        RouteStatus::Pending;  // why it failed at its place (NoWayOut, NoRoute, GaveUp)
    std::vector<StreamId>
        before;  // routed after it now, in their order: their routes lay in its way
};

}  // namespace gridroute

#endif
