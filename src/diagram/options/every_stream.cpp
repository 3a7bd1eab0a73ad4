/*
 * Gives each stream whose search failed a second chance by re-routing the streams in its way. The
 * failed stream's path is first found through `alone`, and the routed streams near that path are
 * then lifted off `work` and laid again behind it. Marks in `work` and the points in each stream's
 * result have to agree between attempts, so an attempt either replaces both for the whole group or
 * restores the marks and leaves the results untouched.
 */
#include "diagram/options/every_stream.h"

#include <algorithm>

#include "diagram/cell_geometry.h"

namespace gridroute {

namespace {

bool SearchFailed(RouteStatus status) {
    return status == RouteStatus::NoWayOut || status == RouteStatus::NoRoute ||
           status == RouteStatus::GaveUp;
}

// One box per segment, not one round the whole route, so a bent route does not claim the empty
// ground inside its bend. A single-point route still gets a box; an empty one gets none and so is
// near nothing.
std::vector<CellBox> SegmentBoxes(const std::vector<Point>& route, long long margin) {
    std::vector<CellBox> boxes;
    for (std::size_t i = 1; i < route.size(); ++i)
        boxes.push_back(Grown(SegmentBox(route[i - 1], route[i]), margin));
    if (route.size() == 1) boxes.push_back(Grown(SegmentBox(route[0], route[0]), margin));
    return boxes;
}

bool Near(const std::vector<CellBox>& way, const std::vector<Point>& route) {
    for (const CellBox& segment : SegmentBoxes(route, 0)) {
        for (const CellBox& box : way) {
            if (Overlap(segment, box)) return true;
        }
    }
    return false;
}

// A route for the stream on the drawing as it stands that is no worse by the
// blocks than `replaced` (DrawingBlocks::NoWorse; none replaced: through no
// block): the route search's, or else the lattice search's near `hint`
// [none: empty].
std::vector<Point> RouteFor(RouteWork& work, const PassStream& stream,
                            const std::vector<Point>& replaced, const std::vector<Point>& hint) {
    const DrawingBlocks& blocks = work.Blocks();
    const auto acceptable = [&](const std::vector<Point>& route) {
        return replaced.empty() ? blocks.Crossed(route).empty() : blocks.NoWorse(route, replaced);
    };
    SearchOutcome outcome = work.Find(stream.request.ends);
    // A routed outcome that fails the block test is not final: the lattice search still gets its
    // turn. An empty result means neither gave an acceptable route.
    if (outcome.status == RouteStatus::Routed && acceptable(outcome.points)) return outcome.points;
    std::optional<std::vector<Point>> onLattice = work.FindOnLattice(stream, hint);
    if (onLattice && acceptable(*onLattice)) return *onLattice;
    return {};
}

// Tries to route stream `failed` ahead of `blockers`; true when all route,
// their new routes then marked and kept. Otherwise the drawing is as before.
// `way` is the failed stream's route on the bare drawing.
bool RouteAhead(RouteWork& work, std::vector<PassStream>& streams, std::size_t failed,
                const std::vector<std::size_t>& blockers, const std::vector<Point>& way) {
    // All blockers come out before the first search, so the failed stream is searched with none of
    // them in place.
    for (const std::size_t b : blockers)
        work.Unmark(streams[b].result->points);
    std::vector<std::vector<Point>> found;  // the failed stream's route, then the blockers'
    bool routed = true;
    // With failed stream 7 and blockers {2, 5} the order is 7, 2, 5. Each route found is marked at
    // once, so 2 is searched around 7, and 5 around both.
    for (std::size_t k = 0; k <= blockers.size() && routed; ++k) {
        const PassStream& stream = streams[k == 0 ? failed : blockers[k - 1]];
        const std::vector<Point> none;
        // The results keep their old points until every search has succeeded, as they serve here
        // as yardstick and hint and below for the rollback.
        const std::vector<Point>& replaced = k == 0 ? none : stream.result->points;
        std::vector<Point> route = RouteFor(work, stream, replaced, k == 0 ? way : replaced);
        routed = !route.empty();
        if (routed) {
            work.Mark(route);
            found.push_back(std::move(route));
        }
    }
    // `found` holds just the routes that were marked, since the one that failed was never added;
    // unmarking these and marking the old ones undoes the attempt.
    if (!routed) {
        for (const std::vector<Point>& route : found)
            work.Unmark(route);
        for (const std::size_t b : blockers)
            work.Mark(streams[b].result->points);
        return false;
    }
    streams[failed].result->status = RouteStatus::Routed;
    streams[failed].result->points = std::move(found[0]);
    // Shifted by one because found[0] belongs to the failed stream.
    for (std::size_t k = 0; k < blockers.size(); ++k)
        streams[blockers[k]].result->points = std::move(found[k + 1]);
    return true;
}

}  // namespace

std::vector<StreamMove> RouteEveryStream(RouteWork& work, RouteWork& alone,
                                         std::vector<PassStream>& streams) {
    std::vector<StreamMove> moves;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        // Read before RouteAhead, which overwrites the status with Routed on success.
        const RouteStatus inOrder = streams[s].result->status;
        if (!SearchFailed(inOrder)) continue;
        const SearchOutcome way = alone.Find(streams[s].request.ends);
        if (way.status != RouteStatus::Routed) continue;  // walled in
        for (const int reach : kBlockerReaches) {
            const std::vector<CellBox> boxes = SegmentBoxes(way.points, reach);
            std::vector<std::size_t> blockers;
            // Rising indices keep the blockers in routing order. A stream rescued earlier in this
            // loop counts as routed here and can itself be a blocker.
            for (std::size_t i = 0; i < streams.size(); ++i) {
                if (i != s && streams[i].Routed() && Near(boxes, streams[i].result->points)) {
                    blockers.push_back(i);
                }
            }
            // With no blocker at this reach there is nothing to move, so the wider one is tried: a
            // parallel route 30 cells off is missed at 10 but caught at 40.
            if (blockers.empty() || !RouteAhead(work, streams, s, blockers, way.points)) continue;
            StreamMove move;
            move.stream = streams[s].id;
            move.inOrder = inOrder;
            for (const std::size_t b : blockers)
                move.before.push_back(streams[b].id);
            moves.push_back(std::move(move));
            break;
        }
    }
    return moves;
}

}  // namespace gridroute
