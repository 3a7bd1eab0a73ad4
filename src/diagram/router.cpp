#include "diagram/router.h"

#include <algorithm>
#include <iterator>

#include "diagram/cell_geometry.h"
#include "diagram/nesting.h"
#include "diagram/ports/port_plan.h"
#include "diagram/ports/port_trials.h"
#include "diagram/route_shape.h"
#include "grid/area_internals.h"
#include "grid/marked_cells.h"
#include "gridroute/diagram/measures.h"

namespace gridroute {

namespace {

bool SameRequest(const SearchRequest& a, const SearchRequest& b) {
    if (a.refusal != b.refusal || a.fromPort != b.fromPort || a.toPort != b.toPort ||
        a.waypoints != b.waypoints || a.via != b.via || a.opened != b.opened ||
        a.fallbacks.size() != b.fallbacks.size()) {
        return false;
    }
    for (std::size_t k = 0; k < a.fallbacks.size(); ++k) {
        if (!SameRequest(a.fallbacks[k], b.fallbacks[k])) return false;
    }
    return a.refusal != RouteStatus::Pending || a.ends == b.ends;
}

// Length and bends follow from the points, so comparing the points covers them.
bool SameResult(const StreamResult& a, const StreamResult& b) {
    return a.status == b.status && a.points == b.points && a.tagAnchor == b.tagAnchor &&
           a.fromPort == b.fromPort && a.toPort == b.toPort;
}

// The empty vector is static because the function returns a reference, which must outlive the call
// for a stream without a route.
const std::vector<Point>& MarkedRoute(const StreamRecord& stream) {
    static const std::vector<Point> none;
    return stream.result.status == RouteStatus::Routed ? stream.result.points : none;
}

}  // namespace

Router::Router(int width, int height)
    : width(width),
      height(height),
      area(width, height),
      bitmap(RoutingAreaInternals::Bitmap(area)),
      tiles(width, height),
      counts(area, width, height),
      changed(tiles),
      scratchTiles(tiles),
      readTiles(tiles),
      joinedTiles(tiles),
      search(tiles),
      open(counts) {}

bool Router::Occupied(int x, int y) const {
    return !InGrid(bitmap, x, y) || ReadOccupied(bitmap, x, y) != 0;
}

UpdateReport Router::Update(Model& model,
                            const std::function<void(int done, int total)>& progress) {
    UpdateReport report;
    CloseSeams();
    std::vector<StreamResult> before;
    if (options != RoutingOptions{}) before = PrepareOptions(model);
    changed.Clear();
    ApplyBaseEdits(model);
    OpenSeams();
    TakeRemovedStreams(model, report);
    walk.clear();
    walking = &model;
    const std::vector<StreamPorts> ports = PlanPorts(model, &plan);
    const std::vector<std::uint32_t> containers = ContainersOf(model);
    for (std::size_t i = 0; i < model.order.size(); ++i) {
        const StreamId id = model.order[i];
        StreamRecord& stream = *model.FindStream(id);
        SearchRequest request = MakeStreamRequest(model, stream.spec, ports[i]);
        request.opened = OpenedFor(model, stream.spec, containers);
        walk.push_back({id, &stream, std::move(request), false, false});
        if (stream.moved) AddChangedRoute(MarkedRoute(stream));
    }
    walkingAll = optionsChanged || WalksEveryStream();
    const std::size_t first = walkingAll ? 0 : FirstToWalk();
    stillMarked = 0;
    for (std::size_t i = first; i < walk.size(); ++i) {
        walk[i].stillMarked = !MarkedRoute(*walk[i].stream).empty();
        stillMarked += walk[i].stillMarked;
    }
    const int total = static_cast<int>(walk.size() - first);
    for (std::size_t i = first; i < walk.size(); ++i) {
        Walk(i, report);
        if (progress) progress(static_cast<int>(i - first) + 1, total);
    }
    open.Keep({});
    if (WalksEveryStream()) {
        FinishWithOptions(model, before, report, progress);
    } else if (options != RoutingOptions{}) {
        FinishWalkedPart(model, report);
    }
    optionsChanged = false;
    for (auto& entry : model.streams) {
        entry.second.moved = false;
        entry.second.tagChanged = false;
    }
    model.edited = false;
    return report;
}

void Router::ApplyBaseEdits(Model& model) {
    for (const Rect& rect : model.removedBlocks) {
        counts.RemoveBlock(rect);
        AddChangedBox(BoxOf(rect));
    }
    model.removedBlocks.clear();
    for (auto& entry : model.blocks) {
        BlockRecord& block = entry.second;
        const std::optional<Rect> marked = MarkedRect(model, block);
        if (block.counted == marked) continue;
        // A block marks the cells of its rectangle inside the grid's
        // interior: the cells only one of its two rectangles covers change.
        const CellBox none = Box(0, 0, -1, -1);
        const CellBox before = block.counted ? BoxOf(*block.counted) : none;
        const CellBox after = marked ? BoxOf(*marked) : none;
        ForEachBoxOutside(before, after, [this](const CellBox& box) { AddChangedBox(box); });
        ForEachBoxOutside(after, before, [this](const CellBox& box) { AddChangedBox(box); });
        if (block.counted) counts.RemoveBlock(*block.counted);
        if (marked) counts.AddBlock(*marked);
        block.counted = marked;
    }
    for (const std::vector<Point>& points : model.removedLines) {
        counts.RemovePolyline(points);
        AddChangedRoute(points);
    }
    model.removedLines.clear();
    for (auto& entry : model.lines) {
        LineRecord& line = entry.second;
        if (line.counted) continue;
        counts.AddPolyline(line.points);
        AddChangedRoute(line.points);
        line.counted = true;
    }
}

void Router::TakeRemovedStreams(Model& model, UpdateReport& report) {
    for (const std::vector<Point>& points : model.removedRoutes) {
        counts.RemovePolyline(points);
        AddChangedRoute(points);
    }
    model.removedRoutes.clear();
    for (const StreamId id : model.removedStreams)
        knownTrials.erase(id.value);
    report.removed = std::move(model.removedStreams);
    model.removedStreams.clear();
}

// Testing against the edits alone is enough to find the start, because a stream that comes out
// differently affects the bitmap for later places only.
std::size_t Router::FirstToWalk() const {
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const StreamRecord& stream = *walk[i].stream;
        if (stream.tagChanged || MustSearch(walk[i])) return i;
    }
    return walk.size();
}

// The answer can turn to true during an update, as `changed` grows with the walk. Walk therefore
// asks again at each place instead of relying on what FirstToWalk saw.
bool Router::MustSearch(const WalkEntry& entry) const {
    const StreamRecord& stream = *entry.stream;
    return walkingAll || !stream.searched || stream.moved ||
           !SameRequest(entry.request, stream.request) || stream.footprint.Meets(changed);
}

bool Router::Unmark(WalkEntry& entry) {
    const bool was = entry.stillMarked;
    stillMarked -= was;
    entry.stillMarked = false;
    return was;
}

bool Router::TakeOutLaterRoutes(std::size_t place, const Footprint& read) {
    // The walk has unmarked every entry up to `place`: the marked ones are later.
    if (stillMarked == 0) return false;
    readTiles.Clear();
    const bool everything = read.AddTo(readTiles);
    bool any = false;
    for (std::size_t j = place + 1; j < walk.size() && stillMarked > 0; ++j) {
        if (!walk[j].stillMarked) continue;
        const std::vector<TilePatches>& route = walk[j].stream->routeTiles;
        if (!everything && std::none_of(route.begin(), route.end(), [this](TilePatches patches) {
                return readTiles.Meets(patches);
            })) {
            continue;
        }
        counts.RemovePolyline(MarkedRoute(*walk[j].stream));
        Unmark(walk[j]);
        any = true;
    }
    return any;
}

void Router::Walk(std::size_t place, UpdateReport& report) {
    WalkEntry& entry = walk[place];
    StreamRecord& stream = *entry.stream;
    const StreamResult before = stream.result;
    StreamResult& result = stream.result;
    const bool searched = MustSearch(entry);
    // The containers open to the stream are out of the bitmap while its
    // route is searched and its tag placed.
    if (searched || stream.tagChanged) open.Keep(entry.request.opened);
    if (searched) {
        if (Unmark(entry)) counts.RemovePolyline(MarkedRoute(stream));
        Search(place, report);
        if (stream.moved) {
            AddChangedRoute(before.points);
            AddChangedRoute(MarkedRoute(stream));
        } else if (result.points != before.points) {
            AddChangedRouteCells(before.points, MarkedRoute(stream));
        }
        result.length = PolylineLength(result.points);
        result.bends = PolylineBends(result.points);
    } else {
        if (!Unmark(entry)) counts.AddPolyline(MarkedRoute(stream));
    }
    // A kept stream's tag reads what it read before (the cells of its
    // route's ends, in its footprint), so only a new tag is placed again,
    // with no later route left where the footprint lies. With an option on,
    // tags are placed once every route is in.
    entry.tagToPlace = (searched || stream.tagChanged) && options != RoutingOptions{};
    if ((searched || stream.tagChanged) && !entry.tagToPlace) {
        if (!searched) TakeOutLaterRoutes(place, stream.footprint);
        const bool routed = result.status == RouteStatus::Routed;
        result.tagAnchor =
            routed ? PlaceTagAnchor(area, result.points, stream.spec.tag) : std::nullopt;
    }
    // A tag left for the options' end keeps its last anchor until then; it
    // may have been taken away.
    result.tagBox = result.tagAnchor && stream.spec.tag
                        ? TagBox(*result.tagAnchor, *stream.spec.tag)
                        : std::nullopt;
    if (!SameResult(before, result)) report.changed.push_back(entry.id);
}

void Router::Search(std::size_t place, UpdateReport& report) {
    WalkEntry& entry = walk[place];
    StreamRecord& stream = *entry.stream;
    StreamResult& result = stream.result;
    const bool readBefore = stream.searched && stream.request.refusal == RouteStatus::Pending;
    // The containers open to it are out of the bitmap with no patch changed:
    // its known trials hold only while they are the same.
    const bool sameOpened = stream.request.opened == entry.request.opened;
    stream.request = entry.request;
    stream.searched = true;
    result.fromPort = entry.request.fromPort;
    result.toPort = entry.request.toPort;
    if (entry.request.refusal != RouteStatus::Pending) {
        result.status = entry.request.refusal;
        result.points.clear();
        stream.footprint = Footprint::Nothing();
        stream.routeTiles.clear();
        return;
    }
    // The routes of the streams after this one are still in the bitmap where
    // no search since this update began needed them out. The search must not
    // read one: those its last search read (all, for a stream that had none)
    // are taken out first, and when the new search read another, that one is
    // taken out too and the search runs again, until it has read none.
    TakeOutLaterRoutes(place, readBefore ? stream.footprint : Footprint::Everything());
    // A stream moved in the order reads other routes before it than those
    // its known trials read, which the changed patches do not say.
    std::vector<KnownTrial>& last = knownTrials[entry.id.value];
    const std::vector<KnownTrial> known = std::move(last);
    TrialMemo memo;
    if (readBefore && sameOpened && !stream.moved && !walkingAll) {
        memo.known = &known;
        memo.changed = &changed;
    }
    TrialOutcome tried = SearchWithFallbacks(search, area, counts, joinedTiles, *walking,
                                             plan.Blocks(), entry.request, memo);
    report.searches += tried.searches;
    while (TakeOutLaterRoutes(place, tried.outcome.footprint)) {
        counts.CountMarkedPolyline(tried.outcome.points);
        counts.RemovePolyline(tried.outcome.points);
        memo.tried.clear();
        tried = SearchWithFallbacks(search, area, counts, joinedTiles, *walking, plan.Blocks(),
                                    entry.request, memo);
        report.searches += tried.searches;
    }
    last = std::move(memo.tried);
    SearchOutcome& outcome = tried.outcome;
    result.fromPort = tried.fromPort;
    result.toPort = tried.toPort;
    counts.CountMarkedPolyline(outcome.points);
    if (options.removeJogs && outcome.status == RouteStatus::Routed) RemoveJogs(place, outcome);
    result.status = outcome.status;
    result.points = std::move(outcome.points);
    stream.footprint = std::move(outcome.footprint);
    stream.routeTiles = RouteTiles(result.points);
}

std::vector<TilePatches> Router::RouteTiles(const std::vector<Point>& points) {
    scratchTiles.Clear();
    for (std::size_t k = 1; k < points.size(); ++k) {
        InteriorSegment seg;
        if (!ClampSegment(width, height, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y,
                          seg)) {
            continue;
        }
        scratchTiles.AddBox(std::min(seg.x1, seg.x2), std::min(seg.y1, seg.y2),
                            std::max(seg.x1, seg.x2), std::max(seg.y1, seg.y2), 0);
    }
    return scratchTiles.Sorted();
}

std::vector<std::int64_t> Router::MarkedCells(const std::vector<Point>& points) const {
    std::vector<std::int64_t> cells;
    for (std::size_t k = 1; k < points.size(); ++k) {
        InteriorSegment seg;
        if (!ClampSegment(width, height, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y,
                          seg)) {
            continue;
        }
        ForEachSegmentCell(seg, [this, &cells](int x, int y) {
            // Cells are numbered row by row: with width 100, (7, 3) becomes 307, which
            // AddChangedRouteCells turns back by remainder and quotient. The product is taken in
            // 64 bits so that a large grid cannot overflow it.
            cells.push_back(static_cast<std::int64_t>(y) * width + x);
        });
    }
    std::sort(cells.begin(), cells.end());
    // Segments share their corner cells. A cell listed twice in one route and once in the other
    // would come out of the symmetric difference as changed, so repeats have to go.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

void Router::AddChangedRouteCells(const std::vector<Point>& before,
                                  const std::vector<Point>& after) {
    // A route that came or went changes all its cells.
    if (before.empty() || after.empty()) {
        AddChangedRoute(before.empty() ? after : before);
        return;
    }
    const std::vector<std::int64_t> old = MarkedCells(before);
    const std::vector<std::int64_t> now = MarkedCells(after);
    std::vector<std::int64_t> differing;
    std::set_symmetric_difference(old.begin(), old.end(), now.begin(), now.end(),
                                  std::back_inserter(differing));
    // The cells come row by row: each run along a row is one box.
    for (std::size_t k = 0; k < differing.size();) {
        std::size_t end = k + 1;
        const std::int64_t y = differing[k] / width;
        while (end < differing.size() && differing[end] == differing[end - 1] + 1 &&
               differing[end] / width == y) {
            ++end;
        }
        AddChangedBox(Box(differing[k] % width, y, differing[end - 1] % width, y));
        k = end;
    }
}

void Router::AddChangedRoute(const std::vector<Point>& points) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        InteriorSegment seg;
        if (!ClampSegment(width, height, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y,
                          seg)) {
            continue;
        }
        AddChangedBox(Box(std::min(seg.x1, seg.x2), std::min(seg.y1, seg.y2),
                          std::max(seg.x1, seg.x2), std::max(seg.y1, seg.y2)));
    }
}

void Router::AddChangedBox(const CellBox& box) {
    changed.AddBox(box.xMin, box.yMin, box.xMax, box.yMax, 0);
}

}  // namespace gridroute
