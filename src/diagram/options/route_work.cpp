#include "diagram/options/route_work.h"

#include <algorithm>
#include <array>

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

std::array<Point, 2> EndPoints(const SearchEnds& ends) {
    return {Point{ends.x1, ends.y1 == FREE_COORD ? ends.y2 : ends.y1},
            Point{ends.x2, ends.y2 == FREE_COORD ? ends.y1 : ends.y2}};
}

CellBox LatticeWindow(const SearchEnds& ends, const std::vector<Point>& route) {
    std::vector<Point> points = route;
    for (const Point end : EndPoints(ends))
        points.push_back(end);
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
    const std::array<Point, 2> end = EndPoints(ends);
    const StepExtra nearBlocks = [&](Point a, Point b, const StepStats&) {
        return kNearBlockCellWeight * blocks.StepCellsNear(a, b, end[0], end[1]);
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
    // The caller takes only a route through no block: the lattice has no
    // step through one, so that a search with none to find stops where the
    // blocks wall its start in instead of pricing its way through them over
    // the whole grid. The bitmap's count of block cells is the quick test;
    // the blocks' own (seams and end cells left out) decides.
    const std::array<Point, 2> end = EndPoints(ends);
    const StepExtra outsideBlocks = [&](Point a, Point b, const StepStats& step) {
        return step.blkXLen > 0 && blocks.StepCrossed(a, b, end[0], end[1]) ? kNoStep : 0;
    };
    std::optional<std::vector<Point>> found =
        LatticeSearch(steps.View(), ends, stream.sides, grid, seams, latticeMemory, kDrawingWeights,
                      outsideBlocks);
    // An end whose open side leads into blocks at once (a port against a
    // block it touches) may still be left along its block's edge, as the
    // straightening of a route through the block would leave it.
    if (!found && (stream.sides.first != DIR_NONE || stream.sides.second != DIR_NONE)) {
        found = LatticeSearch(steps.View(), ends, EndSides{}, grid, seams, latticeMemory,
                              kDrawingWeights, outsideBlocks);
    }
    if (found && removeJogs) *found = StraightenRoute(area, ends, *found, &blocks);
    return found;
}

void RouteWork::AddSeamTracksNearEnds(const SearchEnds& ends, LatticeTracks& tracks) const {
    for (const Point end : EndPoints(ends))
        blocks.AddSeamTracks(Grown(SegmentBox(end, end), kSeamTrackReach), tracks);
}

void RouteWork::Mark(const std::vector<Point>& route) {
    counts.AddPolyline(route);
}

void RouteWork::Unmark(const std::vector<Point>& route) {
    counts.RemovePolyline(route);
}

}  // namespace gridroute
