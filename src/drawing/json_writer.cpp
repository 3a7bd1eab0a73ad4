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
    const RoutingSummary& s = result.summary;
    out += "  \"summary\": {\"streams\": " + std::to_string(result.streams.size()) +
           ", \"routed\": " + std::to_string(s.routed) +
           ", \"failed\": " + std::to_string(s.failed) +
           ", \"total_length\": " + std::to_string(s.totalLength) +
           ", \"total_bends\": " + std::to_string(s.totalBends) +
           ", \"routing_seconds\": " + Seconds(s.seconds) + "}\n}\n";
    return out;
}

}  // namespace gridroute::drawing
