#include "diagram/options/improve.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/cell_geometry.h"
#include "diagram/options/route_cost.h"
#include "diagram/route_shape.h"
#include "grid/nearness.h"
#include "gridroute/diagram/options.h"

namespace gridroute {

namespace {

// A route that strays this far from the way between its ends is searched
// once more, on the lattice of the drawing's tracks [cells].
constexpr long long kTrackedDetour = 2 * kLatticeStep;

// The route's length beyond the distance of its ends [cells; a free end: the
// distance of the columns].
long long Detour(const SearchEnds& ends, const std::vector<Point>& route) {
    long long distance = std::llabs(static_cast<long long>(ends.x1) - ends.x2);
    if (ends.y1 != FREE_COORD && ends.y2 != FREE_COORD)
        distance += std::llabs(static_cast<long long>(ends.y1) - ends.y2);
    return PolylineLength(route) - distance;
}

// Takes `candidate` for the stream's route when it is cheaper than `best`
// and no worse by the blocks (DrawingBlocks::NoWorse).
bool TakeIfBetter(RouteWork& work, RouteCost& cost, const std::vector<Point>& candidate,
                  std::vector<Point>& route, long long& best) {
    if (candidate == route || !work.Blocks().NoWorse(candidate, route)) return false;
    const long long candidateCost = cost.Of(candidate);
    if (candidateCost >= best) return false;
    best = candidateCost;
    route = candidate;
    return true;
}

// Searches the stream again with the others in place, by the lattice search
// and, in the first round where that finds nothing cheaper, by the route
// search, and in the first round, where the route then still strays
// kTrackedDetour or more, by the lattice search on the drawing's tracks; true
// when a cheaper route was found and taken. Its route is marked again either
// way.
bool ImproveStream(RouteWork& work, PassStream& stream, const std::vector<PassStream>& streams,
                   bool firstRound) {
    std::vector<Point>& route = stream.result->points;
    // A straight route is as short as any and has no bend: only the search's
    // nearness to a parallel neighbour could weigh a detour below it. A loop
    // back keeps to its lane round the blocks it passes.
    if (route.size() == 2 || !stream.request.via.empty()) return false;
    const SearchEnds& ends = stream.request.ends;
    work.KeepOpen(stream.request.opened);
    work.Unmark(route);
    RouteCost cost(work.Area(), ends, work.Weights());
    long long best = cost.Of(route);
    bool improved = false;
    if (std::optional<std::vector<Point>> onLattice = work.FindOnLattice(stream, route)) {
        improved = TakeIfBetter(work, cost, *onLattice, route, best);
    }
    if (firstRound && !improved) {
        const SearchOutcome searched = work.Find(ends);
        if (searched.status == RouteStatus::Routed) {
            improved = TakeIfBetter(work, cost, searched.points, route, best);
        }
    }
    if (firstRound && Detour(ends, route) >= kTrackedDetour) {
        if (std::optional<std::vector<Point>> onTracks = work.FindOnTracks(stream, route, streams))
            improved = TakeIfBetter(work, cost, *onTracks, route, best) || improved;
    }
    work.Mark(route);
    return improved;
}

// Searches the stream again in `round` when it is routed and, after the
// first round, a route changed near its lattice window this round or the
// last; the boxes of a route it changes go to `changed`.
void ImproveIfNear(RouteWork& work, PassStream& stream, const std::vector<PassStream>& streams,
                   int round, const std::vector<CellBox>& changedBefore,
                   std::vector<CellBox>& changed) {
    if (!stream.Routed()) return;
    const CellBox window = LatticeWindow(stream.request.ends, stream.result->points);
    const auto near = [&window](const CellBox& box) { return Overlap(window, box); };
    if (round > 0 && std::none_of(changedBefore.begin(), changedBefore.end(), near) &&
        std::none_of(changed.begin(), changed.end(), near)) {
        return;
    }
    const std::vector<Point> before = stream.result->points;
    if (ImproveStream(work, stream, streams, round == 0)) {
        changed.push_back(Grown(BoundingBox(before), kNearRange));
        changed.push_back(Grown(BoundingBox(stream.result->points), kNearRange));
    }
}

}  // namespace

void ImproveRoutes(RouteWork& work, std::vector<PassStream>& streams,
                   const std::function<void(int done, int total)>& progress) {
    // After the first round a stream is searched again only when a route
    // changed near what its search looks at.
    std::vector<CellBox> changedBefore;
    const int total = static_cast<int>(streams.size());
    for (int round = 0; round < kImproveRounds; ++round) {
        std::vector<CellBox> changed;
        for (int i = 0; i < total; ++i) {
            PassStream& stream = streams[static_cast<std::size_t>(i)];
            ImproveIfNear(work, stream, streams, round, changedBefore, changed);
            if (progress) progress(i + 1, total);
        }
        if (changed.empty()) break;
        changedBefore = std::move(changed);
    }
    work.KeepOpen({});
}

}  // namespace gridroute
