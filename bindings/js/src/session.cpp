// The session's drawing: built from the file, routed by the diagram, and
// read back by the file's ids.
#include <algorithm>
#include <chrono>
#include <utility>

#include "session.h"
#include "values.h"

namespace gridroute::js {

namespace {

using nlohmann::json;

std::string Quoted(const std::string& id) {
    return json(id).dump();
}

// The part of `text` from the first `from` on (empty when there is none).
std::string From(const std::string& text, const std::string& from) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The diagram words a warning with its handles; the file's ids replace them.
std::string NamedMessage(const Warning& warning, const std::vector<std::string>& blocks,
                         const std::vector<std::string>& streams) {
    const std::string& text = warning.message;
    switch (warning.kind) {
        case WarningKind::BlocksOverlap:
            if (blocks.size() == 2) {
                return "blocks " + Quoted(blocks[0]) + " and " + Quoted(blocks[1]) + " overlap";
            }
            break;
        case WarningKind::EndInsideBlock: {
            const std::string end = From(text, "its ");
            const std::size_t inside = end.find(" lies inside block");
            if (streams.size() == 1 && blocks.size() == 1 && inside != std::string::npos) {
                return "stream " + Quoted(streams[0]) + ": " + end.substr(0, inside) +
                       " lies inside block " + Quoted(blocks[0]);
            }
            break;
        }
        case WarningKind::SharedPort: {
            const std::string cell = From(text, " share the port at ");
            if (streams.size() == 2 && !cell.empty()) {
                return "streams " + Quoted(streams[0]) + " and " + Quoted(streams[1]) + cell;
            }
            break;
        }
    }
    return text;
}

}  // namespace

Session::Session(json document, file::Drawing drawing)
    : document_(std::move(document)),
      drawing_(std::move(drawing)),
      diagram_(drawing_.width, drawing_.height) {}

std::unique_ptr<Session> Session::Load(const std::string& text, std::string& error) {
    file::Drawing drawing;
    if (!file::ParseDrawing(text, drawing, error)) return nullptr;
    std::unique_ptr<Session> session(new Session(json::parse(text), std::move(drawing)));
    if (!session->Build(error)) return nullptr;
    return session;
}

bool Session::Build(std::string& error) {
    for (const file::Block& block : drawing_.blocks) {
        const Added<BlockId> added =
            diagram_.AddBlock(Rect{block.x, block.y, block.width, block.height});
        if (added.status != Status::Ok) {
            error = "blocks: " + Quoted(block.id) + ": " + StatusText(added.status);
            return false;
        }
        blocks_[block.id] = added.id;
        blockNames_[added.id.value] = block.id;
    }
    for (const file::ExistingStream& line : drawing_.existingStreams) {
        const Added<LineId> added = diagram_.AddFixedLine(PointsOf(line.points));
        if (added.status != Status::Ok) {
            error = "existing_streams: " + Quoted(line.id) + ": " + StatusText(added.status);
            return false;
        }
        lines_[line.id] = added.id;
    }
    const json& streams = document_.contains("streams") ? document_["streams"] : json::array();
    for (std::size_t i = 0; i < drawing_.streams.size(); ++i) {
        const file::StreamRequest& stream = drawing_.streams[i];
        const Added<StreamId> added = diagram_.AddStream(
            EndOf(streams[i]["from"]), EndOf(streams[i]["to"]), TagOf(stream.tag));
        if (added.status != Status::Ok) {
            error = "streams: " + Quoted(stream.id) + ": " + StatusText(added.status);
            return false;
        }
        streams_[stream.id] = added.id;
        streamNames_[added.id.value] = stream.id;
    }
    IndexDrawing();
    return true;
}

void Session::IndexDrawing() {
    blockIndex_.clear();
    for (std::size_t i = 0; i < drawing_.blocks.size(); ++i)
        blockIndex_[drawing_.blocks[i].id] = i;
    streamIndex_.clear();
    portEnds_.clear();
    const json& streams = document_.contains("streams") ? document_["streams"] : json::array();
    for (std::size_t i = 0; i < drawing_.streams.size(); ++i) {
        streamIndex_[drawing_.streams[i].id] = i;
        for (const bool first : {true, false}) {
            const json& end = streams[i][first ? "from" : "to"];
            if (end.contains("block"))
                portEnds_[end["block"].get<std::string>()].push_back({i, first});
        }
    }
}

End Session::EndOf(const json& end) const {
    if (end.contains("block")) {
        std::optional<int> offset;
        if (end.contains("offset")) offset = end["offset"].get<int>();
        return End::AtPort(blocks_.at(end["block"].get<std::string>()),
                           SideNamed(end["side"].get<std::string>()), offset);
    }
    if (end["y"].is_string()) return End::OnColumn(end["x"].get<int>());
    return End::AtPoint(end["x"].get<int>(), end["y"].get<int>());
}

NamedReport Session::Update() {
    const auto started = std::chrono::steady_clock::now();
    const UpdateReport report = diagram_.Update();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    lastSeconds_ = elapsed.count();

    NamedReport named;
    named.searches = report.searches;
    named.seconds = lastSeconds_;
    for (const StreamId id : report.changed)
        named.changed.push_back(streamNames_.at(id.value));
    for (const StreamId id : report.removed) {
        const auto name = streamNames_.find(id.value);
        if (name == streamNames_.end()) continue;
        named.removed.push_back(name->second);
        streamNames_.erase(name);
    }
    return named;
}

std::optional<NamedResult> Session::Result(const std::string& id) const {
    const auto index = streamIndex_.find(id);
    if (index == streamIndex_.end()) return std::nullopt;
    const file::StreamRequest& request = drawing_.streams[index->second];
    NamedResult named;
    named.result = diagram_.GetResult(streams_.at(id)).value_or(StreamResult{});
    named.from = {request.from.x, request.from.y};
    if (!request.from.freeY) named.fromY = request.from.y;
    named.to = {request.to.x, request.to.y};
    if (!request.to.freeY) named.toY = request.to.y;
    return named;
}

std::vector<NamedWarning> Session::Warnings() const {
    std::vector<NamedWarning> named;
    for (const Warning& warning : diagram_.Warnings()) {
        NamedWarning out;
        out.kind = warning.kind;
        for (const BlockId block : {warning.block, warning.otherBlock}) {
            const auto name = blockNames_.find(block.value);
            if (name != blockNames_.end()) out.blocks.push_back(name->second);
        }
        for (const StreamId stream : {warning.stream, warning.otherStream}) {
            const auto name = streamNames_.find(stream.value);
            if (name != streamNames_.end()) out.streams.push_back(name->second);
        }
        out.message = NamedMessage(warning, out.blocks, out.streams);
        named.push_back(std::move(out));
    }
    return named;
}

file::RoutingResult Session::Routes() const {
    file::RoutingResult routes;
    file::RoutingSummary& summary = routes.summary;
    for (const file::StreamRequest& request : drawing_.streams) {
        const StreamResult result =
            diagram_.GetResult(streams_.at(request.id)).value_or(StreamResult{});
        file::RoutedStream routed;
        routed.routed = result.status == RouteStatus::Routed;
        routed.points = PointsOf(result.points);
        if (result.tagAnchor) {
            routed.tagAnchor = file::Point{result.tagAnchor->x, result.tagAnchor->y};
        }
        if (routed.routed) {
            ++summary.routed;
            summary.totalLength += file::PolylineLength(routed.points);
            summary.totalBends += file::PolylineBends(routed.points);
        } else {
            ++summary.failed;
        }
        routes.streams.push_back(std::move(routed));
    }
    summary.seconds = lastSeconds_;
    return routes;
}

std::string Session::RoutesJson() const {
    return file::RoutesJson(drawing_, Routes());
}

std::string Session::Svg() const {
    return file::RoutesSvg(drawing_, Routes());
}

std::string Session::DrawingJson() const {
    return document_.dump(2);
}

}  // namespace gridroute::js
