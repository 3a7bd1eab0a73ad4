// Measures of a route and the anchor of its tag.
#ifndef GRIDROUTE_SRC_DIAGRAM_ROUTE_SHAPE_H
#define GRIDROUTE_SRC_DIAGRAM_ROUTE_SHAPE_H

#include <optional>
#include <vector>

#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"

namespace gridroute {

// The length of a polyline [cells], and the number of its corners where the
// direction changes (repeated points are skipped).
long long PolylineLength(const std::vector<Point>& points);
int PolylineBends(const std::vector<Point>& points);

// The anchor of the tag beside a route just marked in `area`: RoutingArea's
// five-argument PlaceTag for a tag without a size, the nine-argument one with
// both rules off for a tag with one [no tag, or no points: none].
std::optional<Point> PlaceTagAnchor(RoutingArea& area, const std::vector<Point>& route,
                                    const std::optional<Tag>& tag);

}  // namespace gridroute

#endif
