// The warnings about a drawing: what the layer routes anyway but a host may
// want to show.
#ifndef GRIDROUTE_SRC_DIAGRAM_WARNINGS_H
#define GRIDROUTE_SRC_DIAGRAM_WARNINGS_H

#include <vector>

#include "diagram/model.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// Overlapping blocks (in the order of adding), then for each stream in
// routing order its ends that lie inside a block other than their own, and
// its port ends on a cell that an earlier port end took.
std::vector<Warning> FindWarnings(const Model& model);

}  // namespace gridroute

#endif
