#include "diagram/options/route_work.h"

#include <algorithm>

#include "diagram/options/area_steps.h"
#include "diagram/options/drawing_tracks.h"
#include "diagram/options/straighten.h"

namespace gridroute {

RouteWork::RouteWork(RoutingArea& area, CellCounts& counts, StreamSearch& search, bool removeJogs,
                     const DrawingBlocks& blocks)
    : area(area),
      counts(counts),
      search(search),
      removeJogs(removeJogs),
      blocks(blocks),
      open(counts) {}

SearchOutcome RouteWork::Find(const SearchEnds& ends) {
    SearchOutcome outcome = search.Run(area, ends);
    ++searches;
    if (outcome.status != RouteStatus::Routed) return outcome;
    // The search marked its route; counting it and taking it out again
    // leaves the drawing as the search found it.
    counts.CountMarkedPolyline(outcome.points);
    counts.RemovePolyline(outcome.points);
    if (removeJogs) outcome.points = StraightenRoute(area, ends, outcome.points, &blocks);
    return outcome;
}

CellBox LatticeWindow(const SearchEnds& ends, const std::vector<Point>& route) {
    // A free end counts by its column, on the other end's row.
    const int y1 = ends.y1 == FREE_COORD ? ends.y2 : ends.y1;
    const int y2 = ends.y2 == FREE_COORD ? ends.y1 : ends.y2;
    std::vector<Point> points = route;
    points.push_back({ends.x1, y1});
    points.push_back({ends.x2, y2});
    return Grown(BoundingBox(points), kLatticeMargin);
}

namespace {

LatticeTracks TracksOf(const std::vector<Point>& route) {
    LatticeTracks tracks;
    for (const Point p : route)
        tracks.AddPoint(p);
    return tracks;
}

}  // namespace

std::optional<std::vector<Point>> RouteWork::FindOnLattice(const PassStream& stream,
                                                           const std::vector<Point>& route) {
    return Search(stream, LatticeWindow(stream.request.ends, route), TracksOf(route));
}

std::optional<std::vector<Point>> RouteWork::FindOnTracks(const PassStream& stream,
                                                          const std::vector<Point>& route,
                                                          const std::vector<PassStream>& laid) {
    const CellBox window = LatticeWindow(stream.request.ends, route);
    LatticeTracks tracks = TracksOf(route);
    blocks.Channels().AddIn(window, tracks);
    AddSeamTracksNearEnds(stream.request.ends, tracks);
    AddStubTracks(stream.request.ends, stream.sides, window, tracks);
    for (const PassStream& other : laid) {
        AddEndTracks(other.request.ends, other.sides, window, tracks);
        if (&other != &stream && other.Routed())
            AddTracksBeside(other.result->points, window, tracks);
    }
    const SearchEnds& ends = stream.request.ends;
    const Point end1{ends.x1, ends.y1 == FREE_COORD ? ends.y2 : ends.y1};
    const Point end2{ends.x2, ends.y2 == FREE_COORD ? ends.y1 : ends.y2};
    const StepExtra nearBlocks = [&](Point a, Point b) {
        return kNearBlockCellWeight * blocks.StepCellsNear(a, b, end1, end2);
    };
    return Search(stream, window, tracks, nearBlocks);
}

std::optional<std::vector<Point>> RouteWork::Search(const PassStream& stream, const CellBox& window,
                                                    const LatticeTracks& tracks,
                                                    const StepExtra& extra) {
    const SearchEnds& ends = stream.request.ends;
    ++searches;
    const AreaSteps steps(area, ends);
    std::optional<std::vector<Point>> found = LatticeSearch(
        steps.View(), ends, stream.sides, window, tracks, latticeMemory, kDrawingWeights, extra);
    if (found && removeJogs) *found = StraightenRoute(area, ends, *found, &blocks);
    return found;
}

std::optional<std::vector<Point>> RouteWork::FindAcrossGrid(const PassStream& stream) {
    const SearchEnds& ends = stream.request.ends;
    ++searches;
    const AreaSteps steps(area, ends);
    CellBox grid;
    grid.xMin = 0;
    grid.yMin = 0;
    grid.xMax = steps.View().cells.width - 1LL;
    grid.yMax = steps.View().cells.height - 1LL;
    LatticeTracks seams;
    AddSeamTracksNearEnds(ends, seams);
    std::optional<std::vector<Point>> found = LatticeSearch(steps.View(), ends, stream.sides, grid,
                                                            seams, latticeMemory, kDrawingWeights);
    if (found && removeJogs) *found = StraightenRoute(area, ends, *found, &blocks);
    return found;
}

void RouteWork::AddSeamTracksNearEnds(const SearchEnds& ends, LatticeTracks& tracks) const {
    const int y1 = ends.y1 == FREE_COORD ? ends.y2 : ends.y1;
    const int y2 = ends.y2 == FREE_COORD ? ends.y1 : ends.y2;
    for (const Point end : {Point{ends.x1, y1}, Point{ends.x2, y2}})
        blocks.AddSeamTracks(Grown(SegmentBox(end, end), kSeamTrackReach), tracks);
}

void RouteWork::Mark(const std::vector<Point>& route) {
    counts.AddPolyline(route);
}

void RouteWork::Unmark(const std::vector<Point>& route) {
    counts.RemovePolyline(route);
}

}  // namespace gridroute
