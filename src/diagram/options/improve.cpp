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

// The boxes of the routes the passes changed, in the order they changed
// [cells, grown by kNearRange], and for each stream how many of them had
// changed when it was last searched.
struct Changes {
    std::vector<CellBox> boxes;
    std::vector<std::size_t> seen;
};

// Searches the stream again when it is routed and, after the first round, a
// route changed near its lattice window since it was last searched: with
// nothing changed there its search would find what it found then. The boxes
// of a route it changes go to `changes`; true when it changed.
bool ImproveIfNear(RouteWork& work, PassStream& stream, std::size_t index,
                   const std::vector<PassStream>& streams, int round, Changes& changes) {
    if (!stream.Routed()) return false;
    const CellBox window = LatticeWindow(stream.request.ends, stream.result->points);
    const auto near = [&window](const CellBox& box) { return Overlap(window, box); };
    const auto unseen = changes.boxes.begin() + static_cast<std::ptrdiff_t>(changes.seen[index]);
    if (round > 0 && std::none_of(unseen, changes.boxes.end(), near)) return false;
    const std::vector<Point> before = stream.result->points;
    const bool improved = ImproveStream(work, stream, streams, round == 0);
    changes.seen[index] = changes.boxes.size();
    if (improved) {
        changes.boxes.push_back(Grown(BoundingBox(before), kNearRange));
        changes.boxes.push_back(Grown(BoundingBox(stream.result->points), kNearRange));
    }
    return improved;
}

}  // namespace

void ImproveRoutes(RouteWork& work, std::vector<PassStream>& streams,
                   const std::function<void(int done, int total)>& progress) {
    const int total = static_cast<int>(streams.size());
    Changes changes;
    changes.seen.assign(streams.size(), 0);
    for (int round = 0; round < kImproveRounds; ++round) {
        bool changed = false;
        for (int i = 0; i < total; ++i) {
            const std::size_t index = static_cast<std::size_t>(i);
            changed =
                ImproveIfNear(work, streams[index], index, streams, round, changes) || changed;
            if (progress) progress(i + 1, total);
        }
        if (!changed) break;
    }
    work.KeepOpen({});
}

}  // namespace gridroute
