// Routes that keep out of blocks: after the walk (and after routeEveryStream
// moved the failed streams ahead), each stream in routing order whose route
// passes through a block, or that found no route (not refused, and not for
// want of a way out of its start), is searched again by the lattice search
// over the whole grid, which takes no step through a block and has no pass
// bound (RouteWork::FindAcrossGrid). Its route is taken when it passes
// through no block. So a wall with gaps at its ends is passed
// through a gap however long the way round, and a stream whose way round is
// beyond the route search's pass bound is still routed.
#ifndef GRIDROUTE_SRC_DIAGRAM_KEEP_OUT_H
#define GRIDROUTE_SRC_DIAGRAM_KEEP_OUT_H

#include <vector>

#include "diagram/options/route_work.h"

namespace gridroute {

void RouteAroundBlocks(RouteWork& work, std::vector<PassStream>& streams);

}  // namespace gridroute

#endif
