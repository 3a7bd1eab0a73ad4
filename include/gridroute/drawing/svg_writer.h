// A picture of a routed drawing as SVG: the blocks with their labels, the
// existing streams in grey, each routed stream in a colour of its own with
// an arrowhead at its second end and its tag, and the streams that could not
// be routed as dashed red lines between their ends, also listed below.
#ifndef GRIDROUTE_DRAWING_SVG_WRITER_H
#define GRIDROUTE_DRAWING_SVG_WRITER_H

#include <string>
#include <vector>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/route_drawing.h"

namespace gridroute::drawing {

std::string RoutesSvg(const Drawing& drawing, const RoutingResult& result);

// A block's label as the picture draws it: its lines (the label, or the id
// when it has none, broken at a space into two lines where that gives
// larger characters), each centred on the block's middle column at its
// baseline, and their font size [cells].
struct BlockLabel {
    std::vector<std::string> lines;
    std::vector<double> baselines;  // per line, the y of its baseline in the grid [cells]
    double fontSize = 0;
};

// The label of each block of the drawing, in its order; the labels share
// one size unless that would make one smaller than 8 cells.
std::vector<BlockLabel> BlockLabels(const Drawing& drawing);

}  // namespace gridroute::drawing

#endif
