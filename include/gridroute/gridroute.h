// Everything a host needs to route the streams of a block diagram.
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
