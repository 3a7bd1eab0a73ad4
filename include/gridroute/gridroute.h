// Everything a host needs to route the streams of a block diagram.
//
// These classes in the global namespace are the frozen compatibility
// interface: they take fixes only, and their exported symbols stay as they
// are (.ci/check-exports). New public interface goes into namespace
// gridroute, in the style of the diagram layer (gridroute/diagram/): handles
// instead of pointers, and answers (Status) that say why a call failed and
// must be checked.
//
// Threads: an area, list, node or path belongs to one thread at a time, and
// areas share nothing, so a host may route separate drawings on separate
// threads, one area each. Shared by the whole process are only the C
// library's random generator, which CRouteUtil::randnum seeds on its first
// call, and the one dump file that the dumps without a path write.
#ifndef GRIDROUTE_GRIDROUTE_H
#define GRIDROUTE_GRIDROUTE_H

#include "gridroute/constants.h"
#include "gridroute/export.h"
#include "gridroute/list.h"
#include "gridroute/nodes.h"
#include "gridroute/path.h"
#include "gridroute/route_util.h"
#include "gridroute/routing_area.h"
#include "gridroute/version.h"

#endif
