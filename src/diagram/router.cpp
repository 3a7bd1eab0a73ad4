#include "diagram/router.h"

#include <algorithm>

#include "diagram/route_shape.h"
#include "gridroute/diagram/measures.h"

namespace gridroute {

namespace {

// A changed cell may sit one cell off the box of what was marked: marking
// clamps column 0 and row 0 onto the interior.
constexpr int CHANGE_MARGIN = 1;

bool SameRequest(const SearchRequest& a, const SearchRequest& b) {
    if (a.refusal != b.refusal) return false;
    return a.refusal != RouteStatus::Pending || a.ends == b.ends;
}

bool SameResult(const StreamResult& a, const StreamResult& b) {
    return a.status == b.status && a.points == b.points && a.tagAnchor == b.tagAnchor;
}

const std::vector<Point>& MarkedRoute(const StreamRecord& stream) {
    static const std::vector<Point> none;
    return stream.result.status == RouteStatus::Routed ? stream.result.points : none;
}

}  // namespace

Router::Router(int width, int height)
    : area(width, height),
      tiles(width, height),
      counts(area, width, height),
      changed(tiles),
      search(tiles) {}

bool Router::Occupied(int x, int y) const {
    return area.OutOfBounds(x, y) != 0 || area.OccupiedSpace(x, y) != 0;
}

UpdateReport Router::Update(Model& model) {
    UpdateReport report;
    std::vector<StreamResult> before;
    if (options != RoutingOptions{}) {
        for (const StreamId id : model.order)
            before.push_back(model.FindStream(id)->result);
    }
    changed.Clear();
    ApplyBaseEdits(model);
    TakeRemovedStreams(model, report);
    std::vector<SearchRequest> requests;
    requests.reserve(model.order.size());
    for (const StreamId id : model.order) {
        StreamRecord& stream = *model.FindStream(id);
        requests.push_back(model.RequestOf(stream.spec));
        if (stream.moved) AddChangedRoute(MarkedRoute(stream));
    }
    walkingAll = optionsChanged || WalksEveryStream();
    const std::size_t first = walkingAll ? 0 : FirstToWalk(model, requests);
    for (std::size_t i = first; i < model.order.size(); ++i)
        counts.RemovePolyline(MarkedRoute(*model.FindStream(model.order[i])));
    for (std::size_t i = first; i < model.order.size(); ++i) {
        const StreamId id = model.order[i];
        Walk(id, *model.FindStream(id), requests[i], report);
    }
    if (options != RoutingOptions{}) FinishWithOptions(model, requests, before, report);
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
        changed.AddBox(rect.x, rect.y, rect.x + rect.width - 1, rect.y + rect.height - 1,
                       CHANGE_MARGIN);
    }
    model.removedBlocks.clear();
    for (auto& entry : model.blocks) {
        BlockRecord& block = entry.second;
        if (block.counted && *block.counted == block.rect) continue;
        for (const Rect* rect : {block.counted ? &*block.counted : nullptr, &block.rect}) {
            if (rect == nullptr) continue;
            changed.AddBox(rect->x, rect->y, rect->x + rect->width - 1, rect->y + rect->height - 1,
                           CHANGE_MARGIN);
        }
        if (block.counted) counts.RemoveBlock(*block.counted);
        counts.AddBlock(block.rect);
        block.counted = block.rect;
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
    report.removed = std::move(model.removedStreams);
    model.removedStreams.clear();
}

std::size_t Router::FirstToWalk(const Model& model, const std::vector<SearchRequest>& requests) {
    for (std::size_t i = 0; i < model.order.size(); ++i) {
        const StreamRecord& stream = *model.FindStream(model.order[i]);
        if (!stream.searched || stream.moved || stream.tagChanged ||
            !SameRequest(requests[i], stream.request) || stream.footprint.Meets(changed)) {
            return i;
        }
    }
    return model.order.size();
}

void Router::Walk(StreamId id, StreamRecord& stream, const SearchRequest& request,
                  UpdateReport& report) {
    const StreamResult before = stream.result;
    const bool searchAgain = walkingAll || !stream.searched || stream.moved ||
                             !SameRequest(request, stream.request) ||
                             stream.footprint.Meets(changed);
    if (searchAgain) {
        StreamResult& result = stream.result;
        if (request.refusal != RouteStatus::Pending) {
            result.status = request.refusal;
            result.points.clear();
            stream.footprint = Footprint::Nothing();
        } else {
            SearchOutcome outcome = search.Run(area, request.ends);
            ++report.searches;
            result.status = outcome.status;
            result.points = std::move(outcome.points);
            stream.footprint = std::move(outcome.footprint);
            counts.CountMarkedPolyline(MarkedRoute(stream));
            if (options.removeJogs && result.status == RouteStatus::Routed) {
                RemoveJogs(request.ends, result.points);
            }
        }
        stream.request = request;
        stream.searched = true;
        if (stream.moved || result.points != before.points) {
            AddChangedRoute(before.points);
            AddChangedRoute(MarkedRoute(stream));
        }
    } else {
        counts.AddPolyline(MarkedRoute(stream));
    }
    StreamResult& result = stream.result;
    const bool routed = result.status == RouteStatus::Routed;
    result.tagAnchor = routed ? PlaceTagAnchor(area, result.points, stream.spec.tag) : std::nullopt;
    result.tagBox = result.tagAnchor ? TagBox(*result.tagAnchor, *stream.spec.tag) : std::nullopt;
    result.length = PolylineLength(result.points);
    result.bends = PolylineBends(result.points);
    if (!SameResult(before, result)) report.changed.push_back(id);
}

void Router::AddChangedRoute(const std::vector<Point>& points) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        const Point a = points[k - 1];
        const Point b = points[k];
        changed.AddBox(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                       std::max(a.y, b.y), CHANGE_MARGIN);
    }
}

}  // namespace gridroute
