// The routes of a drawing as a JSON document: per stream its id, whether it
// was routed, its corner points and its tag anchor, then a summary.
#ifndef GRIDROUTE_DRAWING_JSON_WRITER_H
#define GRIDROUTE_DRAWING_JSON_WRITER_H

#include <string>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

std::string RoutesJson(const Drawing& drawing, const RoutingResult& result);

}  // namespace gridroute::drawing

#endif
