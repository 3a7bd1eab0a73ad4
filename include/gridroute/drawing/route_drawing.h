// Routing a whole drawing with the library's diagram layer: the blocks and
// the existing streams are marked, then each stream is routed in order (so
// each routed stream is an obstacle to the next) and its tag placed.
#ifndef GRIDROUTE_DRAWING_ROUTE_DRAWING_H
#define GRIDROUTE_DRAWING_ROUTE_DRAWING_H

#include <functional>
#include <optional>
#include <vector>

#include "gridroute/diagram/measures.h"
#include "gridroute/diagram/options.h"
#include "gridroute/diagram/types.h"
#include "gridroute/drawing/drawing.h"

namespace gridroute::drawing {

struct RoutedStream {
    bool routed = false;
    std::vector<Point> points;       // the corner points, from the first end to the second
    std::optional<Point> tagAnchor;  // for a routed stream with a tag
    // The ports the layer chose for ends that float (PortChoice other than None).
    std::optional<gridroute::PortAt> fromPort;
    std::optional<gridroute::PortAt> toPort;
};

struct RoutingSummary {
    int routed = 0;
    int failed = 0;
    long long totalLength = 0;  // cells, over the routed streams
    int totalBends = 0;
    double seconds = 0;  // time spent marking the drawing, routing and placing tags
    gridroute::DrawingMeasures measures;  // of the whole routed drawing
};

// A stream that routeEveryStream routed ahead of its place in the order.
struct MovedStream {
    std::string id;
    gridroute::RouteStatus inOrder = gridroute::RouteStatus::Pending;  // why it failed there
    std::vector<std::string> before;  // the streams in its way, now routed after it
};

struct RoutingResult {
    std::vector<RoutedStream> streams;  // one per stream of the drawing, in its order
    RoutingSummary summary;
    std::vector<MovedStream> moved;  // in routing order; none without routeEveryStream
};

// Called after each stream with the number of streams done and the total.
using RoutingProgress = std::function<void(int done, int total)>;

// Routes with the options given (all off: the plain rule).
RoutingResult RouteDrawing(const Drawing& drawing, const RoutingProgress& progress = {},
                           const gridroute::RoutingOptions& options = {});

}  // namespace gridroute::drawing

#endif
