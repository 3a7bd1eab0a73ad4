#include "gridroute/drawing/routed_drawing.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "drawing/drawing_scale.h"
#include "drawing/json_text.h"
#include "gridroute/diagram/ports.h"

namespace gridroute::drawing {

namespace {

template <typename Item>
void EraseById(std::vector<Item>& items, const std::string& id) {
    items.erase(std::find_if(items.begin(), items.end(),
                             [&id](const Item& item) { return item.id == id; }));
}

// The diagram's warning in the drawing's words: its ids for the handles.
// `where` is the warning's cell as the drawing gives positions.
std::string NamedMessage(const gridroute::Warning& warning, const std::vector<std::string>& blocks,
                         const std::vector<std::string>& streams, const std::string& where) {
    switch (warning.kind) {
        case gridroute::WarningKind::BlocksOverlap:
            if (blocks.size() == 2) {
                return "blocks " + JsonString(blocks[0]) + " and " + JsonString(blocks[1]) +
                       " overlap";
            }
            break;
        case gridroute::WarningKind::EndInsideBlock:
            if (streams.size() == 1 && blocks.size() == 1) {
                return "stream " + JsonString(streams[0]) + ": its " +
                       (warning.firstEnd ? "first" : "second") + " end " + where +
                       " lies inside block " + JsonString(blocks[0]);
            }
            break;
        case gridroute::WarningKind::ChildOutsideParent:
            if (blocks.size() == 2) {
                return "block " + JsonString(blocks[0]) + " reaches outside its parent " +
                       JsonString(blocks[1]);
            }
            break;
        case gridroute::WarningKind::SharedPort:
            if (streams.size() == 2) {
                return "streams " + JsonString(streams[0]) + " and " + JsonString(streams[1]) +
                       " share the port at " + where;
            }
            break;
    }
    return warning.message;
}

// A cell as the routes file writes positions: in the drawing's units at
// its first unit, or, when it is the end `end` at a point, exactly where
// the file put it.
std::string PositionText(const Drawing& drawing, Point cell, const StreamEnd* end) {
    const int scale = drawing.units ? drawing.units->scale : 1;
    const std::optional<PointInUnits> exact = end ? ExactEnd(*end) : std::nullopt;
    const double x = exact ? exact->x : UnitOf(cell.x, scale);
    const double y = exact && exact->y ? *exact->y : UnitOf(cell.y, scale);
    return "(" + UnitsText(x) + ", " + UnitsText(y) + ")";
}

}  // namespace

std::string TraceLine(int line, const UpdateSummary& update) {
    return "{\"line\": " + std::to_string(line) + ", \"changed\": " + IdArray(update.changed) +
           ", \"removed\": " + IdArray(update.removed) +
           ", \"searches\": " + std::to_string(update.searches) +
           ", \"seconds\": " + SecondsText(update.seconds) + "}";
}

RoutedDrawing::RoutedDrawing(Drawing drawing)
    : edited(std::move(drawing)), diagram(edited.width, edited.height) {
    for (const Block& block : edited.blocks)
        blockHandles[block.id] = diagram.AddBlock(RectOf(block), block.shape).id;
    // The reader checked every nesting: each is taken.
    for (const Block& block : edited.blocks) {
        if (block.parent.empty()) continue;
        const gridroute::Status nested =
            diagram.SetParent(blockHandles.at(block.id), blockHandles.at(block.parent));
        static_cast<void>(nested);
    }
    for (const ExistingStream& line : edited.existingStreams)
        lineHandles[line.id] = diagram.AddFixedLine(line.points).id;
    for (const StreamRequest& stream : edited.streams) {
        // The reader refuses every end the diagram would; a stream refused all
        // the same keeps handle 0, which has no result and stays unrouted.
        if (AddStream(stream) != gridroute::Status::Ok) streamHandles[stream.id] = {};
    }
}

gridroute::End RoutedDrawing::EndOf(const StreamEnd& end) const {
    if (end.port) {
        const gridroute::BlockId block = blockHandles.at(end.port->block);
        switch (end.port->choice) {
            case PortChoice::SideAndOffset:
                return gridroute::End::Floating(block);
            case PortChoice::Offset:
                return gridroute::End::FloatingOnSide(block, end.port->side);
            case PortChoice::None:
                break;
        }
        return gridroute::End::AtPort(block, end.port->side, end.port->offset);
    }
    return end.freeY ? gridroute::End::OnColumn(end.x) : gridroute::End::AtPoint(end.x, end.y);
}

std::optional<gridroute::Tag> RoutedDrawing::TagOf(const std::optional<StreamTag>& tag) const {
    if (!tag) return std::nullopt;
    return gridroute::Tag{tag->text, tag->size};
}

gridroute::Status RoutedDrawing::AddStream(const StreamRequest& stream) {
    const gridroute::Added<gridroute::StreamId> added =
        diagram.AddStream(EndOf(stream.from), EndOf(stream.to), TagOf(stream.tag));
    if (added.status != gridroute::Status::Ok) return added.status;
    streamHandles[stream.id] = added.id;
    streamIds[added.id.value] = stream.id;
    return added.status;
}

void RoutedDrawing::PlacePorts(const Block& block) {
    const gridroute::Rect rect = RectOf(block);
    for (StreamRequest& stream : edited.streams) {
        for (StreamEnd* end : {&stream.from, &stream.to}) {
            // A port the layer chooses moves at the next update.
            if (!end->port || end->port->block != block.id) continue;
            if (end->port->choice != PortChoice::None) continue;
            const PortRef& port = *end->port;
            const Point cell = PortCell(rect, port.side, PortOffset(rect, port.side, port.offset));
            end->x = cell.x;
            end->y = cell.y;
        }
    }
}

gridroute::Status RoutedDrawing::Apply(const DrawingEdit& edit) {
    gridroute::Status status = gridroute::Status::Ok;
    switch (edit.op) {
        case EditOp::MoveBlock:
        case EditOp::ResizeBlock:
        case EditOp::SetShape: {
            const gridroute::BlockId handle = blockHandles.at(edit.id);
            if (edit.op == EditOp::MoveBlock) {
                status = diagram.MoveBlock(handle, edit.block.x, edit.block.y);
            } else if (edit.op == EditOp::ResizeBlock) {
                status = diagram.ResizeBlock(handle, edit.block.width, edit.block.height);
            } else {
                status = diagram.SetShape(handle, edit.block.shape);
            }
            if (status != gridroute::Status::Ok) return status;
            Block& block = *std::find_if(edited.blocks.begin(), edited.blocks.end(),
                                         [&edit](const Block& b) { return b.id == edit.id; });
            if (block.shape != edit.block.shape) reshaped.insert(edit.id);
            const std::string parent = block.parent;  // a move keeps the nesting
            block = edit.block;
            block.parent = parent;
            PlacePorts(block);
            return status;
        }
        case EditOp::AddBlock: {
            const gridroute::Added<gridroute::BlockId> added =
                diagram.AddBlock(RectOf(edit.block), edit.block.shape);
            if (added.status != gridroute::Status::Ok) return added.status;
            if (!edit.block.parent.empty()) {
                // ParseEdit checked the parent; a refusal all the same takes the block back.
                status = diagram.SetParent(added.id, blockHandles.at(edit.block.parent));
                if (status != gridroute::Status::Ok) {
                    static_cast<void>(diagram.RemoveBlock(added.id));
                    return status;
                }
            }
            edited.blocks.push_back(edit.block);
            blockHandles[edit.id] = added.id;
            return status;
        }
        case EditOp::SetParent: {
            std::optional<gridroute::BlockId> parent;
            if (!edit.block.parent.empty()) parent = blockHandles.at(edit.block.parent);
            status = diagram.SetParent(blockHandles.at(edit.id), parent);
            if (status != gridroute::Status::Ok) return status;
            std::find_if(edited.blocks.begin(), edited.blocks.end(), [&edit](const Block& b) {
                return b.id == edit.id;
            })->parent = edit.block.parent;
            return status;
        }
        case EditOp::RemoveBlock: {
            status = diagram.RemoveBlock(blockHandles.at(edit.id));
            if (status != gridroute::Status::Ok) return status;
            blockHandles.erase(edit.id);
            reshaped.erase(edit.id);
            auto onBlock = [&edit](const StreamEnd& end) {
                return end.port && end.port->block == edit.id;
            };
            std::vector<StreamRequest>& streams = edited.streams;
            for (const StreamRequest& stream : streams) {
                if (onBlock(stream.from) || onBlock(stream.to)) streamHandles.erase(stream.id);
            }
            streams.erase(std::remove_if(streams.begin(), streams.end(),
                                         [&onBlock](const StreamRequest& s) {
                                             return onBlock(s.from) || onBlock(s.to);
                                         }),
                          streams.end());
            // The children go to the removed block's parent, as in the diagram.
            const auto removed = std::find_if(edited.blocks.begin(), edited.blocks.end(),
                                              [&edit](const Block& b) { return b.id == edit.id; });
            const std::string parent = removed->parent;
            for (Block& block : edited.blocks) {
                if (block.parent == edit.id) block.parent = parent;
            }
            EraseById(edited.blocks, edit.id);
            return status;
        }
        case EditOp::AddStream: {
            StreamRequest stream;
            stream.id = edit.id;
            stream.from = edit.from;
            stream.to = edit.to;
            stream.tag = edit.tag;
            status = AddStream(stream);
            if (status == gridroute::Status::Ok) edited.streams.push_back(stream);
            return status;
        }
        case EditOp::RemoveStream:
            status = diagram.RemoveStream(streamHandles.at(edit.id));
            if (status != gridroute::Status::Ok) return status;
            streamHandles.erase(edit.id);
            EraseById(edited.streams, edit.id);
            return status;
        case EditOp::SetEnds: {
            status = diagram.SetEnds(streamHandles.at(edit.id), EndOf(edit.from), EndOf(edit.to));
            if (status != gridroute::Status::Ok) return status;
            StreamRequest& stream =
                *std::find_if(edited.streams.begin(), edited.streams.end(),
                              [&edit](const StreamRequest& s) { return s.id == edit.id; });
            stream.from = edit.from;
            stream.to = edit.to;
            return status;
        }
        case EditOp::AddExisting: {
            const gridroute::Added<gridroute::LineId> added = diagram.AddFixedLine(edit.points);
            if (added.status != gridroute::Status::Ok) return added.status;
            edited.existingStreams.push_back({edit.id, edit.points});
            lineHandles[edit.id] = added.id;
            return status;
        }
        case EditOp::RemoveExisting:
            status = diagram.RemoveFixedLine(lineHandles.at(edit.id));
            if (status != gridroute::Status::Ok) return status;
            lineHandles.erase(edit.id);
            EraseById(edited.existingStreams, edit.id);
            return status;
    }
    return status;
}

UpdateSummary RoutedDrawing::Update(const RoutingProgress& progress) {
    const auto started = std::chrono::steady_clock::now();
    const gridroute::UpdateReport report = progress ? diagram.Update(progress) : diagram.Update();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    UpdateSummary summary;
    for (const gridroute::StreamId id : report.changed)
        summary.changed.push_back(streamIds.at(id.value));
    for (const gridroute::StreamId id : report.removed) {
        const auto known = streamIds.find(id.value);
        summary.removed.push_back(known->second);
        streamIds.erase(known);
    }
    // A new shape moves where the ends on it meet its outline, not the cells.
    auto onReshaped = [this](const StreamEnd& end) {
        return end.port && reshaped.count(end.port->block) != 0;
    };
    for (const StreamRequest& stream : edited.streams) {
        if (!onReshaped(stream.from) && !onReshaped(stream.to)) continue;
        const gridroute::StreamResult* result = diagram.GetResult(streamHandles.at(stream.id));
        if (result == nullptr || result->status != gridroute::RouteStatus::Routed) continue;
        if (std::find(summary.changed.begin(), summary.changed.end(), stream.id) ==
            summary.changed.end()) {
            summary.changed.push_back(stream.id);
        }
    }
    reshaped.clear();
    summary.searches = report.searches;
    summary.seconds = elapsed.count();
    routingSeconds += summary.seconds;
    // The ports the layer chose become the cells of their ends.
    for (StreamRequest& stream : edited.streams) {
        const gridroute::StreamResult* result = diagram.GetResult(streamHandles.at(stream.id));
        if (result == nullptr) continue;
        for (const bool first : {true, false}) {
            StreamEnd& end = first ? stream.from : stream.to;
            const std::optional<gridroute::PortAt>& port =
                first ? result->fromPort : result->toPort;
            if (!end.port || end.port->choice == PortChoice::None || !port) continue;
            end.x = port->cell.x;
            end.y = port->cell.y;
        }
    }
    return summary;
}

RoutingResult RoutedDrawing::Routes() const {
    RoutingResult result;
    for (const StreamRequest& stream : edited.streams) {
        const gridroute::StreamResult* found = diagram.GetResult(streamHandles.at(stream.id));
        const gridroute::StreamResult routed =
            found != nullptr ? *found : gridroute::StreamResult{};
        RoutedStream out;
        out.routed = routed.status == gridroute::RouteStatus::Routed;
        out.points = routed.points;
        out.tagAnchor = routed.tagAnchor;
        auto chosen = [](const StreamEnd& end, const std::optional<gridroute::PortAt>& port) {
            const bool floats = end.port && end.port->choice != PortChoice::None;
            return floats ? port : std::nullopt;
        };
        out.fromPort = chosen(stream.from, routed.fromPort);
        out.toPort = chosen(stream.to, routed.toPort);
        RoutingSummary& summary = result.summary;
        if (out.routed) {
            ++summary.routed;
            summary.totalLength += routed.length;
            summary.totalBends += routed.bends;
        } else {
            ++summary.failed;
        }
        result.streams.push_back(std::move(out));
    }
    result.summary.seconds = routingSeconds;
    result.summary.measures = gridroute::MeasureDiagram(diagram);
    for (const gridroute::StreamMove& move : diagram.Moves()) {
        MovedStream moved{streamIds.at(move.stream.value), move.inOrder, {}};
        for (const gridroute::StreamId id : move.before)
            moved.before.push_back(streamIds.at(id.value));
        result.moved.push_back(std::move(moved));
    }
    result.warnings = Warnings();
    return result;
}

std::optional<gridroute::StreamResult> RoutedDrawing::Result(const std::string& id) const {
    const auto stream = streamHandles.find(id);
    if (stream == streamHandles.end()) return std::nullopt;
    const gridroute::StreamResult* result = diagram.GetResult(stream->second);
    if (result == nullptr) return std::nullopt;
    return *result;
}

std::vector<DrawingWarning> RoutedDrawing::Warnings() const {
    std::map<std::uint32_t, std::string> blockIds;
    for (const auto& [id, handle] : blockHandles)
        blockIds[handle.value] = id;
    // The streams by id, for the ends the warnings name.
    std::map<std::string, const StreamRequest*> requests;
    if (edited.units) {
        for (const StreamRequest& stream : edited.streams)
            requests[stream.id] = &stream;
    }
    std::vector<DrawingWarning> named;
    for (const gridroute::Warning& warning : diagram.Warnings()) {
        DrawingWarning out;
        out.kind = warning.kind;
        for (const gridroute::BlockId block : {warning.block, warning.otherBlock}) {
            const auto id = blockIds.find(block.value);
            if (id != blockIds.end()) out.blocks.push_back(id->second);
        }
        for (const gridroute::StreamId stream : {warning.stream, warning.otherStream}) {
            const auto id = streamIds.find(stream.value);
            if (id != streamIds.end()) out.streams.push_back(id->second);
        }
        const StreamEnd* end = nullptr;
        if (warning.kind == gridroute::WarningKind::EndInsideBlock && out.streams.size() == 1) {
            const auto request = requests.find(out.streams[0]);
            if (request != requests.end())
                end = warning.firstEnd ? &request->second->from : &request->second->to;
        }
        out.message =
            NamedMessage(warning, out.blocks, out.streams, PositionText(edited, warning.cell, end));
        named.push_back(std::move(out));
    }
    return named;
}

}  // namespace gridroute::drawing
