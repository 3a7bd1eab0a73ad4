// The router's work for the routing options: jogs taken out of each route
// as it is found, and after the walk the failed streams moved ahead, every
// route improved, the tags placed, and what changed told.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "diagram/cell_geometry.h"
#include "diagram/nesting.h"
#include "diagram/options/clear_tags.h"
#include "diagram/options/every_stream.h"
#include "diagram/options/improve.h"
#include "diagram/options/keep_out.h"
#include "diagram/options/straighten.h"
#include "diagram/ports/port_plan.h"
#include "diagram/ports/port_trials.h"
#include "diagram/route_shape.h"
#include "diagram/router.h"
#include "grid/nearness.h"
#include "gridroute/diagram/measures.h"
#include "lists/stable_sort.h"

namespace gridroute {

namespace {

bool SameResult(const StreamResult& a, const StreamResult& b) {
    return a.status == b.status && a.points == b.points && a.tagAnchor == b.tagAnchor &&
           a.fromPort == b.fromPort && a.toPort == b.toPort;
}

// The drawing's blocks and fixed lines alone, for the way a stream would
// take without the others.
struct BareDrawing {
    BareDrawing(const Model& model, const DrawingBlocks& blocks, const TileGrid& tiles,
                bool removeJogs)
        : area(model.width, model.height),
          counts(area, model.width, model.height),
          search(tiles),
          work(area, counts, search, removeJogs, blocks) {
        for (const auto& block : model.blocks)
            counts.AddBlock(block.second.rect);
        for (const auto& line : model.lines)
            counts.AddPolyline(line.second.points);
        for (const Rect& piece : blocks.SeamPieces())
            counts.RemoveBlock(piece);
    }

    // `work` keeps references to the three members above it, so they are declared first and
    // destroyed last. A copied or moved BareDrawing would have a `work` that still refers to the
    // source.
    RoutingArea area;
    CellCounts counts;
    StreamSearch search;
    RouteWork work;
};

// The open side of each end: a port's own side (the one chosen, for an end
// that floats), any side for the others.
EndSides SidesOf(const StreamSpec& spec, const StreamResult& result) {
    const auto side = [](const End& end, const std::optional<PortAt>& port) {
        // A floating end for which no port was chosen counts as open to any side, like an end that
        // is no port.
        if (end.kind != EndKind::Port && !(IsFloating(end.kind) && port)) return DIR_NONE;
        switch (end.kind == EndKind::Port ? end.side : port->side) {
            case Side::Left:
                return DIR_NEG_X;
            case Side::Right:
                return DIR_POS_X;
            case Side::Top:
                return DIR_NEG_Y;
            case Side::Bottom:
                // Bottom leaves the switch for the return below it, which gives the lambda a value
                // on every path.
                break;
        }
        return DIR_POS_Y;
    };
    return {side(spec.from, result.fromPort), side(spec.to, result.toPort)};
}

}  // namespace

void Router::SetOptions(const RoutingOptions& newOptions) {
    options = newOptions;
    // Kept routes were found under the old options, so the flag makes the next update search every
    // stream again.
    optionsChanged = true;
}

std::vector<StreamResult> Router::PrepareOptions(const Model& model) {
    // The routes are judged by the blocks that bar every stream, as the
    // measures count them: containers and lanes are left out.
    std::vector<Rect> rects;
    std::vector<std::uint32_t> open;
    for (const auto& block : model.blocks) {
        if (BarsEveryStream(model, block.second)) {
            rects.push_back(block.second.rect);
        } else {
            open.push_back(block.first);
        }
    }
    blocks = DrawingBlocks(rects, WalksEveryStream());
    // A block that became or stopped being a container changes what jog
    // removal keeps out of, with no cell of it changed: search everything.
    StableSort(open);
    if (open != openBlocks) optionsChanged = true;
    openBlocks = std::move(open);
    std::vector<StreamResult> before;
    if (!WalksEveryStream()) return before;
    for (const StreamId id : model.order)
        before.push_back(model.FindStream(id)->result);
    return before;
}

// The passes of these two options can replace routes after the walk has recorded their footprints,
// so a footprint no longer tells reliably whether a route may be kept.
bool Router::WalksEveryStream() const {
    return options.routeEveryStream || options.improveDrawing;
}

void Router::OpenSeams() {
    if (options == RoutingOptions{} || !WalksEveryStream()) return;
    openSeams = blocks.SeamPieces();
    for (const Rect& piece : openSeams)
        counts.RemoveBlock(piece);
}

void Router::CloseSeams() {
    for (const Rect& piece : openSeams)
        counts.AddBlock(piece);
    openSeams.clear();
}

void Router::RemoveJogs(std::size_t place, SearchOutcome& outcome) {
    // The straightening looks at the cells of the route's box and at those
    // its nearness and its tests of a cell's neighbours reach around it.
    scratchTiles.Clear();
    if (!outcome.footprint.AddTo(scratchTiles)) {
        const CellBox box = Grown(BoundingBox(outcome.points), kNearRange + 1);
        scratchTiles.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
        outcome.footprint = Footprint::Of(scratchTiles);
        TakeOutLaterRoutes(place, outcome.footprint);
    }
    counts.RemovePolyline(outcome.points);
    const SearchEnds& ends = KeptRequest(walk[place].request, walk[place].stream->result).ends;
    outcome.points = StraightenRoute(area, ends, outcome.points, &blocks);
    counts.AddPolyline(outcome.points);
}

void Router::FinishWithOptions(Model& model, const std::vector<StreamResult>& before,
                               UpdateReport& report,
                               const std::function<void(int done, int total)>& progress) {
    std::vector<PassStream> streams;
    streams.reserve(walk.size());
    for (const WalkEntry& entry : walk) {
        StreamRecord& record = *entry.stream;
        SearchRequest request = KeptRequest(entry.request, record.result);
        request.opened = entry.request.opened;
        streams.push_back({entry.id, std::move(request), SidesOf(record.spec, record.result),
                           &record.spec.tag, &record.result});
    }
    moves.clear();
    RouteWork work(area, counts, search, options.removeJogs, blocks);
    if (options.routeEveryStream) {
        std::unique_ptr<BareDrawing> bare;
        for (const PassStream& stream : streams) {
            const RouteStatus status = stream.result->status;
            if (status == RouteStatus::NoWayOut || status == RouteStatus::NoRoute ||
                status == RouteStatus::GaveUp) {
                bare = std::make_unique<BareDrawing>(model, blocks, tiles, options.removeJogs);
                break;
            }
        }
        if (bare) {
            moves = RouteEveryStream(work, bare->work, streams);
            report.searches += bare->work.Searches();
        }
        RouteAroundBlocks(work, streams);
    }
    if (options.improveDrawing) ImproveRoutes(work, streams, progress);
    report.searches += work.Searches();
    // The passes moved routes in the bitmap: the next update's walk takes a
    // later route out where its patches meet what a search reads.
    for (const WalkEntry& entry : walk) {
        const StreamResult& result = entry.stream->result;
        entry.stream->routeTiles =
            RouteTiles(result.status == RouteStatus::Routed ? result.points : std::vector<Point>{});
    }
    for (PassStream& stream : streams) {
        StreamResult& result = *stream.result;
        const bool routed = result.status == RouteStatus::Routed;
        work.KeepOpen(stream.request.opened);
        result.tagAnchor = routed ? PlaceTagAnchor(area, result.points, *stream.tag) : std::nullopt;
        result.length = PolylineLength(result.points);
        result.bends = PolylineBends(result.points);
    }
    work.KeepOpen({});
    if (options.tagsOnClearGround) {
        PlaceTagsOnClearGround(area, model.width, model.height, blocks, streams);
    }
    report.changed.clear();
    for (std::size_t i = 0; i < streams.size(); ++i) {
        StreamResult& result = *streams[i].result;
        result.tagBox =
            result.tagAnchor ? TagBox(*result.tagAnchor, **streams[i].tag) : std::nullopt;
        if (i >= before.size() || !SameResult(before[i], result))
            report.changed.push_back(streams[i].id);
    }
}

bool Router::TagReadsChanged(const std::vector<Point>& route) const {
    // The plain anchor reads the area at the route's first two points alone
    // (RoutingArea::PlaceTag): the cells of its first segment hold them.
    if (route.size() < 2) return false;
    bool met = false;
    tiles.ForEachTile(std::min(route[0].x, route[1].x), std::min(route[0].y, route[1].y),
                      std::max(route[0].x, route[1].x), std::max(route[0].y, route[1].y),
                      [this, &met](std::uint32_t tile, std::uint64_t patches) {
                          met = met || changed.Meets({tile, patches});
                      });
    return met;
}

void Router::FinishWalkedPart(Model& model, UpdateReport& report) {
    const bool clear = options.tagsOnClearGround;
    // The walk told the routes that changed, in order; it left every anchor
    // as the last update placed it.
    std::vector<StreamId> routesChanged = std::move(report.changed);
    report.changed.clear();
    std::vector<std::optional<Point>> before;
    before.reserve(walk.size());
    std::vector<PassStream> streams;
    readTiles.Clear();
    scratchTiles.Clear();
    TagPassMemo memo;
    memo.changed = &changed;
    memo.read = &scratchTiles;
    memo.moved = &readTiles;
    // The last pass's tags and order hold while no stream left, moved in
    // the order or took a new tag.
    memo.keep = !walkingAll && report.removed.empty();
    std::size_t next = 0;
    for (WalkEntry& entry : walk) {
        StreamRecord& record = *entry.stream;
        StreamResult& result = record.result;
        before.push_back(result.tagAnchor);
        const bool routeChanged = next < routesChanged.size() && routesChanged[next] == entry.id;
        next += routeChanged;
        const bool routed = result.status == RouteStatus::Routed;
        const std::optional<Point> plainBefore = record.plainTagAnchor;
        if (entry.tagToPlace || (routed && record.spec.tag && TagReadsChanged(result.points))) {
            open.Keep(entry.request.opened);
            const std::optional<Point> anchor =
                routed ? PlaceTagAnchor(area, result.points, record.spec.tag) : std::nullopt;
            (clear ? record.plainTagAnchor : result.tagAnchor) = anchor;
        }
        if (!clear) continue;
        memo.keep = memo.keep && !record.moved && !record.tagChanged;
        memo.anchors.push_back(result.tagAnchor);
        memo.sameInputs.push_back(!routeChanged && record.plainTagAnchor == plainBefore);
        memo.reads.push_back(std::move(record.tagRead));
        result.tagAnchor = record.plainTagAnchor;
        streams.push_back({entry.id, {}, {}, &record.spec.tag, &result});
    }
    open.Keep({});
    if (clear) {
        PlaceTagsOnClearGround(area, model.width, model.height, blocks, streams, &memo);
        for (std::size_t i = 0; i < walk.size(); ++i)
            walk[i].stream->tagRead = std::move(memo.reads[i]);
    }
    next = 0;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        StreamRecord& record = *walk[i].stream;
        StreamResult& result = record.result;
        const bool routeChanged = next < routesChanged.size() && routesChanged[next] == walk[i].id;
        next += routeChanged;
        if (result.tagAnchor != before[i]) {
            result.tagBox =
                result.tagAnchor ? TagBox(*result.tagAnchor, *record.spec.tag) : std::nullopt;
        } else if (!routeChanged) {
            continue;
        }
        report.changed.push_back(walk[i].id);
    }
}

}  // namespace gridroute
