// A picture of a routed drawing as SVG: the blocks with their labels, the
// existing streams in grey, each routed stream in a colour of its own with
// an arrowhead at its second end and its tag, and the streams that could not
// be routed as dashed red lines between their ends, also listed below.
#ifndef GRIDROUTE_DRAWING_SVG_WRITER_H
#define GRIDROUTE_DRAWING_SVG_WRITER_H

#include <string>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

std::string RoutesSvg(const Drawing& drawing, const RoutingResult& result);

}  // namespace gridroute::drawing

#endif
