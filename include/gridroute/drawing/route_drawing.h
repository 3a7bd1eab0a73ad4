// Routing a whole drawing with the library's diagram layer: the blocks and
// the existing streams are marked, then each stream is routed in order (so
// each routed stream is an obstacle to the next) and its tag placed.
#ifndef GRIDROUTE_DRAWING_ROUTE_DRAWING_H
#define GRIDROUTE_DRAWING_ROUTE_DRAWING_H

#include <functional>
#include <optional>
#include <string>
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

// One of the diagram layer's warnings (gridroute/diagram/types.h) about the
// drawing, naming its blocks and streams by the drawing's ids.
struct DrawingWarning {
    gridroute::WarningKind kind = gridroute::WarningKind::BlocksOverlap;
    std::string message;               // one line, such as `blocks "T1" and "T2" overlap`
    std::vector<std::string> blocks;   // the blocks it concerns, as the message names them
    std::vector<std::string> streams;  // the streams it concerns, as the message names them
};

struct RoutingResult {
    std::vector<RoutedStream> streams;  // one per stream of the drawing, in its order
    RoutingSummary summary;
    std::vector<MovedStream> moved;        // in routing order; none without routeEveryStream
    std::vector<DrawingWarning> warnings;  // about the drawing routed, as Warnings() orders them
};

// Called after each stream with the number of streams done and the total;
// with improveDrawing, again for each round of improvement (done counts from
// 1 again).
using RoutingProgress = std::function<void(int done, int total)>;

// Routes with the options given (all off: the plain rule).
RoutingResult RouteDrawing(const Drawing& drawing, const RoutingProgress& progress = {},
                           const gridroute::RoutingOptions& options = {});

}  // namespace gridroute::drawing

#endif
