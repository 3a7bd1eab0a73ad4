#include "gridroute/drawing/json_writer.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace gridroute::drawing {

namespace {

// A JSON string; bytes that are not well-formed UTF-8 (which the reader
// never gives, but a host's own drawing may hold) become U+FFFD.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PointsArray(const std::vector<Point>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        out += "[" + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) + "]";
    }
    return out + "]";
}

std::string TagObject(const StreamRequest& stream, const RoutedStream& routed) {
    if (!routed.tagAnchor) return "null";
    return "{\"text\": " + Quoted(stream.tag->text) +
           ", \"x\": " + std::to_string(routed.tagAnchor->x) +
           ", \"y\": " + std::to_string(routed.tagAnchor->y) + "}";
}

// The name of why a stream was not routed, as the routes file gives it.
const char* FailureName(gridroute::RouteStatus status) {
    switch (status) {
        case gridroute::RouteStatus::EndOutsideGrid:
            return "end_outside_grid";
        case gridroute::RouteStatus::BothEndsFree:
            return "both_ends_free";
        case gridroute::RouteStatus::NoWayOut:
            return "no_way_out";
        case gridroute::RouteStatus::NoRoute:
            return "no_route";
        case gridroute::RouteStatus::GaveUp:
            return "gave_up";
        case gridroute::RouteStatus::Pending:
        case gridroute::RouteStatus::Routed:
            break;
    }
    return "none";
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

std::string RoutesJson(const Drawing& drawing, const RoutingResult& result) {
    std::string out = "{\n  \"streams\": [";
    for (std::size_t i = 0; i < result.streams.size(); ++i) {
        const StreamRequest& stream = drawing.streams[i];
        const RoutedStream& routed = result.streams[i];
        out += i > 0 ? ",\n    " : "\n    ";
        out += "{\"id\": " + Quoted(stream.id) +
               ", \"routed\": " + (routed.routed ? "true" : "false") +
               ", \"points\": " + PointsArray(routed.points) +
               ", \"tag\": " + TagObject(stream, routed) + "}";
    }
    out += result.streams.empty() ? "],\n" : "\n  ],\n";
    out += "  \"moved\": [";
    for (std::size_t i = 0; i < result.moved.size(); ++i) {
        const MovedStream& moved = result.moved[i];
        out += i > 0 ? ", " : "";
        out += "{\"id\": " + Quoted(moved.id) + ", \"failed_with\": \"" +
               FailureName(moved.inOrder) + "\", \"before\": [";
        for (std::size_t k = 0; k < moved.before.size(); ++k)
            out += (k > 0 ? ", " : "") + Quoted(moved.before[k]);
        out += "]}";
    }
    const RoutingSummary& s = result.summary;
    const gridroute::DrawingMeasures& m = s.measures;
    const auto field = [](const char* name, long long value) {
        return std::string(", \"") + name + "\": " + std::to_string(value);
    };
    out += "],\n  \"summary\": {\"streams\": " + std::to_string(result.streams.size()) +
           field("routed", s.routed) + field("failed", s.failed) +
           ", \"failures\": {\"refused\": " + std::to_string(m.refused) +
           field("no_way_out", m.noWayOut) + field("no_route", m.noRoute) +
           field("gave_up", m.gaveUp) + "}" + field("total_length", s.totalLength) +
           field("total_bends", s.totalBends) + field("crossings", m.crossings) +
           field("shared_cells", m.sharedCells) + field("cells_near_blocks", m.cellsNearBlocks) +
           field("detour", m.detour) + field("long_detours", m.longDetours) +
           field("tags", m.tags) + field("tags_crossed", m.tagsCrossed) +
           field("tags_on_block", m.tagsOnBlock) + field("tags_on_tag", m.tagsOnTag) +
           ", \"routing_seconds\": " + Seconds(s.seconds) + "}\n}\n";
    return out;
}

}  // namespace gridroute::drawing
