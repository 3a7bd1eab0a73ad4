#include "drawing/drawing_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "drawing/drawing_scale.h"
#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/diagram/ports.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

const struct {
    const char* name;
    Side side;
} kSides[] = {
    {"left", Side::Left}, {"right", Side::Right}, {"top", Side::Top}, {"bottom", Side::Bottom}};

int ReadAnyInt(const json& value, const std::string& where) {
    return ReadInt(value, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ReadInGrid(const json& value, const std::string& where, int limit) {
    const int coordinate = ReadAnyInt(value, where);
    if (coordinate < 0 || coordinate >= limit) {
        Fail(where, std::to_string(coordinate) + " lies outside the grid (0 to " +
                        std::to_string(limit - 1) + ")");
    }
    return coordinate;
}

// True for the y "free"; any other text is refused (`number` names what
// else the y may be).
bool IsFree(const json& y, const std::string& where, const char* number) {
    if (!y.is_string()) return false;
    if (y.get<std::string>() != "free") {
        Fail(where, std::string("expected ") + number + " or \"free\", got " +
                        Quoted(y.get<std::string>()));
    }
    return true;
}

// A number of units for a message, in at most ten significant digits.
std::string NumberText(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", units);
    return text;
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

Shape DrawingFields::ReadShape(const json& block, const std::string& where) {
    const json* value = OptionalMember(block, "shape");
    if (value == nullptr) return Shape::Rectangle;
    const std::string shapeWhere = FieldPath(where, "shape");
    const std::string text = ReadString(*value, shapeWhere);
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse, Shape::Diamond}) {
        if (text == ShapeName(shape)) return shape;
    }
    Fail(shapeWhere, Quoted(text) + " is not one of rectangle, ellipse, diamond");
}

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Ellipse:
            return "ellipse";
        case Shape::Diamond:
            return "diamond";
        case Shape::Rectangle:
            break;
    }
    return "rectangle";
}

const char* SideName(Side side) {
    for (const auto& entry : kSides) {
        if (side == entry.side) return entry.name;
    }
    return "bottom";
}

DrawingFields::DrawingFields(const Drawing& drawing) : drawing(drawing) {}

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
    if (drawing.units) return ReadBlockInUnits(value, where);
    ExpectObject(value, where, {"id", "label", "x", "y", "width", "height", "shape", "parent"});
    Block block;
    block.id = ReadName(RequiredMember(value, where, "id"), FieldPath(where, "id"));
    if (const json* label = OptionalMember(value, "label")) {
        block.label = ReadString(*label, FieldPath(where, "label"));
    }
    if (const json* parent = OptionalMember(value, "parent")) {
        block.parent = ReadName(*parent, FieldPath(where, "parent"));
    }
    block.x = ReadCoordinate(value, where, "x", drawing.width);
    block.y = ReadCoordinate(value, where, "y", drawing.height);
    block.width = ReadExtent(value, where, "width", drawing.width - block.x);
    block.height = ReadExtent(value, where, "height", drawing.height - block.y);
    block.shape = ReadShape(value, where);
    if (const std::optional<std::size_t> known = BlockPlace(block.id)) {
        Fail(FieldPath(where, "id"), "duplicate block id " + Quoted(block.id) + " (also blocks[" +
                                         std::to_string(*known) + "])");
    }
    return block;
}

void DrawingFields::CheckNesting() const {
    const std::vector<Block>& blocks = drawing.blocks;
    std::vector<std::size_t> parents(blocks.size(), blocks.size());  // none: the count
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].parent.empty()) continue;
        CheckParent(blocks[i], FieldPath(ElementPath("blocks", i), "parent"));
        parents[i] = *BlockPlace(blocks[i].parent);
    }
    // A loop of parents, found in one walk over them all: each walk up stops
    // at a block already known to lead to none.
    enum class Walk { Unknown, Walking, NoLoop };
    std::vector<Walk> state(blocks.size(), Walk::Unknown);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::size_t at = i;
        while (at < blocks.size() && state[at] == Walk::Unknown) {
            state[at] = Walk::Walking;
            at = parents[at];
        }
        if (at < blocks.size() && state[at] == Walk::Walking) {
            Fail(FieldPath(ElementPath("blocks", at), "parent"),
                 "block " + Quoted(blocks[at].id) + " would be nested in itself");
        }
        for (at = i; at < blocks.size() && state[at] == Walk::Walking; at = parents[at])
            state[at] = Walk::NoLoop;
    }
}

void DrawingFields::CheckParent(const Block& child, const std::string& where) const {
    const std::optional<std::size_t> parent = BlockPlace(child.parent);
    if (!parent) Fail(where, "unknown block " + Quoted(child.parent));
    const Block& outer = drawing.blocks[*parent];
    const bool inside = child.x >= outer.x && child.y >= outer.y &&
                        child.x + child.width <= outer.x + outer.width &&
                        child.y + child.height <= outer.y + outer.height;
    if (!inside) {
        Fail(where,
             "block " + Quoted(child.id) + " does not lie inside block " + Quoted(child.parent));
    }
}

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
    if (value.is_object() && value.contains("block")) return ReadPort(value, where);
    if (drawing.units) return ReadPointInUnits(value, where);
    ExpectObject(value, where, {"x", "y"});
    StreamEnd end;
    end.x = ReadCoordinate(value, where, "x", drawing.width);
    end.freeY = IsFree(RequiredMember(value, where, "y"), FieldPath(where, "y"), "an integer");
    if (!end.freeY) end.y = ReadCoordinate(value, where, "y", drawing.height);
    return end;
}

void DrawingFields::CheckEnds(const StreamEnd& from, const StreamEnd& to,
                              const std::string& where) const {
    if (from.freeY && to.freeY) Fail(where, "both ends are free in y; at most one end may be");
}

StreamEnd DrawingFields::ReadPort(const json& value, const std::string& where) const {
    ExpectObject(value, where, {"block", "side", "offset"});
    const std::string blockWhere = FieldPath(where, "block");
    const Block& block =
        drawing.blocks[FindBlock(RequiredMember(value, where, "block"), blockWhere)];
    PortRef port;
    port.block = block.id;
    const Rect rect = RectOf(block);
    const json* side = OptionalMember(value, "side");
    const json* offset = OptionalMember(value, "offset");
    StreamEnd end;
    if (side == nullptr) {
        // On the block: the layer chooses side and offset.
        if (offset != nullptr) Fail(FieldPath(where, "offset"), "needs a side");
        port.choice = PortChoice::SideAndOffset;
        end.x = block.x + (block.width - 1) / 2;
        end.y = block.y + (block.height - 1) / 2;
        end.port = port;
        return end;
    }
    const std::string sideWhere = FieldPath(where, "side");
    const std::string sideText = ReadString(*side, sideWhere);
    if (!ParseSide(sideText, port.side)) {
        Fail(sideWhere, Quoted(sideText) + " is not one of left, right, top, bottom");
    }
    if (offset != nullptr && offset->is_string()) {
        if (offset->get<std::string>() != "auto") {
            Fail(FieldPath(where, "offset"),
                 "expected an integer or \"auto\", got " + Quoted(offset->get<std::string>()));
        }
        port.choice = PortChoice::Offset;
    } else if (offset != nullptr && drawing.units) {
        // Units along the side of the block as given, to the cell that holds them.
        const UnitRect& r = *block.inUnits;
        const bool upright = port.side == Side::Left || port.side == Side::Right;
        const double start = upright ? r.y : r.x;
        const double along = ReadUnits(*offset, FieldPath(where, "offset"), 0,
                                       std::nextafter(upright ? r.height : r.width, 0.0));
        const int cell =
            CellOf(start + along, drawing.units->scale) - (upright ? block.y : block.x);
        port.offset = std::max(0, std::min(SideLength(rect, port.side) - 1, cell));
    } else if (offset != nullptr) {
        port.offset =
            ReadInt(*offset, FieldPath(where, "offset"), 0, SideLength(rect, port.side) - 1);
    }
    const Point cell = PortCell(rect, port.side, PortOffset(rect, port.side, port.offset));
    end.x = cell.x;
    end.y = cell.y;
    end.port = port;
    return end;
}

StreamTag DrawingFields::ReadTag(const json& value, const std::string& where) const {
    StreamTag tag;
    if (value.is_string()) {
        tag.text = ReadName(value, where);
        return tag;
    }
    ExpectObject(value, where, {"text", "size"});
    tag.text = ReadName(RequiredMember(value, where, "text"), FieldPath(where, "text"));
    const json* size = OptionalMember(value, "size");
    if (size != nullptr && drawing.units) {
        // Units, to the nearest whole number of cells.
        const int scale = drawing.units->scale;
        const double units =
            ReadUnits(*size, FieldPath(where, "size"), 1, static_cast<double>(kMaxTagSize) * scale);
        tag.size = std::max(1, std::min(kMaxTagSize, static_cast<int>(std::lround(units / scale))));
    } else if (size != nullptr) {
        tag.size = ReadInt(*size, FieldPath(where, "size"), 1, kMaxTagSize);
    }
    return tag;
}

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
    if (extent > room) {
        Fail(keyWhere, std::to_string(extent) + " reaches outside the grid (at most " +
                           std::to_string(room) + " from the block's corner)");
    }
    return extent;
}

std::size_t DrawingFields::FindBlock(const json& value, const std::string& where) const {
    const std::string id = ReadName(value, where);
    const std::optional<std::size_t> place = BlockPlace(id);
    if (!place) Fail(where, "unknown block " + Quoted(id));
    return *place;
}

void DrawingFields::AddBlock(const std::string& id, std::size_t place) {
    if (!blocksIndexed) {
        for (std::size_t i = 0; i < drawing.blocks.size(); ++i)
            blockPlaces.emplace(drawing.blocks[i].id, i);
        blocksIndexed = true;
    }
    blockPlaces.emplace(id, place);
}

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
    if (!value.is_array() || value.size() != 2) Fail(where, "expected a pair [x, y]");
    if (drawing.units) {
        // Cells of the units; a segment on one row or column of units stays on one of cells.
        const int scale = drawing.units->scale;
        const double x = ReadUnits(value[0], ElementPath(where, 0), 0,
                                   std::nextafter(drawing.units->width, 0.0));
        const double y = ReadUnits(value[1], ElementPath(where, 1), 0,
                                   std::nextafter(drawing.units->height, 0.0));
        return {CellOf(x, scale), CellOf(y, scale)};
    }
    return {ReadInGrid(value[0], ElementPath(where, 0), drawing.width),
            ReadInGrid(value[1], ElementPath(where, 1), drawing.height)};
}

double DrawingFields::ReadUnits(const json& value, const std::string& where, double low,
                                double high) {
    if (!value.is_number()) Fail(where, "expected a number, got " + Excerpt(value.dump()));
    const double units = value.get<double>();
    if (!std::isfinite(units) || units < low || units > high) {
        Fail(where, "must be from " + NumberText(low) + " to " + NumberText(high) + ", got " +
                        Excerpt(value.dump()));
    }
    return units;
}

double DrawingFields::ReadUnitCoordinate(const json& object, const std::string& where,
                                         const char* key, double limit) {
    const std::string keyWhere = FieldPath(where, key);
    const json& value = RequiredMember(object, where, key);
    if (!value.is_number()) Fail(keyWhere, "expected a number, got " + Excerpt(value.dump()));
    const double units = value.get<double>();
    if (!std::isfinite(units) || units < 0 || units >= limit) {
        Fail(keyWhere, Excerpt(value.dump()) + " lies outside the grid (0 to below " +
                           NumberText(limit) + ")");
    }
    return units;
}

void DrawingFields::PlaceInCells(Block& block) const {
    const int scale = drawing.units->scale;
    const UnitRect& r = *block.inUnits;
    CellSpan(r.x, r.width, scale, block.x, block.width);
    CellSpan(r.y, r.height, scale, block.y, block.height);
    block.width = std::min(block.width, drawing.width - block.x);
    block.height = std::min(block.height, drawing.height - block.y);
}

Block DrawingFields::ReadBlockInUnits(const json& value, const std::string& where) const {
    ExpectObject(value, where, {"id", "label", "x", "y", "width", "height", "shape", "parent"});
    Block block;
    block.id = ReadName(RequiredMember(value, where, "id"), FieldPath(where, "id"));
    if (const json* label = OptionalMember(value, "label")) {
        block.label = ReadString(*label, FieldPath(where, "label"));
    }
    if (const json* parent = OptionalMember(value, "parent")) {
        block.parent = ReadName(*parent, FieldPath(where, "parent"));
    }
    UnitRect r;
    r.x = ReadUnitCoordinate(value, where, "x", drawing.units->width);
    r.y = ReadUnitCoordinate(value, where, "y", drawing.units->height);
    r.width = ReadUnits(RequiredMember(value, where, "width"), FieldPath(where, "width"),
                        std::nextafter(0.0, 1.0), drawing.units->width - r.x);
    r.height = ReadUnits(RequiredMember(value, where, "height"), FieldPath(where, "height"),
                         std::nextafter(0.0, 1.0), drawing.units->height - r.y);
    block.inUnits = r;
    PlaceInCells(block);
    block.shape = ReadShape(value, where);
    const auto known = blockPlaces.find(block.id);
    if (known != blockPlaces.end()) {
        Fail(FieldPath(where, "id"), "duplicate block id " + Quoted(block.id) + " (also blocks[" +
                                         std::to_string(known->second) + "])");
    }
    return block;
}

Block DrawingFields::ReadCornerInUnits(const json& line, const Block& block) const {
    Block moved = block;
    UnitRect& r = *moved.inUnits;
    r.x = ReadUnitCoordinate(line, "", "x", drawing.units->width);
    r.y = ReadUnitCoordinate(line, "", "y", drawing.units->height);
    if (r.x + r.width > drawing.units->width) Fail("x", "puts the block outside the grid");
    if (r.y + r.height > drawing.units->height) Fail("y", "puts the block outside the grid");
    // The corner moves to the cell of its units; the block keeps its cells.
    moved.x = std::min(CellOf(r.x, drawing.units->scale), drawing.width - moved.width);
    moved.y = std::min(CellOf(r.y, drawing.units->scale), drawing.height - moved.height);
    return moved;
}

Block DrawingFields::ReadSizeInUnits(const json& line, const Block& block) const {
    Block resized = block;
    UnitRect& r = *resized.inUnits;
    r.width = ReadUnits(RequiredMember(line, "", "width"), "width", std::nextafter(0.0, 1.0),
                        drawing.units->width - r.x);
    r.height = ReadUnits(RequiredMember(line, "", "height"), "height", std::nextafter(0.0, 1.0),
                         drawing.units->height - r.y);
    PlaceInCells(resized);
    return resized;
}

StreamEnd DrawingFields::ReadPointInUnits(const json& value, const std::string& where) const {
    ExpectObject(value, where, {"x", "y"});
    StreamEnd end;
    UnitPoint at;
    at.x = ReadUnitCoordinate(value, where, "x", drawing.units->width);
    end.x = CellOf(at.x, drawing.units->scale);
    end.freeY = IsFree(RequiredMember(value, where, "y"), FieldPath(where, "y"), "a number");
    if (!end.freeY) {
        at.y = ReadUnitCoordinate(value, where, "y", drawing.units->height);
        end.y = CellOf(at.y, drawing.units->scale);
    }
    end.inUnits = at;
    return end;
}

}  // namespace gridroute::drawing
