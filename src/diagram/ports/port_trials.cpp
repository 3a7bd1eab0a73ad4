#include "diagram/ports/port_trials.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "diagram/options/route_cost.h"
#include "diagram/ports/side_geometry.h"
#include "diagram/route_shape.h"
#include "grid/goal.h"
#include "gridroute/constants.h"

namespace gridroute {

namespace {

SearchRequest RequestBetween(const Model& model, const StreamSpec& spec, const PortAt* from,
                             const PortAt* to) {
    const Point none{0, 0};
    SearchRequest request = MakeRequest(spec.from, from != nullptr ? from->cell : none, spec.to,
                                        to != nullptr ? to->cell : none, model.width, model.height);
    if (from != nullptr) request.fromPort = *from;
    if (to != nullptr) request.toPort = *to;
    return request;
}

bool IsOpened(const std::vector<OpenedBlock>& opened, std::uint32_t block) {
    return std::any_of(opened.begin(), opened.end(),
                       [block](const OpenedBlock& open) { return open.block.value == block; });
}

// The cells of the route inside the blocks it meets as obstacles (not the
// lanes, nor the containers open to it), its first and last cell left out;
// the blocks each segment meets are found through the index.
long long CellsInBlocks(const Model& model, const BlockIndex& blocks,
                        const std::vector<OpenedBlock>& opened, const std::vector<Point>& points) {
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
        blocks.ForEachMeeting(xMin, yMin, xMax, yMax, [&](std::uint32_t id, const Rect& r, bool) {
            if (!model.blocks.at(id).counted || IsOpened(opened, id)) return;
            const long long cx0 = std::max<long long>(xMin, r.x);
            const long long cx1 = std::min<long long>(xMax, r.x + r.width - 1LL);
            const long long cy0 = std::max<long long>(yMin, r.y);
            const long long cy1 = std::min<long long>(yMax, r.y + r.height - 1LL);
            cells += (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
        });
    }
    return cells;
}

struct Score {
    bool routed = false;
    long long blockCells = 0;
    long long cost = 0;
    bool acceptable = false;

    bool Better(const Score& other) const {
        if (routed != other.routed) return routed;
        if (blockCells != other.blockCells) return blockCells < other.blockCells;
        return cost < other.cost;
    }
};

// The cost of a route as the search weighs it (its evaluation at the goal),
// on the area's bitmap without the route, measured in the direction the
// search ran.
long long SearchCost(RoutingArea& area, const SearchEnds& ends, std::vector<Point> points) {
    if (SearchesBackward(GoalOfEnds(ends.x1, ends.y1, ends.x2, ends.y2)))
        std::reverse(points.begin(), points.end());
    return RouteCost(area, ends).Of(points);
}

// The most an acceptable route between points `span` cells apart (the
// Manhattan distance) may cost.
long long AcceptableCost(long long span) {
    return kDearerFactor * (kWeightLength * span + 3LL * kWeightSegment);
}

// The cost bound of the last trial after `kept`: a trial wins after a route
// that crosses no block only by a lower cost [none: no such route kept].
std::int64_t CostBoundLast(const Score& kept, bool last) {
    return last && kept.routed && kept.blockCells == 0 ? kept.cost : kNoCostBound;
}

// The cost bound of a trial between `ends` after `kept`: below it a route
// could win or be acceptable, and so end the trials [none: any route could
// matter, or an end is free].
std::int64_t CostBound(const Score& kept, const SearchEnds& ends, bool last) {
    if (last || !kept.routed || kept.blockCells != 0) return CostBoundLast(kept, last);
    if (ends.y1 == FREE_COORD || ends.y2 == FREE_COORD) return kNoCostBound;
    const long long span = std::llabs(static_cast<long long>(ends.x1) - ends.x2) +
                           std::llabs(static_cast<long long>(ends.y1) - ends.y2);
    return std::max<long long>(kept.cost, AcceptableCost(span) + 1);
}

// Scores a trial's outcome on the area without its route; a route that its
// search has just marked (`marked`) is taken out of the area first.
Score Measure(RoutingArea& area, CellCounts& counts, const Model& model, const BlockIndex& blocks,
              const std::vector<OpenedBlock>& opened, const SearchEnds& ends,
              const SearchOutcome& outcome, bool marked) {
    Score score;
    score.routed = outcome.status == RouteStatus::Routed && !outcome.points.empty();
    if (!score.routed) return score;
    const std::vector<Point>& points = outcome.points;
    if (marked) {
        counts.CountMarkedPolyline(points);
        counts.RemovePolyline(points);
    }
    score.blockCells = CellsInBlocks(model, blocks, opened, points);
    score.cost = SearchCost(area, ends, points);
    const Point a = points.front();
    const Point b = points.back();
    const long long span = std::llabs(static_cast<long long>(a.x) - b.x) +
                           std::llabs(static_cast<long long>(a.y) - b.y);
    score.acceptable = score.blockCells == 0 && score.cost <= AcceptableCost(span);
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

// The polyline without the points that lie on one row or column with both
// their neighbours: a straight run, or a turn back along the same line.
std::vector<Point> MergeRuns(const std::vector<Point>& points) {
    std::vector<Point> merged;
    for (const Point& p : points) {
        if (!merged.empty() && merged.back() == p) continue;
        while (merged.size() >= 2) {
            const Point a = merged[merged.size() - 2];
            const Point b = merged.back();
            if (!((a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y))) break;
            merged.pop_back();
        }
        merged.push_back(p);
    }
    return merged;
}

// What the searches of one stream read, joined in a set of the caller's.
class ReadTiles {
  public:
    explicit ReadTiles(TileSet& set) : set(set) { set.Clear(); }
    void Add(const Footprint& read) { everything = read.AddTo(set) || everything; }
    Footprint Joined() const { return everything ? Footprint::Everything() : Footprint::Of(set); }

  private:
    TileSet& set;
    bool everything = false;
};

// Routes the trial's ends in pieces, through `through` in order (the
// request's waypoints, or its via points); on success `kept` takes the
// joined route, marked. Returns the number of searches run.
int SplitAtWaypoints(StreamSearch& search, RoutingArea& area, CellCounts& counts,
                     const SearchRequest& request, const std::vector<Point>& through,
                     ReadTiles& read, TrialOutcome& kept) {
    std::vector<Point> stops = {{request.ends.x1, request.ends.y1}};
    stops.insert(stops.end(), through.begin(), through.end());
    stops.push_back({request.ends.x2, request.ends.y2});
    std::vector<std::vector<Point>> pieces;
    int searches = 0;
    for (std::size_t k = 1; k < stops.size(); ++k) {
        SearchOutcome piece =
            search.Run(area, {stops[k - 1].x, stops[k - 1].y, stops[k].x, stops[k].y});
        ++searches;
        read.Add(piece.footprint);
        if (piece.status != RouteStatus::Routed) break;
        pieces.push_back(std::move(piece.points));
    }
    // The pieces are taken out again; the joined route is marked once its
    // straight runs and turns back are merged.
    std::vector<Point> joined;
    for (const std::vector<Point>& piece : pieces) {
        counts.CountMarkedPolyline(piece);
        counts.RemovePolyline(piece);
        joined.insert(joined.end(), piece.begin() + (joined.empty() ? 0 : 1), piece.end());
    }
    if (pieces.size() + 1 < stops.size()) return searches;
    joined = MergeRuns(joined);
    MarkRoute(area, joined);
    kept.outcome.status = RouteStatus::Routed;
    kept.outcome.points = std::move(joined);
    kept.fromPort = request.fromPort;
    kept.toPort = request.toPort;
    return searches;
}

// The straight line between the request's ports when they face each other
// on one row or column and every cell between them is free; the footprint
// then holds the patches of the line, gathered in `read`.
std::optional<SearchOutcome> StraightAcross(RoutingArea& area, TileSet& read,
                                            const SearchRequest& request) {
    if (!request.fromPort || !request.toPort) return std::nullopt;
    const Point a = request.fromPort->cell;
    const Point b = request.toPort->cell;
    const Point out = Outward(request.fromPort->side);
    const Point in = Outward(request.toPort->side);
    if (in.x != -out.x || in.y != -out.y) return std::nullopt;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if ((out.x == 0 && dx != 0) || (out.y == 0 && dy != 0)) return std::nullopt;
    const long long ahead = dx * out.x + dy * out.y;
    if (ahead < 1) return std::nullopt;
    for (long long k = 1; k < ahead; ++k) {
        const int x = static_cast<int>(a.x + k * out.x);
        const int y = static_cast<int>(a.y + k * out.y);
        if (area.OutOfBounds(x, y) != 0 || area.OccupiedSpace(x, y) != 0) return std::nullopt;
    }
    SearchOutcome outcome;
    outcome.status = RouteStatus::Routed;
    outcome.points = {a, b};
    read.Clear();
    read.AddBox(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), 0);
    outcome.footprint = Footprint::Of(read);
    return outcome;
}

// The trial of the last search between the ends, when nothing it read has
// changed since and, if it stopped at a cost bound, the trial's bound now
// (`costBound`) is no higher: what it did not search costs at least that.
const KnownTrial* KnownOutcome(const TrialMemo& memo, const SearchEnds& ends,
                               std::int64_t costBound) {
    if (memo.known == nullptr) return nullptr;
    for (const KnownTrial& trial : *memo.known) {
        if (!(trial.ends == ends)) continue;
        if (trial.outcome.stoppedAt < costBound) return nullptr;
        return trial.outcome.footprint.Meets(*memo.changed) ? nullptr : &trial;
    }
    return nullptr;
}

}  // namespace

SearchRequest MakeStreamRequest(const Model& model, const StreamSpec& spec,
                                const StreamPorts& ports) {
    const PortAt* from = ports.from.empty() ? nullptr : &ports.from[0];
    const PortAt* to = ports.to.empty() ? nullptr : &ports.to[0];
    SearchRequest request = RequestBetween(model, spec, from, to);
    if (request.refusal != RouteStatus::Pending) return request;
    const PortAt* fromReserve = ports.from.size() > 1 ? &ports.from[1] : nullptr;
    const PortAt* toReserve = ports.to.size() > 1 ? &ports.to[1] : nullptr;
    if (fromReserve != nullptr)
        request.fallbacks.push_back(RequestBetween(model, spec, fromReserve, to));
    if (toReserve != nullptr)
        request.fallbacks.push_back(RequestBetween(model, spec, from, toReserve));
    if (fromReserve != nullptr && toReserve != nullptr) {
        request.fallbacks.push_back(RequestBetween(model, spec, fromReserve, toReserve));
    }
    request.waypoints = ports.waypoints;
    request.via = ports.via;
    return request;
}

const SearchRequest& KeptRequest(const SearchRequest& request, const StreamResult& result) {
    for (const SearchRequest& fallback : request.fallbacks) {
        if (fallback.fromPort == result.fromPort && fallback.toPort == result.toPort)
            return fallback;
    }
    return request;
}

TrialOutcome SearchWithFallbacks(StreamSearch& search, RoutingArea& area, CellCounts& counts,
                                 TileSet& joined, const Model& model, const BlockIndex& blocks,
                                 const SearchRequest& request, TrialMemo& memo) {
    std::vector<const SearchRequest*> trials = {&request};
    for (const SearchRequest& fallback : request.fallbacks) {
        if (trials.size() < static_cast<std::size_t>(kMaxPortTrials)) trials.push_back(&fallback);
    }
    TrialOutcome kept;
    if (trials.size() == 1 && request.waypoints.empty() && request.via.empty()) {
        kept.outcome = search.Run(area, request.ends);
        kept.fromPort = request.fromPort;
        kept.toPort = request.toPort;
        kept.searches = 1;
        return kept;
    }
    // Facing ports with a clear line between them are joined by it: the
    // search's nearness to routes beside it could send it round in a U.
    if (std::optional<SearchOutcome> straight = StraightAcross(area, joined, request)) {
        MarkRoute(area, straight->points);
        kept.outcome = std::move(*straight);
        kept.fromPort = request.fromPort;
        kept.toPort = request.toPort;
        return kept;
    }
    ReadTiles read(joined);
    // A loop back runs along its lane when that passes no block.
    if (!request.via.empty()) {
        kept.searches += SplitAtWaypoints(search, area, counts, request, request.via, read, kept);
        if (kept.outcome.status == RouteStatus::Routed) {
            if (CellsInBlocks(model, blocks, request.opened, kept.outcome.points) == 0) {
                kept.outcome.footprint = read.Joined();
                return kept;
            }
            counts.CountMarkedPolyline(kept.outcome.points);
            counts.RemovePolyline(kept.outcome.points);
            kept.outcome = SearchOutcome();
        }
    }
    // The trials' outcomes stay in the memo; the kept one's route is copied
    // out once the trials end.
    Score keptScore;
    std::size_t keptTrial = memo.tried.size();
    int gaveUp = 0;
    // A trial stopped at its cost bound before the last might have given up
    // on the pass bound; it runs to its end once that decides whether the
    // trials end (`undecided`, memo.tried's index).
    bool waiting = false;
    std::size_t undecided = 0;
    for (std::size_t k = 0; k < trials.size(); ++k) {
        const bool last = k + 1 == trials.size();
        const std::int64_t costBound = waiting || gaveUp + 1 >= kMaxTrialsGivingUp
                                           ? CostBoundLast(keptScore, last)
                                           : CostBound(keptScore, trials[k]->ends, last);
        const KnownTrial* known = KnownOutcome(memo, trials[k]->ends, costBound);
        if (known != nullptr) {
            memo.tried.push_back(*known);
        } else {
            memo.tried.push_back({trials[k]->ends, search.Run(area, trials[k]->ends, costBound)});
            ++kept.searches;
        }
        const SearchOutcome& outcome = memo.tried.back().outcome;
        read.Add(outcome.footprint);
        gaveUp += outcome.status == RouteStatus::GaveUp ? 1 : 0;
        if (outcome.stoppedAt != kNoCostBound && !last) {
            waiting = true;
            undecided = memo.tried.size() - 1;
        }
        const Score score = Measure(area, counts, model, blocks, request.opened, trials[k]->ends,
                                    outcome, known == nullptr);
        if (k == 0 || score.Better(keptScore)) {
            keptTrial = memo.tried.size() - 1;
            kept.fromPort = trials[k]->fromPort;
            kept.toPort = trials[k]->toPort;
            keptScore = score;
        }
        if (score.acceptable || last) break;
        // The stopped trial runs to its end when its giving up would end the
        // trials here; whatever it finds neither wins nor is acceptable.
        if (waiting && gaveUp + 1 == kMaxTrialsGivingUp) {
            KnownTrial& stopped = memo.tried[undecided];
            stopped.outcome = search.Run(area, stopped.ends);
            ++kept.searches;
            read.Add(stopped.outcome.footprint);
            gaveUp += stopped.outcome.status == RouteStatus::GaveUp ? 1 : 0;
            Measure(area, counts, model, blocks, request.opened, stopped.ends, stopped.outcome,
                    true);
            waiting = false;
        }
        // Two trials that gave up on the pass bound end the trials: a way
        // that long fails alike from the other sides.
        if (gaveUp == kMaxTrialsGivingUp) break;
    }
    kept.outcome.status = memo.tried[keptTrial].outcome.status;
    kept.outcome.points = memo.tried[keptTrial].outcome.points;
    if (keptScore.routed) {
        MarkRoute(area, kept.outcome.points);
    } else if (!request.waypoints.empty()) {
        // In pieces through the waypoints, from each trial's ports in turn:
        // a piece walled in at one port may reach another.
        for (const SearchRequest* trial : trials) {
            kept.searches +=
                SplitAtWaypoints(search, area, counts, *trial, request.waypoints, read, kept);
            if (kept.outcome.status == RouteStatus::Routed) break;
        }
    }
    kept.outcome.footprint = read.Joined();
    return kept;
}

}  // namespace gridroute
