// Calls of the CRouteUtil helpers with fuzzed arguments.
#ifndef GRIDROUTE_FUZZ_ROUTE_UTIL_OP_H
#define GRIDROUTE_FUZZ_ROUTE_UTIL_OP_H

#include "fuzz_input.h"

namespace gridroute::fuzz {

// One call of a CRouteUtil helper, its result checked against exact arithmetic.
void RouteUtilOp(FuzzInput& in);

}  // namespace gridroute::fuzz

#endif
