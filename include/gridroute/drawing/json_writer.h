// The routes of a drawing as a JSON document: per stream its id, whether it
// was routed, its corner points and its tag anchor, then a summary.
#ifndef GRIDROUTE_DRAWING_JSON_WRITER_H
#define GRIDROUTE_DRAWING_JSON_WRITER_H

#include <string>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

std::string RoutesJson(const Drawing& drawing, const RoutingResult& result);

// The routes' total length as the routes file writes it: in cells, or for a
// drawing with a scale in its units along the routes as written (an integer
// when whole, else at most 15 significant digits).
std::string TotalLengthText(const Drawing& drawing, const RoutingResult& result);

// The same length for a line of text, with what it is counted in: "1444
// cells", or for a drawing with a scale "2888.25 units at scale 2".
std::string TotalLengthWords(const Drawing& drawing, const RoutingResult& result);

}  // namespace gridroute::drawing

#endif
