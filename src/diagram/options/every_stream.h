// Routing the streams that failed at their place in the order. For each, in
// routing order: its route on the drawing without any other stream shows the
// way it would take; the streams whose routes lie within reach of that way
// are its blockers. Their routes are taken out, the stream is searched, and
// then the blockers are searched again in their order, each with every other
// route in place. When all of them route, that stands, and the stream counts
// as moved ahead of its blockers; otherwise everything is put back and the
// next, wider reach is tried. A stream that finds no route even alone is
// walled in and keeps its failure.
#ifndef GRIDROUTE_SRC_DIAGRAM_EVERY_STREAM_H
#define GRIDROUTE_SRC_DIAGRAM_EVERY_STREAM_H

#include <vector>

#include "diagram/options/route_work.h"
#include "gridroute/diagram/options.h"

namespace gridroute {

// The reaches tried, one after the other [cells].
constexpr int kBlockerReaches[] = {10, 40};

// `alone` works on the drawing's blocks and fixed lines only.
std::vector<StreamMove> RouteEveryStream(RouteWork& work, RouteWork& alone,
                                         std::vector<PassStream>& streams);

}  // namespace gridroute

#endif
