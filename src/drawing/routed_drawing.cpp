/*
 * Keeps a drawing as a live diagram that can be edited, routed again and read back under the ids
 * of the file. The diagram owns geometry and routes, while maps beside it tie ids to handles and
 * hold what the diagram does not keep, such as labels and the ends as given. An edit line goes
 * through ReadEdit, which parses it against a cached copy of the drawing, then Apply, which
 * changes the diagram and marks that copy out of date. Update then routes, and Routes collects the
 * result. A removed stream keeps its entry in streamIds until Update has reported it.
 */
#include "gridroute/drawing/routed_drawing.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "drawing/drawing_fields.h"
#include "drawing/drawing_scale.h"
#include "drawing/json_text.h"
#include "drawing/message_text.h"
#include "gridroute/diagram/ports.h"
#include "gridroute/drawing/stream_units.h"

namespace gridroute::drawing {

namespace {

// The answer to an edit the diagram refused, in the words of an edits file.
std::string RefusalText(gridroute::Status status) {
    return std::string("the diagram refused the edit (") + gridroute::ToString(status) + ")";
}

// The diagram's warning in the drawing's words: its ids for the handles.
// `where` is the warning's cell as the drawing gives positions.
std::string NamedMessage(const gridroute::Warning& warning, const std::vector<std::string>& blocks,
                         const std::vector<std::string>& streams, const std::string& where) {
    // Warnings passes on only the handles it could name, so each case first checks that it has the
    // ids it is about to index. If one is missing, the diagram's own message is used instead.
    switch (warning.kind) {
        case gridroute::WarningKind::BlocksOverlap:
            if (blocks.size() == 2) {
                return "blocks " + JsonString(blocks[0]) + " and " + JsonString(blocks[1]) +
                       " overlap";
            }
            break;
        case gridroute::WarningKind::EndInsideBlock:
            // `where` brings its own parentheses, so the text reads: stream "a": its first end (3,
            // 4) lies inside block "b".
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
std::string PositionText(int scale, Point cell, const StreamEnd* end) {
    // An exact position may come without a y, so x and y are chosen separately: the exact x can
    // stand beside the y of the cell.
    const std::optional<PointInUnits> exact = end ? ExactEnd(*end) : std::nullopt;
    const double x = exact ? exact->x : UnitOf(cell.x, scale);
    const double y = exact && exact->y ? *exact->y : UnitOf(cell.y, scale);
    return "(" + UnitsText(x) + ", " + UnitsText(y) + ")";
}

}  // namespace

// The object has no line break inside or after it, so the caller ends the line.
std::string TraceLine(int line, const UpdateSummary& update) {
    return "{\"line\": " + std::to_string(line) + ", \"changed\": " + IdArray(update.changed) +
           ", \"removed\": " + IdArray(update.removed) +
           ", \"searches\": " + std::to_string(update.searches) +
           ", \"seconds\": " + SecondsText(update.seconds) + "}";
}

// The order of the loops matters. All blocks go in before any nesting, since a parent may come
// later in the list than its child, and streams go in last, because EndOf looks their blocks up in
// blockHandles.
RoutedDrawing::RoutedDrawing(Drawing drawing)
    : title(std::move(drawing.title)),
      units(drawing.units),
      diagram(drawing.width, drawing.height) {
    for (Block& block : drawing.blocks) {
        // Only the label is moved out of the block: the nesting loop below still reads its id and
        // its parent.
        const gridroute::BlockId handle = diagram.AddBlock(RectOf(block), block.shape).id;
        blockHandles[block.id] = handle;
        blocks[handle.value] = {block.id, std::move(block.label), block.inUnits};
    }
    // The reader checked every nesting: each is taken.
    for (const Block& block : drawing.blocks) {
        if (block.parent.empty()) continue;
        const gridroute::Status nested =
            diagram.SetParent(blockHandles.at(block.id), blockHandles.at(block.parent));
        static_cast<void>(nested);
    }
    for (ExistingStream& line : drawing.existingStreams) {
        const gridroute::LineId handle = diagram.AddFixedLine(line.points).id;
        // The id is copied as a key here before the next line moves it away, so these two lines
        // must keep their order.
        lineHandles[line.id] = handle;
        lineIds[handle.value] = std::move(line.id);
    }
    // The reader refuses every end the diagram would; a stream refused all
    // the same is left out of the drawing.
    for (const StreamRequest& stream : drawing.streams) {
        const gridroute::Status added = AddStream(stream);
        static_cast<void>(added);
    }
}

// Composing the whole drawing for every line would be costly, so the copy is kept between calls
// and only the blocks listed in staleBlocks are refreshed. The parser sees the drawing as it
// stands after the edits applied so far.
bool RoutedDrawing::ReadEdit(const std::string& line, DrawingEdit& edit, std::string& error) {
    if (!reading) {
        // Stream ends are left out, so the copy holds just the ids of the streams.
        reading = Compose(false);
        // Handles may be left over from before the copy was dropped, and one of them may belong to
        // a block removed since, for which blocks.at below would throw. The fresh copy already
        // holds the present state of every block.
        staleBlocks.clear();
    }
    for (const gridroute::BlockId handle : staleBlocks) {
        // The search result is used without a test for the end. That holds because Apply drops the
        // copy whenever a block is added or removed, so a stale block is still in it.
        const std::string& id = blocks.at(handle.value).id;
        *std::find_if(reading->blocks.begin(), reading->blocks.end(),
                      [&id](const Block& block) { return block.id == id; }) = BlockAsDrawn(handle);
    }
    staleBlocks.clear();
    return ParseEdit(line, *reading, edit, error);
}

// Reads the drawing back out of the diagram with all applied edits in it. With `streamEnds` false
// a stream carries only its id, which saves working out its ends and tag.
Drawing RoutedDrawing::Compose(bool streamEnds) const {
    Drawing out;
    out.title = title;
    out.width = diagram.Width();
    out.height = diagram.Height();
    out.units = units;
    // The facts are the diagram's blocks, in its order (of their handles).
    out.blocks.reserve(blocks.size());
    for (const auto& entry : blocks)
        out.blocks.push_back(BlockAsDrawn(gridroute::BlockId{entry.first}));
    for (const gridroute::LineId handle : diagram.FixedLines())
        out.existingStreams.push_back({lineIds.at(handle.value), *diagram.GetFixedLine(handle)});
    // Routes walks the same order, so the streams composed here match its result index by index,
    // as long as no edit or update comes between the two calls.
    const std::vector<gridroute::StreamId> order = diagram.Order();
    out.streams.reserve(order.size());
    for (const gridroute::StreamId handle : order) {
        if (streamEnds) {
            out.streams.push_back(StreamAsDrawn(handle));
        } else {
            out.streams.emplace_back();
            out.streams.back().id = streamIds.at(handle.value);
        }
    }
    return out;
}

// Place, size, shape and parent are asked of the diagram, because edits change them there. Id,
// label and the figures in units come from the facts kept here. A block without a parent gets an
// empty parent id, the same form the constructor reads.
Block RoutedDrawing::BlockAsDrawn(gridroute::BlockId handle) const {
    const BlockFacts& facts = blocks.at(handle.value);
    const gridroute::Rect rect = *diagram.GetBlock(handle);
    Block block;
    block.id = facts.id;
    block.label = facts.label;
    block.x = rect.x;
    block.y = rect.y;
    block.width = rect.width;
    block.height = rect.height;
    block.inUnits = facts.inUnits;
    block.shape = *diagram.GetShape(handle);
    if (const std::optional<gridroute::BlockId> parent = diagram.GetParent(handle))
        block.parent = blocks.at(parent->value).id;
    return block;
}

// Gives the stream as the file would describe it now. The ends are kept as given, but for an end
// on a port the cell is brought up to date, since the block may have moved or the router may have
// chosen another port.
StreamRequest RoutedDrawing::StreamAsDrawn(gridroute::StreamId handle) const {
    const StreamFacts& facts = streams.at(handle.value);
    const gridroute::StreamSpec spec = *diagram.GetStream(handle);
    const gridroute::StreamResult& result = *diagram.GetResult(handle);
    StreamRequest stream;
    stream.id = streamIds.at(handle.value);
    for (const bool first : {true, false}) {
        const StreamEnd& given = first ? facts.from : facts.to;
        StreamEnd& drawn = first ? stream.from : stream.to;
        drawn = given;
        // An end at a point does not depend on a block, so its given position stands.
        if (!given.port) continue;
        const PortRef& port = *given.port;
        const std::optional<gridroute::PortAt>& chosen = first ? result.fromPort : result.toPort;
        Point cell{given.x, given.y};
        // A port fixed by the file is worked out again from the block's present rectangle, so it
        // follows a moved or resized block even before the next Update.
        if (port.choice == PortChoice::None) {
            const gridroute::Rect rect = *diagram.GetBlock((first ? spec.from : spec.to).block);
            cell = PortCell(rect, port.side, PortOffset(rect, port.side, port.offset));
        } else if (facts.routed && chosen) {
            // A port left to the router lies where the last routing put it. Until an Update has
            // run with the present ends, `routed` is false and the given x and y are kept, since
            // any port in the result could belong to earlier ends.
            cell = chosen->cell;
        }
        drawn.x = cell.x;
        drawn.y = cell.y;
    }
    if (spec.tag) stream.tag = StreamTag{spec.tag->text, spec.tag->size};
    return stream;
}

// An unknown id gives an empty optional, and so does the id of a removed stream, because
// ForgetRemovedStreams drops its handle.
std::optional<StreamRequest> RoutedDrawing::Stream(const std::string& id) const {
    const auto handle = streamHandles.find(id);
    if (handle == streamHandles.end()) return std::nullopt;
    return StreamAsDrawn(handle->second);
}

// The drawing handed to StreamUnits holds at most two blocks, so the cost of asking for one stream
// does not grow with the number of blocks.
std::optional<StreamInUnits> RoutedDrawing::ResultInUnits(const std::string& id) const {
    const auto handle = streamHandles.find(id);
    if (handle == streamHandles.end()) return std::nullopt;
    const StreamRequest stream = StreamAsDrawn(handle->second);
    // StreamUnits reads of the drawing its units and the blocks the ends are on.
    Drawing around;
    around.width = diagram.Width();
    around.height = diagram.Height();
    around.units = units;
    for (const StreamEnd* end : {&stream.from, &stream.to}) {
        if (end->port) around.blocks.push_back(BlockAsDrawn(blockHandles.at(end->port->block)));
    }
    return StreamUnits(around, stream, *diagram.GetResult(handle->second));
}

// The blocks must be registered first: an id missing from blockHandles makes `at` throw.
gridroute::End RoutedDrawing::EndOf(const StreamEnd& end) const {
    if (end.port) {
        const gridroute::BlockId block = blockHandles.at(end.port->block);
        // `choice` says what is left to the router: side and offset, the offset along a given
        // side, or nothing. In the last case the port is passed on exactly as given.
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
    // An end with a free y fixes only its column, so its y is not passed on.
    return end.freeY ? gridroute::End::OnColumn(end.x) : gridroute::End::AtPoint(end.x, end.y);
}

// The maps are filled only after the diagram has taken the stream, so a refused one leaves nothing
// to undo.
gridroute::Status RoutedDrawing::AddStream(const StreamRequest& stream) {
    const std::optional<gridroute::Tag> tag =
        stream.tag
            ? std::optional<gridroute::Tag>(gridroute::Tag{stream.tag->text, stream.tag->size})
            : std::nullopt;
    const gridroute::Added<gridroute::StreamId> added =
        diagram.AddStream(EndOf(stream.from), EndOf(stream.to), tag);
    if (added.status != gridroute::Status::Ok) return added.status;
    streamHandles[stream.id] = added.id;
    streamIds[added.id.value] = stream.id;
    // The last value is `routed`: no port has been chosen for these ends yet, and Update sets it.
    streams[added.id.value] = {stream.from, stream.to, false};
    return added.status;
}

// Called after a move or resize was refused. The same place is put to the diagram again as a
// check, because the answer to a check says more than a status: which axis is at fault, or which
// stream and which of its ends.
std::string RoutedDrawing::PlaceRefusal(const DrawingEdit& edit) const {
    const gridroute::BlockId handle = blockHandles.at(edit.id);
    const bool move = edit.op == EditOp::MoveBlock;
    const gridroute::PlaceAnswer answer =
        move ? diagram.CheckMove(handle, edit.block.x, edit.block.y)
             : diagram.CheckResize(handle, edit.block.width, edit.block.height);
    if (move && answer.status == gridroute::Status::BlockOutsideGrid) {
        const gridroute::Rect rect = *diagram.GetBlock(handle);
        const bool x = answer.alongX;
        // Moving a block of width 4 to x 8 in a grid of 10 columns gives "x: 8 puts the block
        // outside the grid (its width of 4 reaches past the last of the 10 columns)".
        return std::string(x ? "x" : "y") + ": " + std::to_string(x ? edit.block.x : edit.block.y) +
               " puts the block outside the grid (its " + (x ? "width" : "height") + " of " +
               std::to_string(x ? rect.width : rect.height) + " reaches past the last of the " +
               std::to_string(x ? diagram.Width() : diagram.Height()) + " " +
               (x ? "columns" : "rows") + ")";
    }
    if (!move && answer.status == gridroute::Status::BadEnd) {
        const StreamFacts& facts = streams.at(answer.stream.value);
        // The port and, below, its offset are read without a test. This relies on a resize
        // answering BadEnd only for an end on a port with a fixed offset, as a floating one has no
        // offset to lose.
        const PortRef& port = *(answer.firstEnd ? facts.from : facts.to).port;
        // Offsets on the left and right sides run along the height, and on the other two along the
        // width, so the side tells which field of the edit to name.
        const bool upright = port.side == Side::Left || port.side == Side::Right;
        return std::string(upright ? "height" : "width") + ": leaves the port of stream " +
               Quoted(streamIds.at(answer.stream.value)) + " (" +
               (answer.firstEnd ? "from" : "to") + ", offset " + std::to_string(*port.offset) +
               ") off the block's " + SideName(port.side) + " side";
    }
    return RefusalText(answer.status);
}

// Asks the diagram about every known stream, because removing a block can take along streams that
// the edit does not name. streamIds is left alone: Update still needs the ids to report the
// removals.
void RoutedDrawing::ForgetRemovedStreams() {
    for (auto stream = streams.begin(); stream != streams.end();) {
        if (diagram.GetStream(gridroute::StreamId{stream->first})) {
            ++stream;
            continue;
        }
        // The id is looked up through the handle before the entry is erased, and erase gives the
        // next position to go on from.
        streamHandles.erase(streamIds.at(stream->first));
        stream = streams.erase(stream);
    }
}

// Make does the work, and this keeps the copy used by ReadEdit in step. A refused edit returns
// early and leaves the copy as it was.
EditAnswer RoutedDrawing::Apply(const DrawingEdit& edit) {
    const EditAnswer answer = Make(edit);
    if (answer.status != gridroute::Status::Ok) return answer;
    // A move, a resize or a new shape changes one block of the drawing lines
    // are read against; any other edit, which objects it holds.
    if (edit.op == EditOp::MoveBlock || edit.op == EditOp::ResizeBlock ||
        edit.op == EditOp::SetShape) {
        // Without a copy there is nothing to refresh, since the next ReadEdit composes one from
        // the present state. A block edited twice is listed twice and merely refreshed twice.
        if (reading) staleBlocks.push_back(blockHandles.at(edit.id));
    } else {
        reading.reset();
    }
    return answer;
}

// `status` refers to the field in `answer`, so setting it sets the answer. A case that leaves the
// switch with a refusal gets the general text at the end, while a refused move or resize brings
// its own message from PlaceRefusal. Ids are looked up with `at`, so the edit must have been
// checked against the present drawing, as ReadEdit does.
EditAnswer RoutedDrawing::Make(const DrawingEdit& edit) {
    EditAnswer answer;
    gridroute::Status& status = answer.status;
    switch (edit.op) {
        case EditOp::MoveBlock:
        case EditOp::ResizeBlock: {
            const gridroute::BlockId handle = blockHandles.at(edit.id);
            status = edit.op == EditOp::MoveBlock
                         ? diagram.MoveBlock(handle, edit.block.x, edit.block.y)
                         : diagram.ResizeBlock(handle, edit.block.width, edit.block.height);
            if (status != gridroute::Status::Ok) {
                answer.message = PlaceRefusal(edit);
                return answer;
            }
            // The figures in units change only once the diagram has taken the edit, so a refusal
            // leaves them matching the old rectangle.
            blocks.at(handle.value).inUnits = edit.block.inUnits;
            return answer;
        }
        case EditOp::SetShape: {
            const gridroute::BlockId handle = blockHandles.at(edit.id);
            const std::optional<Shape> before = diagram.GetShape(handle);
            status = diagram.SetShape(handle, edit.block.shape);
            if (status != gridroute::Status::Ok) break;
            // Setting the shape a block already has is not recorded, so the next Update does not
            // list its streams as changed for it.
            if (before != edit.block.shape) reshaped.insert(edit.id);
            return answer;
        }
        case EditOp::AddBlock: {
            const gridroute::Added<gridroute::BlockId> added =
                diagram.AddBlock(RectOf(edit.block), edit.block.shape);
            status = added.status;
            if (status != gridroute::Status::Ok) break;
            if (!edit.block.parent.empty()) {
                // ParseEdit checked the parent; a refusal all the same takes the block back.
                status = diagram.SetParent(added.id, blockHandles.at(edit.block.parent));
                if (status != gridroute::Status::Ok) {
                    static_cast<void>(diagram.RemoveBlock(added.id));
                    break;
                }
            }
            // The maps are filled only after the nesting was accepted, so a block taken back above
            // leaves no id behind.
            blockHandles[edit.id] = added.id;
            blocks[added.id.value] = {edit.id, edit.block.label, edit.block.inUnits};
            return answer;
        }
        case EditOp::SetParent: {
            std::optional<gridroute::BlockId> parent;
            // An empty parent id leaves `parent` unset, which takes the block out of its parent.
            if (!edit.block.parent.empty()) parent = blockHandles.at(edit.block.parent);
            status = diagram.SetParent(blockHandles.at(edit.id), parent);
            break;
        }
        case EditOp::RemoveBlock: {
            const gridroute::BlockId handle = blockHandles.at(edit.id);
            status = diagram.RemoveBlock(handle);
            if (status != gridroute::Status::Ok) break;
            blockHandles.erase(edit.id);
            blocks.erase(handle.value);
            // Otherwise a new block added under the same id before the next Update would count as
            // reshaped.
            reshaped.erase(edit.id);
            // Streams that went with the block must lose their handles too, or a later lookup by
            // id would reach a stream the diagram no longer has.
            ForgetRemovedStreams();
            return answer;
        }
        case EditOp::AddStream: {
            StreamRequest stream;
            stream.id = edit.id;
            stream.from = edit.from;
            stream.to = edit.to;
            stream.tag = edit.tag;
            status = AddStream(stream);
            break;
        }
        case EditOp::RemoveStream:
            status = diagram.RemoveStream(streamHandles.at(edit.id));
            if (status != gridroute::Status::Ok) break;
            ForgetRemovedStreams();
            return answer;
        case EditOp::SetEnds: {
            const gridroute::StreamId handle = streamHandles.at(edit.id);
            status = diagram.SetEnds(handle, EndOf(edit.from), EndOf(edit.to));
            if (status != gridroute::Status::Ok) break;
            // `routed` goes back to false, because the ports in the last result were chosen for
            // the old ends.
            streams.at(handle.value) = {edit.from, edit.to, false};
            return answer;
        }
        case EditOp::AddExisting: {
            const gridroute::Added<gridroute::LineId> added = diagram.AddFixedLine(edit.points);
            status = added.status;
            if (status != gridroute::Status::Ok) break;
            lineHandles[edit.id] = added.id;
            lineIds[added.id.value] = edit.id;
            return answer;
        }
        case EditOp::RemoveExisting: {
            const gridroute::LineId handle = lineHandles.at(edit.id);
            status = diagram.RemoveFixedLine(handle);
            if (status != gridroute::Status::Ok) break;
            lineHandles.erase(edit.id);
            lineIds.erase(handle.value);
            return answer;
        }
    }
    if (status != gridroute::Status::Ok) answer.message = RefusalText(status);
    return answer;
}

// Brings the routes up to date with the edits made since the last call and translates the report
// from handles to ids. Only the diagram's own work is timed, not the translation.
UpdateSummary RoutedDrawing::Update(const RoutingProgress& progress) {
    const auto started = std::chrono::steady_clock::now();
    // An empty callback selects the overload without progress.
    const gridroute::UpdateReport report = progress ? diagram.Update(progress) : diagram.Update();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    UpdateSummary summary;
    for (const gridroute::StreamId id : report.changed)
        summary.changed.push_back(streamIds.at(id.value));
    for (const gridroute::StreamId id : report.removed) {
        const auto known = streamIds.find(id.value);
        summary.removed.push_back(known->second);
        // This is the last use of a removed stream's id, so the entry goes now. Entries are keyed
        // by handle, so a newer stream under the same id keeps its own.
        streamIds.erase(known);
    }
    // A new shape moves where the ends on it meet its outline, not the cells.
    auto onReshaped = [this](const StreamEnd& end) {
        return end.port && reshaped.count(end.port->block) != 0;
    };
    for (auto& entry : streams) {
        // The ports chosen from now on are those of the stream's present ends.
        entry.second.routed = true;
    }
    // With no shape changed the loop gets an empty list and the streams are not walked at all.
    for (const gridroute::StreamId handle :
         reshaped.empty() ? std::vector<gridroute::StreamId>() : diagram.Order()) {
        const StreamFacts& facts = streams.at(handle.value);
        if (!onReshaped(facts.from) && !onReshaped(facts.to)) continue;
        const std::string& id = streamIds.at(handle.value);
        // A failed stream has no route whose ends could shift, so a new shape does not change it.
        if (diagram.GetResult(handle)->status != gridroute::RouteStatus::Routed) continue;
        // The router may already have reported the stream, and it should be listed once.
        if (std::find(summary.changed.begin(), summary.changed.end(), id) ==
            summary.changed.end()) {
            summary.changed.push_back(id);
        }
    }
    // Each new shape is reported by one Update only.
    reshaped.clear();
    summary.searches = report.searches;
    summary.seconds = elapsed.count();
    // The sum over all updates is what Routes gives as the routing time, while the summary here
    // holds this call alone.
    routingSeconds += summary.seconds;
    return summary;
}

// Collects the state left by the last Update without routing anything. Lengths and bends are
// summed over routed streams only, so a failed one counts just in `failed`.
RoutingResult RoutedDrawing::Routes() const {
    RoutingResult result;
    for (const gridroute::StreamId handle : diagram.Order()) {
        const StreamFacts& facts = streams.at(handle.value);
        const gridroute::StreamResult& routed = *diagram.GetResult(handle);
        RoutedStream out;
        out.routed = routed.status == gridroute::RouteStatus::Routed;
        out.points = routed.points;
        out.tagAnchor = routed.tagAnchor;
        auto chosen = [](const StreamEnd& end, const std::optional<gridroute::PortAt>& port) {
            // Only a port the router had a say in is reported. One fixed by the file is left out,
            // and the routes file then has no "from_port" or "to_port" for that end.
            const bool floats = end.port && end.port->choice != PortChoice::None;
            return floats ? port : std::nullopt;
        };
        out.fromPort = chosen(facts.from, routed.fromPort);
        out.toPort = chosen(facts.to, routed.toPort);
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
        // The ids in `before` are filled in next, in the order the diagram gives them.
        MovedStream moved{streamIds.at(move.stream.value), move.inOrder, {}};
        for (const gridroute::StreamId id : move.before)
            moved.before.push_back(streamIds.at(id.value));
        result.moved.push_back(std::move(moved));
    }
    result.warnings = Warnings();
    return result;
}

// The pointer leads into the diagram and is not a copy; an unknown id gives null.
const gridroute::StreamResult* RoutedDrawing::Result(const std::string& id) const {
    const auto stream = streamHandles.find(id);
    return stream == streamHandles.end() ? nullptr : diagram.GetResult(stream->second);
}

// Translates the diagram's warnings into ids and messages that name them.
std::vector<DrawingWarning> RoutedDrawing::Warnings() const {
    const int scale = units ? units->scale : 1;
    std::vector<DrawingWarning> named;
    for (const gridroute::Warning& warning : diagram.Warnings()) {
        DrawingWarning out;
        out.kind = warning.kind;
        // The order matters: NamedMessage takes the first id as the child and the second as its
        // parent. A handle that names no known block is skipped, so the list may hold fewer than
        // two ids.
        for (const gridroute::BlockId block : {warning.block, warning.otherBlock}) {
            const auto facts = blocks.find(block.value);
            if (facts != blocks.end()) out.blocks.push_back(facts->second.id);
        }
        for (const gridroute::StreamId stream : {warning.stream, warning.otherStream}) {
            const auto id = streamIds.find(stream.value);
            if (id != streamIds.end()) out.streams.push_back(id->second);
        }
        // The end a warning names is written where the file put it.
        const StreamEnd* end = nullptr;
        // The end is looked up only for a warning that names exactly one stream; for the others
        // `end` stays null and PositionText writes the cell.
        if (warning.kind == gridroute::WarningKind::EndInsideBlock && out.streams.size() == 1) {
            const StreamFacts& facts = streams.at(warning.stream.value);
            end = warning.firstEnd ? &facts.from : &facts.to;
        }
        out.message =
            NamedMessage(warning, out.blocks, out.streams, PositionText(scale, warning.cell, end));
        named.push_back(std::move(out));
    }
    return named;
}

}  // namespace gridroute::drawing
