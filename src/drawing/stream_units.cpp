/*
 * Converts one stream's routing result from grid cells to the drawing's units; without a scale,
 * cell numbers pass through as doubles and the points are not fitted to block outlines.
 */
#include "gridroute/drawing/stream_units.h"

#include "drawing/block_outline.h"
#include "drawing/drawing_scale.h"

namespace gridroute::drawing {

namespace {

UnitPoint CellInUnits(Point cell, const Drawing& drawing) {
    if (!drawing.units) return {static_cast<double>(cell.x), static_cast<double>(cell.y)};
    return {UnitOf(cell.x, drawing.units->scale), UnitOf(cell.y, drawing.units->scale)};
}

std::optional<PortInUnits> PortOf(const std::optional<gridroute::PortAt>& port,
                                  const Drawing& drawing) {
    if (!port) return std::nullopt;
    return PortInUnits{port->side, port->offset, CellInUnits(port->cell, drawing)};
}

}  // namespace

StreamInUnits StreamUnits(const Drawing& drawing, const StreamRequest& stream,
                          const gridroute::StreamResult& result) {
    StreamInUnits out;
    out.fromPort = PortOf(result.fromPort, drawing);
    out.toPort = PortOf(result.toPort, drawing);
    if (result.tagAnchor) out.tag = CellInUnits(*result.tagAnchor, drawing);
    // Ports and tag are set before this return, so a stream that is not routed still reports those
    // it has.
    if (result.status != gridroute::RouteStatus::Routed) return out;
    if (!drawing.units) {
        for (const Point& p : result.points)
            out.points.push_back(CellInUnits(p, drawing));
        out.length = static_cast<double>(result.length);
        return out;
    }
    // RouteOnOutlines is thus called only with at least one point.
    if (result.points.empty()) return out;
    out.points = RouteOnOutlines(drawing, BlockLookup(drawing, stream), stream, result.points,
                                 result.fromPort, result.toPort);
    // Measured on the points just returned, not converted from result.length, so length and points
    // agree.
    out.length = LengthInUnits(out.points);
    return out;
}

}  // namespace gridroute::drawing
