// Routing a whole drawing with the library's diagram layer: the blocks and
// the existing streams are marked, then each stream is routed in order (so
// each routed stream is an obstacle to the next) and its tag placed.
#ifndef GRIDROUTE_DRAWING_ROUTE_DRAWING_H
#define GRIDROUTE_DRAWING_ROUTE_DRAWING_H

#include <functional>
#include <optional>
#include <vector>

#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

struct RoutedStream {
    bool routed = false;
    std::vector<Point> points;       // the corner points, from the first end to the second
    std::optional<Point> tagAnchor;  // for a routed stream with a tag
};

struct RoutingSummary {
    int routed = 0;
    int failed = 0;
    long long totalLength = 0;  // cells, over the routed streams
    int totalBends = 0;
    double seconds = 0;  // time spent marking the drawing, routing and placing tags
};

struct RoutingResult {
    std::vector<RoutedStream> streams;  // one per stream of the drawing, in its order
    RoutingSummary summary;
};

// Called after each stream with the number of streams done and the total.
using RoutingProgress = std::function<void(int done, int total)>;

RoutingResult RouteDrawing(const Drawing& drawing, const RoutingProgress& progress = {});

}  // namespace gridroute::drawing

#endif
