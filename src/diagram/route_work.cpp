#include "diagram/route_work.h"

#include <algorithm>

#include "diagram/area_steps.h"
#include "diagram/straighten.h"

namespace gridroute {

namespace {

// The blocks that the route's cells (its two end cells aside) lie in, as
// places in `blocks`, in increasing order.
std::vector<std::size_t> BlocksCrossed(const std::vector<CellBox>& blocks,
                                       const std::vector<Point>& route) {
    std::vector<std::size_t> crossed;
    for (std::size_t i = 1; i < route.size(); ++i) {
        CellBox cells = SegmentBox(route[i - 1], route[i]);
        const auto trim = [&cells](Point end) {
            // An end cell is the segment's first or last; cut it off.
            if (cells.xMin == cells.xMax) {
                if (end.y == cells.yMin) ++cells.yMin;
                if (end.y == cells.yMax) --cells.yMax;
            } else {
                if (end.x == cells.xMin) ++cells.xMin;
                if (end.x == cells.xMax) --cells.xMax;
            }
        };
        if (i == 1) trim(route.front());
        if (i + 1 == route.size()) trim(route.back());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (Overlap(cells, blocks[b])) crossed.push_back(b);
        }
    }
    std::sort(crossed.begin(), crossed.end());
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
    return crossed;
}

}  // namespace

RouteWork::RouteWork(RoutingArea& area, CellCounts& counts, StreamSearch& search, bool removeJogs,
                     const std::vector<Rect>& blockRects)
    : area(area), counts(counts), search(search), removeJogs(removeJogs) {
    for (const Rect& rect : blockRects)
        blocks.push_back(BoxOf(rect));
}

bool RouteWork::CrossesNewBlock(const std::vector<Point>& route,
                                const std::vector<Point>& replaced) const {
    const std::vector<std::size_t> crossed = BlocksCrossed(blocks, route);
    if (crossed.empty()) return false;
    const std::vector<std::size_t> before = BlocksCrossed(blocks, replaced);
    return !std::includes(before.begin(), before.end(), crossed.begin(), crossed.end());
}

SearchOutcome RouteWork::Find(const SearchEnds& ends) {
    SearchOutcome outcome = search.Run(area, ends);
    ++searches;
    if (outcome.status != RouteStatus::Routed) return outcome;
    // The search marked its route; counting it and taking it out again
    // leaves the drawing as the search found it.
    counts.CountMarkedPolyline(outcome.points);
    counts.RemovePolyline(outcome.points);
    if (removeJogs) outcome.points = StraightenRoute(area, ends, outcome.points);
    return outcome;
}

CellBox LatticeWindow(const SearchEnds& ends, const std::vector<Point>& route) {
    // A free end counts by its column, on the other end's row.
    const int y1 = ends.y1 == FREE_COORD ? ends.y2 : ends.y1;
    const int y2 = ends.y2 == FREE_COORD ? ends.y1 : ends.y2;
    std::vector<Point> points = route;
    points.push_back({ends.x1, y1});
    points.push_back({ends.x2, y2});
    return Grown(BoundingBox(points), LATTICE_MARGIN);
}

std::optional<std::vector<Point>> RouteWork::FindOnLattice(const PassStream& stream,
                                                           const std::vector<Point>& route) {
    const SearchEnds& ends = stream.request.ends;
    ++searches;
    const AreaSteps steps(area, ends);
    std::optional<std::vector<Point>> found =
        LatticeSearch(steps.View(), ends, stream.sides, LatticeWindow(ends, route), route);
    if (found && removeJogs) *found = StraightenRoute(area, ends, *found);
    return found;
}

void RouteWork::Mark(const std::vector<Point>& route) {
    counts.AddPolyline(route);
}

void RouteWork::Unmark(const std::vector<Point>& route) {
    counts.RemovePolyline(route);
}

}  // namespace gridroute
