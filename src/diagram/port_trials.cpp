/*
 * Tries a stream's search with its planned ports and, when the route is poor, again with the
 * reserve ports. MakeStreamRequest turns the port candidates into one request with up to three
 * fallbacks; SearchWithFallbacks runs them in order on a shared area, stops at the first
 * acceptable route, and otherwise keeps the best by Score. Each rejected route is taken out of the
 * area before the next search, so the trials do not see each other, and the kept route is the one
 * left marked.
 */
#include "diagram/port_trials.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "diagram/route_shape.h"

namespace gridroute {

namespace {

// A null port stands for an end without port candidates: its cell is passed as (0, 0) and the
// request's port field is left unset.
SearchRequest RequestBetween(const Model& model, const StreamSpec& spec, const PortAt* from,
                             const PortAt* to) {
    const Point none{0, 0};
    SearchRequest request = MakeRequest(spec.from, from != nullptr ? from->cell : none, spec.to,
                                        to != nullptr ? to->cell : none, model.width, model.height);
    if (from != nullptr) request.fromPort = *from;
    if (to != nullptr) request.toPort = *to;
    return request;
}

// The cells of the route inside blocks, its first and last cell left out.
long long CellsInBlocks(const Model& model, const std::vector<Point>& points) {
    // Segments must be horizontal or vertical. Each counts the cells after its start up to its
    // end, so a corner counts once: (2,5), (6,5), (6,8) gives columns 3 to 6 of row 5, then rows 6
    // and 7 of column 6. A cell inside two overlapping blocks counts twice.
    long long cells = 0;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Point a = points[k - 1];
        const Point b = points[k];
        // The segment's cells after a, up to b; the route's last cell left out.
        const bool last = k + 1 == points.size();
        const int dx = (b.x > a.x) - (b.x < a.x);
        const int dy = (b.y > a.y) - (b.y < a.y);
        if (dx == 0 && dy == 0) continue;
        const long long x0 = static_cast<long long>(a.x) + dx;
        const long long y0 = static_cast<long long>(a.y) + dy;
        const long long x1 = last ? static_cast<long long>(b.x) - dx : b.x;
        const long long y1 = last ? static_cast<long long>(b.y) - dy : b.y;
        if ((x1 - x0) * dx < 0 || (y1 - y0) * dy < 0) continue;  // a segment of one cell, left out
        const long long xMin = std::min(x0, x1), xMax = std::max(x0, x1);
        const long long yMin = std::min(y0, y1), yMax = std::max(y0, y1);
        for (const auto& entry : model.blocks) {
            const Rect& r = entry.second.rect;
            const long long cx0 = std::max<long long>(xMin, r.x);
            const long long cx1 = std::min<long long>(xMax, r.x + r.width - 1LL);
            const long long cy0 = std::max<long long>(yMin, r.y);
            const long long cy1 = std::min<long long>(yMax, r.y + r.height - 1LL);
            if (cx0 <= cx1 && cy0 <= cy1) cells += (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
        }
    }
    return cells;
}

struct Score {
    bool routed = false;
    long long blockCells = 0;
    long long cost = 0;
    bool acceptable = false;

    bool Better(const Score& other) const {
        // Strict order: a routed outcome beats a failed one, then fewer block cells win whatever
        // the cost, then the lower cost. Equal scores are not better, so the earlier trial stays.
        if (routed != other.routed) return routed;
        if (blockCells != other.blockCells) return blockCells < other.blockCells;
        return cost < other.cost;
    }
};

Score Measure(const Model& model, const SearchOutcome& outcome) {
    Score score;
    score.routed = outcome.status == RouteStatus::Routed && !outcome.points.empty();
    if (!score.routed) return score;
    const std::vector<Point>& points = outcome.points;
    score.blockCells = CellsInBlocks(model, points);
    score.cost =
        PolylineLength(points) + static_cast<long long>(BEND_CELLS) * PolylineBends(points);
    const Point a = points.front();
    const Point b = points.back();
    const long long span = std::llabs(static_cast<long long>(a.x) - b.x) +
                           std::llabs(static_cast<long long>(a.y) - b.y);
    // The limit scales with the distance between the ends, with two bends allowed for: ends 10
    // columns and 4 rows apart have a span of 14.
    score.acceptable =
        score.blockCells == 0 && score.cost <= DEARER_FACTOR * (span + 2LL * BEND_CELLS);
    return score;
}

void MarkRoute(RoutingArea& area, const std::vector<Point>& points) {
    std::vector<int> xs, ys;
    for (const Point& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    area.AddPath(static_cast<int>(points.size()), xs.data(), ys.data());
}

}  // namespace

SearchRequest MakeStreamRequest(const Model& model, const StreamSpec& spec,
                                const StreamPorts& ports) {
    const PortAt* from = ports.from.empty() ? nullptr : &ports.from[0];
    const PortAt* to = ports.to.empty() ? nullptr : &ports.to[0];
    SearchRequest request = RequestBetween(model, spec, from, to);
    // A refused request goes back without fallbacks.
    if (request.refusal != RouteStatus::Pending) return request;
    const PortAt* fromReserve = ports.from.size() > 1 ? &ports.from[1] : nullptr;
    const PortAt* toReserve = ports.to.size() > 1 ? &ports.to[1] : nullptr;
    // The order matters: the first acceptable trial wins and MAX_PORT_TRIALS cuts the list from
    // the back, so the pair with both ends on reserves comes last.
    if (fromReserve != nullptr)
        request.fallbacks.push_back(RequestBetween(model, spec, fromReserve, to));
    if (toReserve != nullptr)
        request.fallbacks.push_back(RequestBetween(model, spec, from, toReserve));
    if (fromReserve != nullptr && toReserve != nullptr) {
        request.fallbacks.push_back(RequestBetween(model, spec, fromReserve, toReserve));
    }
    return request;
}

TrialOutcome SearchWithFallbacks(StreamSearch& search, RoutingArea& area, CellCounts& counts,
                                 const Model& model, const SearchRequest& request) {
    // Points into `request`, which must stay alive and unchanged during the trials.
    std::vector<const SearchRequest*> trials = {&request};
    for (const SearchRequest& fallback : request.fallbacks) {
        if (trials.size() < static_cast<std::size_t>(MAX_PORT_TRIALS)) trials.push_back(&fallback);
    }
    TrialOutcome kept;
    Score keptScore;
    for (std::size_t k = 0; k < trials.size(); ++k) {
        SearchOutcome outcome = search.Run(area, trials[k]->ends);
        ++kept.searches;
        // A lone trial is returned whatever its quality, so it is not measured.
        const Score score = trials.size() == 1 ? Score{} : Measure(model, outcome);
        if (trials.size() == 1 || score.acceptable) {
            kept.outcome = std::move(outcome);
            kept.fromPort = trials[k]->fromPort;
            kept.toPort = trials[k]->toPort;
            // The result now rests on several searches, so the last one's own footprint is too
            // narrow.
            if (kept.searches > 1) kept.outcome.footprint = Footprint::Everything();
            return kept;
        }
        // Takes the rejected route back out of the area, counting it first so that the removal
        // balances. This must precede the move below, which empties `outcome`.
        if (score.routed) {
            counts.CountMarkedPolyline(outcome.points);
            counts.RemovePolyline(outcome.points);
        }
        // The first trial seeds the choice, so if every search fails its outcome is the one
        // returned.
        if (k == 0 || score.Better(keptScore)) {
            kept.outcome = std::move(outcome);
            kept.fromPort = trials[k]->fromPort;
            kept.toPort = trials[k]->toPort;
            keptScore = score;
        }
    }
    // The loop removed this route along with the others, so it is marked again, as on the early
    // return.
    if (keptScore.routed) MarkRoute(area, kept.outcome.points);
    kept.outcome.footprint = Footprint::Everything();
    return kept;
}

}  // namespace gridroute
