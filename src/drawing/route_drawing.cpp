/*
 * Times one complete run, from building the routed drawing through its update to collecting the
 * routes. Options must be set before the update, and the measured total replaces the update-only
 * seconds in the summary.
 */
#include "gridroute/drawing/route_drawing.h"

#include <chrono>

#include "gridroute/drawing/routed_drawing.h"

namespace gridroute::drawing {

RoutingResult RouteDrawing(const Drawing& drawing, const RoutingProgress& progress,
                           const gridroute::RoutingOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    RoutedDrawing routed(drawing);
    routed.SetOptions(options);
    routed.Update(progress);
    RoutingResult result = routed.Routes();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    result.summary.seconds = elapsed.count();
    return result;
}

}  // namespace gridroute::drawing
