// libFuzzer entry point for the reader of the drawing component:
// the input is the text of a drawing file. A refused file must come with a
// one-line message; an accepted one must satisfy every rule the reader
// promises, and a small accepted drawing is routed, each route checked,
// written as a routes file that is JSON with a stream for each of the
// drawing's, and drawn into a picture that holds only characters XML allows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_input.h"
#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"

namespace {

using gridroute::fuzz::Require;
namespace drawing = gridroute::drawing;

// Drawings up to this many cells, with up to this many streams, are routed.
constexpr long long kMaxRoutedCells = 128 * 128;
constexpr std::size_t kMaxRoutedStreams = 8;

bool InGrid(const drawing::Drawing& d, int x, int y) {
    return x >= 0 && x < d.width && y >= 0 && y < d.height;
}

bool EndInGrid(const drawing::Drawing& d, const drawing::StreamEnd& end) {
    return end.freeY ? end.x >= 0 && end.x < d.width : InGrid(d, end.x, end.y);
}

bool SameEnd(const drawing::Point& p, const drawing::StreamEnd& end) {
    return p.x == end.x && (end.freeY || p.y == end.y);
}

void CheckAccepted(const drawing::Drawing& d) {
    Require(d.width >= 1 && d.width <= drawing::kMaxGridSide);
    Require(d.height >= 1 && d.height <= drawing::kMaxGridSide);
    Require(static_cast<long long>(d.width) * d.height <= drawing::kMaxGridCells);
    std::set<std::string> blockIds;
    for (const drawing::Block& b : d.blocks) {
        Require(!b.id.empty() && blockIds.insert(b.id).second);
        Require(b.width >= 1 && b.height >= 1 && InGrid(d, b.x, b.y));
        Require(InGrid(d, b.x + b.width - 1, b.y + b.height - 1));
    }
    std::set<std::string> streamIds;
    for (const drawing::ExistingStream& s : d.existingStreams) {
        Require(!s.id.empty() && streamIds.insert(s.id).second);
        Require(s.points.size() >= 2);
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            Require(InGrid(d, s.points[i].x, s.points[i].y));
            if (i > 0) {
                const drawing::Point& a = s.points[i - 1];
                const drawing::Point& b = s.points[i];
                Require(a.x == b.x || a.y == b.y);
            }
        }
    }
    for (const drawing::StreamRequest& s : d.streams) {
        Require(!s.id.empty() && streamIds.insert(s.id).second);
        Require(EndInGrid(d, s.from) && EndInGrid(d, s.to));
        Require(!(s.from.freeY && s.to.freeY));
        if (s.tag && s.tag->size)
            Require(*s.tag->size >= 1 && *s.tag->size <= drawing::kMaxTagSize);
    }
}

// The picture holds only characters XML allows: no control character but
// the line feeds between its elements, no U+FFFE or U+FFFF.
void CheckPicture(const std::string& svg) {
    for (std::size_t i = 0; i < svg.size(); ++i) {
        const auto byte = static_cast<unsigned char>(svg[i]);
        Require(byte >= 0x20 || byte == '\n');
        const bool nonCharacter = byte == 0xEF && i + 2 < svg.size() &&
                                  static_cast<unsigned char>(svg[i + 1]) == 0xBF &&
                                  (static_cast<unsigned char>(svg[i + 2]) & 0xFE) == 0xBE;
        Require(!nonCharacter);
    }
}

// The routes file is JSON, with a stream for each of the drawing's, points
// for those routed and none for the others.
void CheckRoutesFile(const drawing::Drawing& d, const drawing::RoutingResult& result) {
    const nlohmann::json routes =
        nlohmann::json::parse(drawing::RoutesJson(d, result), nullptr, false);
    Require(!routes.is_discarded());
    const nlohmann::json& streams = routes["streams"];
    Require(streams.is_array() && streams.size() == d.streams.size());
    for (std::size_t k = 0; k < d.streams.size(); ++k)
        Require(streams[k]["points"].empty() == !result.streams[k].routed);
}

void CheckRoutes(const drawing::Drawing& d) {
    drawing::RoutingResult result = drawing::RouteDrawing(d);
    Require(result.streams.size() == d.streams.size());
    int routed = 0;
    for (std::size_t k = 0; k < d.streams.size(); ++k) {
        const drawing::StreamRequest& request = d.streams[k];
        const drawing::RoutedStream& stream = result.streams[k];
        Require(stream.routed == !stream.points.empty());
        if (!stream.routed) {
            Require(!stream.tagAnchor);
            continue;
        }
        ++routed;
        const std::vector<drawing::Point>& points = stream.points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Require(InGrid(d, points[i].x, points[i].y));
            if (i > 0) Require(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y);
        }
        // An end whose port the router chose ends at that port.
        auto atEnd = [](const drawing::Point& p, const drawing::StreamEnd& end,
                        const std::optional<gridroute::PortAt>& chosen) {
            const bool floats = end.port && end.port->choice != drawing::PortChoice::None;
            return floats ? chosen && p == chosen->cell : SameEnd(p, end);
        };
        Require(atEnd(points.front(), request.from, stream.fromPort) &&
                atEnd(points.back(), request.to, stream.toPort));
        Require(stream.tagAnchor.has_value() == request.tag.has_value());
    }
    Require(result.summary.routed == routed);
    Require(result.summary.failed == static_cast<int>(d.streams.size()) - routed);
    CheckRoutesFile(d, result);
    CheckPicture(drawing::RoutesSvg(d, result));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    drawing::Drawing parsed;
    std::string error;
    if (!drawing::ParseDrawing(text, parsed, error)) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    CheckAccepted(parsed);
    const long long cells = static_cast<long long>(parsed.width) * parsed.height;
    if (cells <= kMaxRoutedCells && parsed.streams.size() <= kMaxRoutedStreams) {
        CheckRoutes(parsed);
    }
    return 0;
}
