/*
 * Turns a routing result into the text of the routes file, and gives the total route length on its
 * own as a number or in words. RoutesJson builds the text by hand and pairs result.streams with
 * drawing.streams by index, so both must list the same streams in the same order. Without units
 * the routes, tag anchors and chosen ports are written as cell numbers; with units they go through
 * the scale, and the routes are also fitted to the block outlines. The total length is summed from
 * those same fitted routes, so it agrees with the points written beside it.
 */
#include "gridroute/drawing/json_writer.h"

#include "drawing/block_outline.h"
#include "drawing/drawing_fields.h"
#include "drawing/drawing_scale.h"
#include "drawing/json_text.h"

namespace gridroute::drawing {

namespace {

// Points (1, 2) and (3, 4) give `[[1, 2], [3, 4]]`; no points give `[]`.
std::string PointsArray(const std::vector<Point>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        out += "[" + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) + "]";
    }
    return out + "]";
}

// Cells in the drawing's units: each cell at its first unit.
std::string CellUnits(int cell, const Drawing& drawing) {
    if (!drawing.units) return std::to_string(cell);
    return UnitsText(UnitOf(cell, drawing.units->scale));
}

// The routed stream in the drawing's units [it has a route].
std::vector<UnitPoint> UnitRoute(const Drawing& drawing, const BlockLookup& blocks,
                                 const StreamRequest& stream, const RoutedStream& routed) {
    // RouteArray and TotalLengthText both take their points from here, which keeps the length and
    // the written route in step.
    return RouteOnOutlines(drawing, blocks, stream, routed.points, routed.fromPort, routed.toPort);
}

// The route in the drawing's units, each end exactly where the file put it
// or on its block's outline.
std::string RouteArray(const Drawing& drawing, const BlockLookup& blocks,
                       const StreamRequest& stream, const RoutedStream& routed) {
    // An empty route has nothing to fit to an outline, so it is written as `[]` with or without
    // units, which keeps to the precondition of UnitRoute.
    if (!drawing.units || routed.points.empty()) return PointsArray(routed.points);
    const std::vector<UnitPoint> points = UnitRoute(drawing, blocks, stream, routed);
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        out += "[" + UnitsText(points[i].x) + ", " + UnitsText(points[i].y) + "]";
    }
    return out + "]";
}

// A set anchor is taken as proof that the request has a tag: stream.tag is dereferenced on the
// strength of the anchor alone. Without an anchor the key is still written, with null as its
// value.
std::string TagObject(const Drawing& drawing, const StreamRequest& stream,
                      const RoutedStream& routed) {
    if (!routed.tagAnchor) return "null";
    return "{\"text\": " + JsonString(stream.tag->text) +
           ", \"x\": " + CellUnits(routed.tagAnchor->x, drawing) +
           ", \"y\": " + CellUnits(routed.tagAnchor->y, drawing) + "}";
}

// The port the layer chose for an end: `, "<key>": {"side": ..., "offset": N, "x": X, "y": Y}`,
// or nothing for an end whose port was not chosen.
std::string ChosenPort(const Drawing& drawing, const char* key,
                       const std::optional<gridroute::PortAt>& port) {
    // The leading comma belongs to the returned text, so an end without a chosen port leaves out
    // the whole key, unlike the tag, which is written as null.
    if (!port) return "";
    return std::string(", \"") + key + "\": {\"side\": \"" + SideName(port->side) +
           "\", \"offset\": " + std::to_string(port->offset) +
           ", \"x\": " + CellUnits(port->cell.x, drawing) +
           ", \"y\": " + CellUnits(port->cell.y, drawing) + "}";
}

// The name of a warning's kind, as the routes file gives it.
const char* WarningName(gridroute::WarningKind kind) {
    // SharedPort leaves the switch for the return below it, so the function returns a name on
    // every path. A new kind without a case of its own would be written as "shared_port".
    switch (kind) {
        case gridroute::WarningKind::BlocksOverlap:
            return "blocks_overlap";
        case gridroute::WarningKind::EndInsideBlock:
            return "end_inside_block";
        case gridroute::WarningKind::ChildOutsideParent:
            return "child_outside_parent";
        case gridroute::WarningKind::SharedPort:
            break;
    }
    return "shared_port";
}

}  // namespace

// Each list writes its separator before an item and not after it, so no comma is left over at the
// end. Streams and warnings get a line each, while the moved streams share one line.
std::string RoutesJson(const Drawing& drawing, const RoutingResult& result) {
    const BlockLookup blocks(drawing);
    std::string out = "{\n  \"streams\": [";
    for (std::size_t i = 0; i < result.streams.size(); ++i) {
        // Only the result's length bounds the loop, so the drawing must hold at least as many
        // streams.
        const StreamRequest& stream = drawing.streams[i];
        const RoutedStream& routed = result.streams[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"id\": " + JsonString(stream.id) +
               ", \"routed\": " + (routed.routed ? "true" : "false") +
               ", \"points\": " + RouteArray(drawing, blocks, stream, routed) +
               ", \"tag\": " + TagObject(drawing, stream, routed) +
               ChosenPort(drawing, "from_port", routed.fromPort) +
               ChosenPort(drawing, "to_port", routed.toPort) + "}";
    }
    // With no streams the bracket closes on the line that opened it, giving `"streams": [],`;
    // otherwise it goes on a line of its own.
    out += result.streams.empty() ? "],\n" : "\n  ],\n";
    out += "  \"moved\": [";
    for (std::size_t i = 0; i < result.moved.size(); ++i) {
        const MovedStream& moved = result.moved[i];
        out += i > 0 ? ", " : "";
        out += "{\"id\": " + JsonString(moved.id) + ", \"failed_with\": \"" +
               gridroute::ToString(moved.inOrder) + "\", \"before\": " + IdArray(moved.before) +
               "}";
    }
    out += "],\n  \"warnings\": [";
    for (std::size_t i = 0; i < result.warnings.size(); ++i) {
        const DrawingWarning& warning = result.warnings[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += std::string("{\"kind\": \"") + WarningName(warning.kind) +
               "\", \"message\": " + JsonString(warning.message) +
               ", \"blocks\": " + IdArray(warning.blocks) +
               ", \"streams\": " + IdArray(warning.streams) + "}";
    }
    if (!result.warnings.empty()) out += "\n  ";
    const RoutingSummary& s = result.summary;
    // With units this works every route out a second time, since RouteArray returns only text.
    const std::string length = TotalLengthText(drawing, result);
    // The scale the routes were routed at.
    const std::string scale =
        drawing.units ? ", \"scale\": " + std::to_string(drawing.units->scale) : "";
    const gridroute::DrawingMeasures& m = s.measures;
    // The text starts with a comma, so it can only follow another member. That is why "streams"
    // and "refused", the first members of their objects, are spelled out below.
    const auto field = [](const char* name, long long value) {
        return std::string(", \"") + name + "\": " + std::to_string(value);
    };
    // The three route failures take their keys from ToString, so renaming a status there also
    // renames a key in the file.
    out += "],\n  \"summary\": {\"streams\": " + std::to_string(result.streams.size()) +
           field("routed", s.routed) + field("failed", s.failed) +
           ", \"failures\": {\"refused\": " + std::to_string(m.refused) +
           field(ToString(gridroute::RouteStatus::NoWayOut), m.noWayOut) +
           field(ToString(gridroute::RouteStatus::NoRoute), m.noRoute) +
           field(ToString(gridroute::RouteStatus::GaveUp), m.gaveUp) + "}" +
           ", \"total_length\": " + length + field("total_bends", s.totalBends) +
           field("crossings", m.crossings) + field("shared_cells", m.sharedCells) +
           field("cells_near_blocks", m.cellsNearBlocks) +
           field("routes_through_blocks", m.routesThroughBlocks) +
           field("cells_in_blocks", m.cellsInBlocks) + field("detour", m.detour) +
           field("long_detours", m.longDetours) + field("tags", m.tags) +
           field("tags_crossed", m.tagsCrossed) + field("tags_on_block", m.tagsOnBlock) +
           field("tags_on_tag", m.tagsOnTag) + field("container_reentries", m.containerReentries) +
           field("containers_crossed", m.containersCrossed) +
           ", \"routing_seconds\": " + SecondsText(s.seconds) + scale + "}\n}\n";
    return out;
}

// Without units this is the summary's own count of cells. With units the lengths of the fitted
// routes are added up afresh, since an end on an outline or at an exact point need not lie at its
// cell's position.
std::string TotalLengthText(const Drawing& drawing, const RoutingResult& result) {
    if (!drawing.units) return std::to_string(result.summary.totalLength);
    const BlockLookup blocks(drawing);
    double units = 0;
    for (std::size_t i = 0; i < result.streams.size(); ++i) {
        // A failed stream adds nothing, and UnitRoute needs a route to work on.
        if (!result.streams[i].routed || result.streams[i].points.empty()) continue;
        units += LengthInUnits(UnitRoute(drawing, blocks, drawing.streams[i], result.streams[i]));
    }
    return UnitsText(units);
}

// The singular is chosen by the written text and not by the number, so it agrees with what the
// reader sees: "1 unit at scale 2", but "1.5 units at scale 2".
std::string TotalLengthWords(const Drawing& drawing, const RoutingResult& result) {
    const std::string length = TotalLengthText(drawing, result);
    if (!drawing.units) return length + (length == "1" ? " cell" : " cells");
    return length + (length == "1" ? " unit" : " units") + " at scale " +
           std::to_string(drawing.units->scale);
}

}  // namespace gridroute::drawing
