#include "diagram/improve.h"

#include <algorithm>

#include "diagram/cell_geometry.h"
#include "diagram/route_cost.h"
#include "grid/nearness.h"
#include "gridroute/diagram/options.h"

namespace gridroute {

namespace {

// Searches the stream again with the others in place (by the route search
// too, in the first round); true when a cheaper route was found and taken.
// Its route is marked again either way.
bool ImproveStream(RouteWork& work, PassStream& stream, bool firstRound) {
    std::vector<Point>& route = stream.result->points;
    const SearchEnds& ends = stream.request.ends;
    work.Unmark(route);
    std::vector<std::vector<Point>> candidates;
    if (std::optional<std::vector<Point>> onLattice = work.FindOnLattice(stream, route)) {
        candidates.push_back(std::move(*onLattice));
    }
    if (firstRound) {
        SearchOutcome searched = work.Find(ends);
        if (searched.status == RouteStatus::Routed)
            candidates.push_back(std::move(searched.points));
    }
    bool improved = false;
    {
        RouteCost cost(work.Area(), ends);
        long long best = cost.Of(route);
        for (const std::vector<Point>& candidate : candidates) {
            // A new route crosses no block and passes near blocks no more
            // than the route it replaces.
            if (candidate == route || work.Blocks().CrossesNewBlock(candidate, route) ||
                work.Blocks().CellsNear(candidate) > work.Blocks().CellsNear(route)) {
                continue;
            }
            const long long candidateCost = cost.Of(candidate);
            if (candidateCost < best) {
                best = candidateCost;
                route = candidate;
                improved = true;
            }
        }
    }
    work.Mark(route);
    return improved;
}

}  // namespace

void ImproveRoutes(RouteWork& work, std::vector<PassStream>& streams) {
    // After the first round a stream is searched again only when a route
    // changed near what its search looks at.
    std::vector<CellBox> changedBefore;
    for (int round = 0; round < IMPROVE_ROUNDS; ++round) {
        std::vector<CellBox> changed;
        for (PassStream& stream : streams) {
            if (!stream.Routed()) continue;
            const CellBox window = LatticeWindow(stream.request.ends, stream.result->points);
            const auto near = [&window](const CellBox& box) { return Overlap(window, box); };
            if (round > 0 && std::none_of(changedBefore.begin(), changedBefore.end(), near) &&
                std::none_of(changed.begin(), changed.end(), near)) {
                continue;
            }
            const std::vector<Point> before = stream.result->points;
            if (ImproveStream(work, stream, round == 0)) {
                changed.push_back(Grown(BoundingBox(before), kNearRange));
                changed.push_back(Grown(BoundingBox(stream.result->points), kNearRange));
            }
        }
        if (changed.empty()) break;
        changedBefore = std::move(changed);
    }
}

}  // namespace gridroute
