/*
 * Turns the JSON values of a drawing into blocks, lines, ends and tags, checking each against the
 * grid and against what the drawing already holds. The small readers check one number or pair, and
 * the larger ones combine them and pass along the path of the value for the error text. Blocks
 * must be in the drawing before ends that name them are read. Ids are looked up by a scan of the
 * drawing until AddBlock or AddStreamId builds an index, which from then on is the only source.
 */
#include "drawing/drawing_fields.h"

#include <limits>

#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/diagram/ports.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

// Serves both directions, so the name that ParseSide accepts is the one SideName gives back.
const struct {
    const char* name;
    Side side;
} kSides[] = {
    {"left", Side::Left}, {"right", Side::Right}, {"top", Side::Top}, {"bottom", Side::Bottom}};

int ReadAnyInt(const json& value, const std::string& where) {
    return ReadInt(value, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Reads with the full int range first, so that a coordinate outside the grid gets the message
// below, which names the grid's limits.
int ReadInGrid(const json& value, const std::string& where, int limit) {
    const int coordinate = ReadAnyInt(value, where);
    if (coordinate < 0 || coordinate >= limit) {
        Fail(where, std::to_string(coordinate) + " lies outside the grid (0 to " +
                        std::to_string(limit - 1) + ")");
    }
    return coordinate;
}

Rect RectOf(const Block& block) {
    return {block.x, block.y, block.width, block.height};
}

}  // namespace

std::string PointText(const Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

bool ParseSide(const std::string& text, Side& side) {
    for (const auto& entry : kSides) {
        if (text == entry.name) {
            side = entry.side;
            return true;
        }
    }
    return false;
}

// The text is a literal and stays valid for the whole run. The final return covers a value that
// the table does not hold.
const char* SideName(Side side) {
    for (const auto& entry : kSides) {
        if (side == entry.side) return entry.name;
    }
    return "bottom";
}

DrawingFields::DrawingFields(const Drawing& drawing) : drawing(drawing) {}

// Gives the block's index in drawing.blocks, or nothing for an unknown id. Once the index exists,
// a block put into the drawing without a call to AddBlock is not found here.
std::optional<std::size_t> DrawingFields::BlockPlace(const std::string& id) const {
    if (blocksIndexed) {
        const auto found = blockPlaces.find(id);
        if (found == blockPlaces.end()) return std::nullopt;
        return found->second;
    }
    for (std::size_t i = 0; i < drawing.blocks.size(); ++i) {
        if (drawing.blocks[i].id == id) return i;
    }
    return std::nullopt;
}

// Existing and new streams share one set of ids. The result is the path of the stream that holds
// the id, ready for an error message, and not a number.
std::optional<std::string> DrawingFields::StreamPlace(const std::string& id) const {
    if (streamsIndexed) {
        const auto found = streamIds.find(id);
        if (found == streamIds.end()) return std::nullopt;
        return found->second;
    }
    for (std::size_t i = 0; i < drawing.existingStreams.size(); ++i) {
        if (drawing.existingStreams[i].id == id) return ElementPath("existing_streams", i);
    }
    for (std::size_t i = 0; i < drawing.streams.size(); ++i) {
        if (drawing.streams[i].id == id) return ElementPath("streams", i);
    }
    return std::nullopt;
}

Block DrawingFields::ReadBlock(const json& value, const std::string& where) const {
    ExpectObject(value, where, {"id", "label", "x", "y", "width", "height"});
    Block block;
    block.id = ReadName(RequiredMember(value, where, "id"), FieldPath(where, "id"));
    if (const json* label = OptionalMember(value, "label")) {
        block.label = ReadString(*label, FieldPath(where, "label"));
    }
    block.x = ReadCoordinate(value, where, "x", drawing.width);
    block.y = ReadCoordinate(value, where, "y", drawing.height);
    // The position is read first because it sets the room that is left: in a grid 100 wide, a
    // block at x = 90 may be at most 10 wide. The room is at least 1, since the corner lies inside
    // the grid.
    block.width = ReadExtent(value, where, "width", drawing.width - block.x);
    block.height = ReadExtent(value, where, "height", drawing.height - block.y);
    // Looks among the blocks known so far, so the new block must not be added before this check.
    if (const std::optional<std::size_t> known = BlockPlace(block.id)) {
        Fail(FieldPath(where, "id"), "duplicate block id " + Quoted(block.id) + " (also blocks[" +
                                         std::to_string(*known) + "])");
    }
    return block;
}

// `existingPoints` is the running total over all existing streams; the caller passes the same
// counter for each line. It grows before the limit is tested and before any point is read, so a
// line that is too long is refused without being built.
std::vector<Point> DrawingFields::ReadLinePoints(const json& points, const std::string& where,
                                                 std::size_t& existingPoints) const {
    ExpectArray(points, where);
    if (points.size() < 2) Fail(where, "needs at least two points");
    existingPoints += points.size();
    if (existingPoints > static_cast<std::size_t>(kMaxExistingPoints)) {
        Fail(where, "more than the limit of " + std::to_string(kMaxExistingPoints) +
                        " points (all existing streams together)");
    }
    std::vector<Point> line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string pointWhere = ElementPath(where, i);
        const Point point = ReadPointPair(points[i], pointWhere);
        if (i > 0) {
            const Point& previous = line.back();
            // One equal coordinate is enough, so a repeated point passes as a segment of no
            // length.
            if (previous.x != point.x && previous.y != point.y) {
                Fail(pointWhere, "the segment from " + PointText(previous) + " to " +
                                     PointText(point) + " is neither horizontal nor vertical");
            }
        }
        line.push_back(point);
    }
    return line;
}

StreamEnd DrawingFields::ReadEnd(const json& value, const std::string& where) const {
    // The presence of "block" alone decides between the two forms of an end; any other value, even
    // one that is no object, is judged as a point.
    if (value.is_object() && value.contains("block")) return ReadPort(value, where);
    ExpectObject(value, where, {"x", "y"});
    StreamEnd end;
    end.x = ReadCoordinate(value, where, "x", drawing.width);
    const json& y = RequiredMember(value, where, "y");
    if (y.is_string()) {
        if (y.get<std::string>() != "free") {
            Fail(FieldPath(where, "y"),
                 "expected an integer or \"free\", got " + Quoted(y.get<std::string>()));
        }
        // The row is left open, so end.y is not set and freeY must be looked at first.
        end.freeY = true;
    } else {
        end.y = ReadCoordinate(value, where, "y", drawing.height);
    }
    return end;
}

void DrawingFields::CheckEnds(const StreamEnd& from, const StreamEnd& to,
                              const std::string& where) const {
    if (from.freeY && to.freeY) Fail(where, "both ends are free in y; at most one end may be");
}

StreamEnd DrawingFields::ReadPort(const json& value, const std::string& where) const {
    ExpectObject(value, where, {"block", "side", "offset"});
    const std::string blockWhere = FieldPath(where, "block");
    // Refers to an element of drawing.blocks, so no block may be added while it is in use.
    const Block& block =
        drawing.blocks[FindBlock(RequiredMember(value, where, "block"), blockWhere)];
    const std::string sideWhere = FieldPath(where, "side");
    const std::string sideText = ReadString(RequiredMember(value, where, "side"), sideWhere);
    PortRef port;
    port.block = block.id;
    if (!ParseSide(sideText, port.side)) {
        Fail(sideWhere, Quoted(sideText) + " is not one of left, right, top, bottom");
    }
    const Rect rect = RectOf(block);
    // The side has to be known by now, as it sets the range: a block 6 wide and 3 high takes
    // offsets 0 to 2 on the left and 0 to 5 on the top.
    if (const json* given = OptionalMember(value, "offset")) {
        port.offset =
            ReadInt(*given, FieldPath(where, "offset"), 0, SideLength(rect, port.side) - 1);
    }
    // The port keeps the offset just as given or absent, while PortOffset settles the one used for
    // the cell. The end carries both the cell and the port.
    const Point cell = PortCell(rect, port.side, PortOffset(rect, port.side, port.offset));
    StreamEnd end;
    end.x = cell.x;
    end.y = cell.y;
    end.port = port;
    return end;
}

StreamTag DrawingFields::ReadTag(const json& value, const std::string& where) const {
    StreamTag tag;
    // A plain string is the short form, with the size left at its default.
    if (value.is_string()) {
        tag.text = ReadName(value, where);
        return tag;
    }
    ExpectObject(value, where, {"text", "size"});
    tag.text = ReadName(RequiredMember(value, where, "text"), FieldPath(where, "text"));
    if (const json* size = OptionalMember(value, "size")) {
        tag.size = ReadInt(*size, FieldPath(where, "size"), 1, kMaxTagSize);
    }
    return tag;
}

// Only checks that the id is new. It is AddStreamId that records it, so two equal ids read without
// that call or an addition to the drawing in between would both pass.
std::string DrawingFields::ReadNewStreamId(const json& value, const std::string& where) const {
    std::string id = ReadName(value, where);
    if (const std::optional<std::string> known = StreamPlace(id)) {
        Fail(where, "duplicate stream id " + Quoted(id) + " (also " + *known + ")");
    }
    return id;
}

int DrawingFields::ReadCoordinate(const json& object, const std::string& where, const char* key,
                                  int limit) {
    return ReadInGrid(RequiredMember(object, where, key), FieldPath(where, key), limit);
}

int DrawingFields::ReadExtent(const json& object, const std::string& where, const char* key,
                              int room) {
    const std::string keyWhere = FieldPath(where, key);
    const int extent = ReadAnyInt(RequiredMember(object, where, key), keyWhere);
    if (extent < 1) Fail(keyWhere, "must be at least 1, got " + std::to_string(extent));
    // Comparing with the room left avoids the sum of position and extent, which could overflow for
    // a huge extent.
    if (extent > room) {
        Fail(keyWhere, std::to_string(extent) + " reaches outside the grid (at most " +
                           std::to_string(room) + " from the block's corner)");
    }
    return extent;
}

std::size_t DrawingFields::FindBlock(const json& value, const std::string& where) const {
    const std::string id = ReadName(value, where);
    const std::optional<std::size_t> place = BlockPlace(id);
    // The dereference below relies on Fail not returning.
    if (!place) Fail(where, "unknown block " + Quoted(id));
    return *place;
}

// The first call indexes all blocks already in the drawing, later calls add just one. An id that
// is already present keeps its first place, so it does not matter whether the block was put into
// the drawing before or after the first call.
void DrawingFields::AddBlock(const std::string& id, std::size_t place) {
    if (!blocksIndexed) {
        for (std::size_t i = 0; i < drawing.blocks.size(); ++i)
            blockPlaces.emplace(drawing.blocks[i].id, i);
        blocksIndexed = true;
    }
    blockPlaces.emplace(id, place);
}

// Works as AddBlock does, but stores paths: the third new stream gets the path that ElementPath
// makes from "streams" and 2. Existing streams go in first, so on equal ids their path is the one
// kept, as in the scan of StreamPlace.
void DrawingFields::AddStreamId(const std::string& id, const std::string& where) {
    if (!streamsIndexed) {
        for (std::size_t i = 0; i < drawing.existingStreams.size(); ++i)
            streamIds.emplace(drawing.existingStreams[i].id, ElementPath("existing_streams", i));
        for (std::size_t i = 0; i < drawing.streams.size(); ++i)
            streamIds.emplace(drawing.streams[i].id, ElementPath("streams", i));
        streamsIndexed = true;
    }
    streamIds.emplace(id, where);
}

Point DrawingFields::ReadPointPair(const json& value, const std::string& where) const {
    // The size must be tested before the elements are read, because indexing a constant JSON array
    // past its end is undefined.
    if (!value.is_array() || value.size() != 2) Fail(where, "expected a pair [x, y]");
    return {ReadInGrid(value[0], ElementPath(where, 0), drawing.width),
            ReadInGrid(value[1], ElementPath(where, 1), drawing.height)};
}

}  // namespace gridroute::drawing
