// A stream's result in the drawing's own units, as the routes file writes
// it (docs/drawing-format.md, Scale): a host that edits a drawing with a
// scale reads each route back in the units it gave, one stream at a time,
// without writing the whole routes file. Plain values, owned by the caller.
#ifndef GRIDROUTE_DRAWING_STREAM_UNITS_H
#define GRIDROUTE_DRAWING_STREAM_UNITS_H

#include <optional>
#include <vector>

#include "gridroute/diagram/types.h"
#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

// A port of a block end: its side, its offset along the side [cells, as the
// router counts it] and its cell's first unit [units].
struct PortInUnits {
    Side side = Side::Left;
    int offset = 0;
    UnitPoint at;
};

struct StreamInUnits {
    std::vector<UnitPoint> points;        // the corners [units]; empty without a route
    std::optional<UnitPoint> tag;         // the tag anchor's first unit, for a placed tag
    std::optional<PortInUnits> fromPort;  // the ports of ends on a block
    std::optional<PortInUnits> toPort;
    double length = 0;  // [units] along `points`
};

// `result` (the diagram's answer for `stream` of `drawing`) in the drawing's
// units; a drawing without a scale gives cells.
StreamInUnits StreamUnits(const Drawing& drawing, const StreamRequest& stream,
                          const gridroute::StreamResult& result);

}  // namespace gridroute::drawing

#endif
