#include "gridroute/drawing/route_drawing.h"

#include <gridroute/gridroute.h>

#include <chrono>
#include <cstdlib>

#include "drawing/utf8_text.h"

namespace gridroute::drawing {

namespace {

int EndY(const StreamEnd& end) {
    return end.freeY ? FREE_COORD : end.y;
}

// The unit direction of a segment, (0, 0) for a repeated point.
Point Direction(const Point& from, const Point& to) {
    return {(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
}

void MarkObstacles(const Drawing& drawing, RoutingArea& area) {
    for (const Block& block : drawing.blocks) {
        area.AddSolidRect(block.x, block.x + block.width - 1, block.y + block.height - 1, block.y);
    }
    for (const ExistingStream& stream : drawing.existingStreams) {
        std::vector<int> xs, ys;
        for (const Point& p : stream.points) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        area.AddPath(static_cast<int>(xs.size()), xs.data(), ys.data());
    }
}

class StreamRouter {
  public:
    explicit StreamRouter(RoutingArea& area)
        : area_(area), xs_(kMaxRoutePoints), ys_(kMaxRoutePoints), aux_(kMaxRoutePoints) {}

    RoutedStream Route(const StreamRequest& stream) {
        area_.InstallEndPoints(stream.from.x, EndY(stream.from), stream.to.x, EndY(stream.to));
        int numPoints = 0;
        area_.GetSolutionPath(kMaxRoutePoints, numPoints, xs_.data(), ys_.data(), aux_.data());
        RoutedStream routed;
        routed.routed = numPoints > 0;
        for (int i = 0; i < numPoints; ++i)
            routed.points.push_back({xs_[i], ys_[i]});
        if (routed.routed && stream.tag) routed.tagAnchor = PlaceTag(numPoints, *stream.tag);
        return routed;
    }

  private:
    Point PlaceTag(int numPoints, const StreamTag& tag) {
        Point anchor;
        if (tag.size) {
            area_.PlaceTag(numPoints, xs_.data(), ys_.data(), CharacterCount(tag.text), *tag.size,
                           anchor.x, anchor.y, false, false);
        } else {
            area_.PlaceTag(numPoints, xs_.data(), ys_.data(), anchor.x, anchor.y);
        }
        return anchor;
    }

    RoutingArea& area_;
    std::vector<int> xs_, ys_, aux_;
};

}  // namespace

long long PolylineLength(const std::vector<Point>& points) {
    long long length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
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
        if (step == Point{0, 0}) continue;
        if (heading != Point{0, 0} && step != heading) ++bends;
        heading = step;
    }
    return bends;
}

RoutingResult RouteDrawing(const Drawing& drawing, const RoutingProgress& progress) {
    const auto started = std::chrono::steady_clock::now();
    RoutingArea area(drawing.width, drawing.height);
    MarkObstacles(drawing, area);
    StreamRouter router(area);

    RoutingResult result;
    const int total = static_cast<int>(drawing.streams.size());
    for (const StreamRequest& stream : drawing.streams) {
        RoutedStream routed = router.Route(stream);
        RoutingSummary& summary = result.summary;
        if (routed.routed) {
            ++summary.routed;
            summary.totalLength += PolylineLength(routed.points);
            summary.totalBends += PolylineBends(routed.points);
        } else {
            ++summary.failed;
        }
        result.streams.push_back(std::move(routed));
        if (progress) progress(static_cast<int>(result.streams.size()), total);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    result.summary.seconds = elapsed.count();
    return result;
}

}  // namespace gridroute::drawing
