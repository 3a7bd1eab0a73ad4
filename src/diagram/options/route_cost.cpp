/*
 * Prices a route segment by segment and remembers each price, so comparing many similar routes
 * measures the area once for each distinct segment.
 */
#include "diagram/options/route_cost.h"

namespace gridroute {

RouteCost::RouteCost(RoutingArea& area, const SearchEnds& ends, const RouteWeights& weights)
    : steps(area, ends), weights(weights) {}

long long RouteCost::Of(const std::vector<Point>& route) {
    long long cost = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        // The key has a direction: the same segment walked backwards is measured and stored again.
        const auto key = std::make_tuple(a.x, a.y, b.x, b.y);
        auto found = known.find(key);
        if (found == known.end()) {
            const long long step =
                WeighedStep(steps.Measure(a.x, a.y, b.x, b.y), weights) + weights.segment;
            found = known.emplace(key, step).first;
        }
        cost += found->second;
    }
    return cost;
}

}  // namespace gridroute
