// libFuzzer entry point for the drawing-file reader of the gridroute command:
// the input is the text of a drawing file. A refused file must come with a
// one-line message; an accepted one must satisfy every rule the reader
// promises, and a small accepted drawing is routed, each route checked.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "drawing.h"
#include "fuzz_input.h"
#include "route_drawing.h"

namespace {

using gridroute::fuzz::Require;
namespace tool = gridroute::tool;

// Drawings up to this many cells, with up to this many streams, are routed.
constexpr long long kMaxRoutedCells = 128 * 128;
constexpr std::size_t kMaxRoutedStreams = 8;

bool InGrid(const tool::Drawing& d, int x, int y) {
    return x >= 0 && x < d.width && y >= 0 && y < d.height;
}

bool EndInGrid(const tool::Drawing& d, const tool::StreamEnd& end) {
    return end.freeY ? end.x >= 0 && end.x < d.width : InGrid(d, end.x, end.y);
}

bool SameEnd(const tool::Point& p, const tool::StreamEnd& end) {
    return p.x == end.x && (end.freeY || p.y == end.y);
}

void CheckAccepted(const tool::Drawing& d) {
    Require(d.width >= 1 && d.width <= tool::kMaxGridSide);
    Require(d.height >= 1 && d.height <= tool::kMaxGridSide);
    Require(static_cast<long long>(d.width) * d.height <= tool::kMaxGridCells);
    std::set<std::string> blockIds;
    for (const tool::Block& b : d.blocks) {
        Require(!b.id.empty() && blockIds.insert(b.id).second);
        Require(b.width >= 1 && b.height >= 1 && InGrid(d, b.x, b.y));
        Require(InGrid(d, b.x + b.width - 1, b.y + b.height - 1));
    }
    std::set<std::string> streamIds;
    for (const tool::ExistingStream& s : d.existingStreams) {
        Require(!s.id.empty() && streamIds.insert(s.id).second);
        Require(s.points.size() >= 2);
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            Require(InGrid(d, s.points[i].x, s.points[i].y));
            if (i > 0) {
                const tool::Point& a = s.points[i - 1];
                const tool::Point& b = s.points[i];
                Require(a.x == b.x || a.y == b.y);
            }
        }
    }
    for (const tool::StreamRequest& s : d.streams) {
        Require(!s.id.empty() && streamIds.insert(s.id).second);
        Require(EndInGrid(d, s.from) && EndInGrid(d, s.to));
        Require(!(s.from.freeY && s.to.freeY));
        if (s.tag && s.tag->size) Require(*s.tag->size >= 1 && *s.tag->size <= tool::kMaxTagSize);
    }
}

void CheckRoutes(const tool::Drawing& d) {
    tool::RoutingResult result = tool::RouteDrawing(d);
    Require(result.streams.size() == d.streams.size());
    int routed = 0;
    for (std::size_t k = 0; k < d.streams.size(); ++k) {
        const tool::StreamRequest& request = d.streams[k];
        const tool::RoutedStream& stream = result.streams[k];
        Require(stream.routed == !stream.points.empty());
        if (!stream.routed) {
            Require(!stream.tagAnchor);
            continue;
        }
        ++routed;
        const std::vector<tool::Point>& points = stream.points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            Require(InGrid(d, points[i].x, points[i].y));
            if (i > 0) Require(points[i].x == points[i - 1].x || points[i].y == points[i - 1].y);
        }
        Require(SameEnd(points.front(), request.from) && SameEnd(points.back(), request.to));
        Require(stream.tagAnchor.has_value() == request.tag.has_value());
    }
    Require(result.summary.routed == routed);
    Require(result.summary.failed == static_cast<int>(d.streams.size()) - routed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tool::Drawing drawing;
    std::string error;
    if (!tool::ParseDrawing(text, drawing, error)) {
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    CheckAccepted(drawing);
    const long long cells = static_cast<long long>(drawing.width) * drawing.height;
    if (cells <= kMaxRoutedCells && drawing.streams.size() <= kMaxRoutedStreams) {
        CheckRoutes(drawing);
    }
    return 0;
}
