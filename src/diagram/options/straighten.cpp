/*
 * Takes needless bends and length out of a finished route without making it worse in other
 * respects. StraightenRoute tries to replace runs of corners by the simpler shapes of
 * Replacements, which Spliced joins into the route, and takes the best candidate of each round
 * until none helps. Self-contacts, obstacles passed and cells near blocks are held to what the
 * original route had, while the cost is held to that of the current one. The two ends of the route
 * stay where they are.
 */
#include "diagram/options/straighten.h"

#include <algorithm>
#include <tuple>

#include "diagram/cell_geometry.h"
#include "diagram/options/route_cost.h"
#include "diagram/route_shape.h"

namespace gridroute {

namespace {

// The signs of the differences: (3, 7) to (9, 7) gives (1, 0), and equal points give (0, 0).
Point Direction(Point a, Point b) {
    return {(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
}

// The polyline without repeated points and without points inside a straight
// run; a turn straight back is kept.
std::vector<Point> Simplified(const std::vector<Point>& points) {
    std::vector<Point> out;
    for (const Point p : points) {
        if (!out.empty() && out.back() == p) continue;
        // Moving the last point on merges the runs: (0, 0), (4, 0), (9, 0) becomes (0, 0), (9, 0),
        // while (0, 0), (9, 0), (4, 0) keeps its turn back.
        if (out.size() >= 2 &&
            Direction(out[out.size() - 2], out.back()) == Direction(out.back(), p)) {
            out.back() = p;
            continue;
        }
        out.push_back(p);
    }
    return out;
}

bool OnSegment(Point c, Point a, Point b) {
    const CellBox box = SegmentBox(a, b);
    return c.x >= box.xMin && c.x <= box.xMax && c.y >= box.yMin && c.y <= box.yMax;
}

// The pairs of segments that share cells beyond the corner that joins them.
int SelfTouches(const std::vector<Point>& route) {
    int touches = 0;
    for (std::size_t a = 0; a + 1 < route.size(); ++a) {
        for (std::size_t b = a + 1; b + 1 < route.size(); ++b) {
            // Consecutive segments share their corner anyway, so they count when the second runs
            // straight back over the first.
            if (b == a + 1) {
                const Point first = Direction(route[a], route[a + 1]);
                const Point second = Direction(route[b], route[b + 1]);
                touches += first.x == -second.x && first.y == -second.y;
            } else {
                touches +=
                    Overlap(SegmentBox(route[a], route[a + 1]), SegmentBox(route[b], route[b + 1]));
            }
        }
    }
    return touches;
}

// Judges candidates against the route they came from: a route already on an obstacle may stay on
// those cells but gains no new ones. The area and the original are held by reference and must
// outlive the check.
class ObstacleCheck {
  public:
    ObstacleCheck(RoutingArea& area, const std::vector<Point>& original)
        : area(area), original(original) {}

    // Every cell of the route that is occupied or outside the grid's
    // interior is a cell of the original route, and every corner on an
    // occupied cell one of the original's corners: a corner on another line
    // shares its cell along both segments.
    bool PassesOnlyOriginalObstacles(const std::vector<Point>& route) {
        for (std::size_t i = 1; i + 1 < route.size(); ++i) {
            if (area.OccupiedSpace(route[i].x, route[i].y) != 0 && !IsOriginalCorner(route[i])) {
                return false;
            }
        }
        for (std::size_t i = 1; i < route.size(); ++i) {
            if (IsOriginalSegment(route[i - 1], route[i])) continue;
            const Point step = Direction(route[i - 1], route[i]);
            // The walk stops on meeting route[i] exactly, so a segment must run along one row or
            // column.
            for (Point c = route[i - 1];; c = {c.x + step.x, c.y + step.y}) {
                // Row 0 and column 0 are not interior, so a candidate may use them just where the
                // original did.
                const bool clear = c.x >= 1 && c.y >= 1 && area.OutOfBounds(c.x, c.y) == 0 &&
                                   area.OccupiedSpace(c.x, c.y) == 0;
                if (!clear && !IsOriginalCell(c)) return false;
                if (c == route[i]) break;
            }
        }
        return true;
    }

  private:
    bool IsOriginalSegment(Point a, Point b) const {
        for (std::size_t i = 1; i < original.size(); ++i) {
            if ((original[i - 1] == a && original[i] == b) ||
                (original[i - 1] == b && original[i] == a)) {
                return true;
            }
        }
        return false;
    }

    bool IsOriginalCorner(Point c) const {
        // The range leaves out both ends of the route, and a miss returns its end, the last point.
        // The original therefore needs at least two points; StraightenRoute makes a check only for
        // three or more.
        return std::find(original.begin() + 1, original.end() - 1, c) != original.end() - 1;
    }

    bool IsOriginalCell(Point c) const {
        for (std::size_t i = 1; i < original.size(); ++i) {
            if (OnSegment(c, original[i - 1], original[i])) return true;
        }
        return original.size() == 1 && original[0] == c;
    }

    RoutingArea& area;
    const std::vector<Point>& original;
};

// The replacements of the run from corner `i` to corner `j`: a straight
// run or the two L's, then the Z's turning at the run's own corner columns
// and rows.
std::vector<std::vector<Point>> Replacements(const std::vector<Point>& route, std::size_t i,
                                             std::size_t j) {
    const Point a = route[i];
    const Point b = route[j];
    std::vector<std::vector<Point>> shapes;
    if (a.x == b.x || a.y == b.y) {
        shapes.push_back({a, b});
    } else {
        shapes.push_back({a, {b.x, a.y}, b});
        shapes.push_back({a, {a.x, b.y}, b});
    }
    // From (0, 0) to (10, 6) with a corner at (4, 3), the shapes turn at (4, 0) and (4, 6), or at
    // (0, 3) and (10, 3). Where a turn falls on an end or in line with its neighbours, Simplified
    // drops it later.
    for (std::size_t k = i + 1; k < j; ++k) {
        shapes.push_back({a, {route[k].x, a.y}, {route[k].x, b.y}, b});
        shapes.push_back({a, {a.x, route[k].y}, {b.x, route[k].y}, b});
    }
    return shapes;
}

std::vector<Point> Spliced(const std::vector<Point>& route, std::size_t i, std::size_t j,
                           const std::vector<Point>& shape) {
    // The shape brings its own copies of corners i and j, so the head stops before i and the tail
    // starts after j.
    std::vector<Point> spliced(route.begin(), route.begin() + i);
    spliced.insert(spliced.end(), shape.begin(), shape.end());
    spliced.insert(spliced.end(), route.begin() + j + 1, route.end());
    return Simplified(spliced);
}

}  // namespace

std::vector<Point> StraightenRoute(RoutingArea& area, const SearchEnds& ends,
                                   const std::vector<Point>& route, const DrawingBlocks* blocks) {
    const std::vector<Point> original = Simplified(route);
    // Fewer than three points leave no corner to remove.
    if (original.size() < 3) return route;
    const long long near = blocks != nullptr ? blocks->CellsNear(original) : 0;
    RouteCost costOf(area, ends);
    ObstacleCheck check(area, original);
    const int touches = SelfTouches(original);
    std::vector<Point> current = original;
    bool changed = false;
    long long bends = PolylineBends(current);
    long long length = PolylineLength(current);
    long long cost = costOf.Of(current);
    bool improved = true;
    while (improved) {
        improved = false;
        std::vector<Point> best;
        auto bestKey = std::make_tuple(bends, cost, length);
        for (std::size_t i = 0; i + 2 < current.size(); ++i) {
            const std::size_t widest = std::min(current.size() - 1, i + kStraightenWindow);
            // A run needs a corner between its ends, so j stops at i + 2.
            for (std::size_t j = widest; j >= i + 2; --j) {
                for (const std::vector<Point>& shape : Replacements(current, i, j)) {
                    std::vector<Point> candidate = Spliced(current, i, j, shape);
                    const long long candidateBends = PolylineBends(candidate);
                    const long long candidateLength = PolylineLength(candidate);
                    // Each accepted candidate has fewer bends, or as many and less length. That
                    // strict descent is what ends the outer loop.
                    if (candidateBends > bends ||
                        (candidateBends == bends && candidateLength >= length)) {
                        continue;
                    }
                    if (SelfTouches(candidate) > touches) continue;
                    if (!check.PassesOnlyOriginalObstacles(candidate)) continue;
                    if (blocks != nullptr && blocks->CellsNear(candidate) > near) continue;
                    // The cost comes last because it may have to measure new segments on the area.
                    // An equal cost is accepted.
                    const long long candidateCost = costOf.Of(candidate);
                    if (candidateCost > cost) continue;
                    // Among candidates with equal bends cost goes before length: cost 900 at
                    // length 40 beats cost 950 at length 38.
                    const auto key =
                        std::make_tuple(candidateBends, candidateCost, candidateLength);
                    if (best.empty() || key < bestKey) {
                        best = std::move(candidate);
                        bestKey = key;
                    }
                }
            }
        }
        if (!best.empty()) {
            current = std::move(best);
            // The order must match the key's, so that the three values keep describing `current`.
            std::tie(bends, cost, length) = bestKey;
            improved = changed = true;
        }
    }
    // Without an improvement the caller gets its own points back, not the simplified copy.
    return changed ? current : route;
}

}  // namespace gridroute
