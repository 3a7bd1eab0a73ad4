/*
 * Measures a polyline from its points alone, and has the area place a tag beside a route, keeping
 * no state between calls.
 */
#include "diagram/route_shape.h"

#include <cstdlib>

namespace gridroute {

namespace {

// The unit direction of a segment, (0, 0) for a repeated point.
Point Direction(Point from, Point to) {
    // Each difference of comparisons is -1, 0 or 1: from x = 7 to x = 3 it is 0 - 1 = -1.
    return {(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
}

}  // namespace

long long PolylineLength(const std::vector<Point>& points) {
    long long length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Widening before the subtraction keeps far-apart coordinates from overflowing int.
        length += std::llabs(static_cast<long long>(points[i].x) - points[i - 1].x) +
                  std::llabs(static_cast<long long>(points[i].y) - points[i - 1].y);
    }
    return length;
}

int PolylineBends(const std::vector<Point>& points) {
    int bends = 0;
    Point heading{0, 0};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point step = Direction(points[i - 1], points[i]);
        // The heading outlives a repeated point: (0,0), (2,0), (2,0), (2,3) still counts one bend.
        if (step == Point{0, 0}) continue;
        // The first real segment only sets the heading; turning straight back counts as a bend
        // too.
        if (heading != Point{0, 0} && step != heading) ++bends;
        heading = step;
    }
    return bends;
}

std::optional<Point> PlaceTagAnchor(RoutingArea& area, const std::vector<Point>& route,
                                    const std::optional<Tag>& tag) {
    if (!tag || route.empty()) return std::nullopt;
    // PlaceTag takes the coordinates as two parallel arrays.
    std::vector<int> xs, ys;
    xs.reserve(route.size());
    ys.reserve(route.size());
    for (const Point& p : route) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const int count = static_cast<int>(route.size());
    Point anchor;
    if (tag->size) {
        area.PlaceTag(count, xs.data(), ys.data(), CharacterCount(tag->text), *tag->size, anchor.x,
                      anchor.y, false, false);
    } else {
        area.PlaceTag(count, xs.data(), ys.data(), anchor.x, anchor.y);
    }
    return anchor;
}

}  // namespace gridroute
