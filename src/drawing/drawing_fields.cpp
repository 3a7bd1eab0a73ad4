/*
 * Reads the values of a drawing from JSON into blocks, stream ends, tags and lines, and checks
 * them against the grid and against what the drawing already holds. A reader that cannot take a
 * field reports it with the path where it stands and returns none or false, which its callers pass
 * straight on. For a drawing with units, separate readers take fractional numbers and derive the
 * cells from them. Lookups of ids scan the drawing until AddBlock or AddStreamId builds an index.
 */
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

// One table for both directions, so that ParseSide and SideName cannot drift apart.
const struct {
    const char* name;
    Side side;
} kSides[] = {
    {"left", Side::Left}, {"right", Side::Right}, {"top", Side::Top}, {"bottom", Side::Bottom}};

// A number of units for a message, in at most ten significant digits.
std::string NumberText(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", units);
    return text;
}

}  // namespace

// Bounded by int alone: ReadInGrid and ReadExtent check their own range afterwards and can then
// say in the message what the range means.
std::optional<int> DrawingFields::ReadAnyInt(const json& value, const std::string& where) {
    return ReadInt(value, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::optional<int> DrawingFields::ReadInGrid(const json& value, const std::string& where,
                                             int limit) {
    const std::optional<int> coordinate = ReadAnyInt(value, where);
    // `limit` is the first coordinate outside: in a grid 20 wide, 19 passes and 20 is refused.
    if (coordinate && (*coordinate < 0 || *coordinate >= limit)) {
        return Refuse(where, std::to_string(*coordinate) + " lies outside the grid (0 to " +
                                 std::to_string(limit - 1) + ")");
    }
    return coordinate;
}

// Three answers: true for "free", false for a value that is not a string, which the caller then
// reads as a number, and none for another string, already reported.
std::optional<bool> DrawingFields::IsFree(const json& y, const std::string& where,
                                          const char* number) {
    if (!y.is_string()) return false;
    if (y.get_ref<const std::string&>() != "free") {
        return Refuse(where, std::string("expected ") + number + " or \"free\", got " +
                                 Quoted(y.get_ref<const std::string&>()));
    }
    return true;
}

std::string PointText(const Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Matches the exact lower-case names; `side` is left as it was when the text is none of them.
bool ParseSide(const std::string& text, Side& side) {
    for (const auto& entry : kSides) {
        if (text == entry.name) {
            side = entry.side;
            return true;
        }
    }
    return false;
}

std::optional<Shape> DrawingFields::ReadShape(const json& block, const std::string& where) {
    const json* value = OptionalMember(block, "shape");
    if (value == nullptr) return Shape::Rectangle;
    const std::string shapeWhere = FieldPath(where, "shape");
    const std::optional<std::string> text = ReadString(*value, shapeWhere);
    if (!text) return std::nullopt;
    // Compares with ShapeName rather than with a second set of names. A new shape needs a place in
    // this list, in ShapeName and in the message below.
    for (const Shape shape : {Shape::Rectangle, Shape::Ellipse, Shape::Diamond}) {
        if (*text == ShapeName(shape)) return shape;
    }
    return Refuse(shapeWhere, Quoted(*text) + " is not one of rectangle, ellipse, diamond");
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
    // Once the index exists it alone answers, so a block put into the drawing after that must also
    // go through AddBlock to be found.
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

// Returns a path rather than an index because an id may stand in either of two lists;
// ReadNewStreamId puts the path into its message.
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

// Shared by blocks in cells and in units. The list names the fields that the callers read later as
// well, so a new block field must be added here. The parent is stored as text, since it may come
// later in the drawing; CheckNesting resolves it.
bool DrawingFields::ReadBlockNames(const json& value, const std::string& where, Block& block) {
    if (!ExpectObject(value, where,
                      {"id", "label", "x", "y", "width", "height", "shape", "parent"})) {
        return false;
    }
    const json* id = RequiredMember(value, where, "id");
    if (id == nullptr) return false;
    std::optional<std::string> name = ReadName(*id, FieldPath(where, "id"));
    if (!name) return false;
    block.id = std::move(*name);
    if (const json* label = OptionalMember(value, "label")) {
        std::optional<std::string> text = ReadString(*label, FieldPath(where, "label"));
        if (!text) return false;
        block.label = std::move(*text);
    }
    if (const json* parent = OptionalMember(value, "parent")) {
        std::optional<std::string> parentId = ReadName(*parent, FieldPath(where, "parent"));
        if (!parentId) return false;
        block.parent = std::move(*parentId);
    }
    return true;
}

// Comes last in reading a block: block.id must already be set for the message, and a duplicate is
// reported only when the other fields could be read. `sameId` is the place of the block that
// already has the id.
bool DrawingFields::ReadBlockShape(const json& value, const std::string& where, Block& block,
                                   std::optional<std::size_t> sameId) {
    const std::optional<Shape> shape = ReadShape(value, where);
    if (!shape) return false;
    block.shape = *shape;
    if (sameId) {
        return Fail(FieldPath(where, "id"), "duplicate block id " + Quoted(block.id) +
                                                " (also blocks[" + std::to_string(*sameId) + "])");
    }
    return true;
}

std::optional<Block> DrawingFields::ReadBlock(const json& value, const std::string& where) {
    if (drawing.units) return ReadBlockInUnits(value, where);
    Block block;
    if (!ReadBlockNames(value, where, block)) return std::nullopt;
    const std::optional<int> x = ReadCoordinate(value, where, "x", drawing.width);
    if (!x) return std::nullopt;
    const std::optional<int> y = ReadCoordinate(value, where, "y", drawing.height);
    if (!y) return std::nullopt;
    // The corner is read first because it sets the room: in a grid 20 wide, a block at x 15 can be
    // at most 5 wide.
    const std::optional<int> width = ReadExtent(value, where, "width", drawing.width - *x);
    if (!width) return std::nullopt;
    const std::optional<int> height = ReadExtent(value, where, "height", drawing.height - *y);
    if (!height) return std::nullopt;
    block.x = *x;
    block.y = *y;
    block.width = *width;
    block.height = *height;
    if (!ReadBlockShape(value, where, block, BlockPlace(block.id))) return std::nullopt;
    return block;
}

// Needs all blocks in the drawing, since a parent may stand after its child. First each parent is
// resolved and must contain its child, then loops are sought. Containment alone does not rule them
// out: blocks with equal boxes can name each other, and a block can name itself.
bool DrawingFields::CheckNesting() {
    const std::vector<Block>& blocks = drawing.blocks;
    std::vector<std::size_t> parents(blocks.size(), blocks.size());  // none: the count
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].parent.empty()) continue;
        if (!CheckParent(blocks[i], FieldPath(ElementPath("blocks", i), "parent"))) return false;
        parents[i] = *BlockPlace(blocks[i].parent);
    }
    // A loop of parents, found in one walk over them all: each walk up stops
    // at a block already known to lead to none.
    enum class Walk { Unknown, Walking, NoLoop };
    std::vector<Walk> state(blocks.size(), Walk::Unknown);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::size_t at = i;
        // Climbs from block i and marks its path. Reaching blocks.size() means the last block had
        // no parent; reaching NoLoop means an earlier climb already went up from there.
        while (at < blocks.size() && state[at] == Walk::Unknown) {
            state[at] = Walk::Walking;
            at = parents[at];
        }
        // Earlier climbs were turned to NoLoop, so a block still marked Walking belongs to this
        // one and the path has come back to itself. A block that is its own parent is marked once
        // and met again at once.
        if (at < blocks.size() && state[at] == Walk::Walking) {
            return Fail(FieldPath(ElementPath("blocks", at), "parent"),
                        "block " + Quoted(blocks[at].id) + " would be nested in itself");
        }
        // Follows the same path again to settle it. Without this, a later climb that joins the
        // path would take its Walking marks for a loop.
        for (at = i; at < blocks.size() && state[at] == Walk::Walking; at = parents[at])
            state[at] = Walk::NoLoop;
    }
    return true;
}

// Compares cells, also in a drawing with units. Shared edges are allowed: a child at x 2 with
// width 3 fits a parent at x 0 with width 5, as 5 <= 5.
bool DrawingFields::CheckParent(const Block& child, const std::string& where) {
    const std::optional<std::size_t> parent = BlockPlace(child.parent);
    if (!parent) return Fail(where, "unknown block " + Quoted(child.parent));
    const Block& outer = drawing.blocks[*parent];
    const bool inside = child.x >= outer.x && child.y >= outer.y &&
                        child.x + child.width <= outer.x + outer.width &&
                        child.y + child.height <= outer.y + outer.height;
    if (!inside) {
        return Fail(where, "block " + Quoted(child.id) + " does not lie inside block " +
                               Quoted(child.parent));
    }
    return true;
}

std::optional<std::vector<Point>> DrawingFields::ReadLinePoints(const json& points,
                                                                const std::string& where,
                                                                std::size_t& existingPoints) {
    if (!ExpectArray(points, where)) return std::nullopt;
    if (points.size() < 2) return Refuse(where, "needs at least two points");
    // The count runs on over all existing streams, so the caller must pass the same counter each
    // time. It is checked before the points are read, so an oversized list is refused without
    // building a line.
    existingPoints += points.size();
    if (existingPoints > static_cast<std::size_t>(kMaxExistingPoints)) {
        return Refuse(where, "more than the limit of " + std::to_string(kMaxExistingPoints) +
                                 " points (all existing streams together)");
    }
    std::vector<Point> line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string pointWhere = ElementPath(where, i);
        const std::optional<Point> read = ReadPointPair(points[i], pointWhere);
        if (!read) return std::nullopt;
        const Point point = *read;
        if (i > 0) {
            const Point& previous = line.back();
            // Compared as cells: with scale 10, points at y 12 and y 17 both lie in row 1 and
            // pass. Two equal points in a row pass too.
            if (previous.x != point.x && previous.y != point.y) {
                return Refuse(pointWhere, "the segment from " + PointText(previous) + " to " +
                                              PointText(point) +
                                              " is neither horizontal nor vertical");
            }
        }
        line.push_back(point);
    }
    return line;
}

std::optional<StreamEnd> DrawingFields::ReadEnd(const json& value, const std::string& where) {
    // A "block" member decides the kind of end before anything else, in cells and in units alike.
    if (value.is_object() && value.contains("block")) return ReadPort(value, where);
    if (drawing.units) return ReadPointInUnits(value, where);
    if (!ExpectObject(value, where, {"x", "y"})) return std::nullopt;
    StreamEnd end;
    const std::optional<int> x = ReadCoordinate(value, where, "x", drawing.width);
    if (!x) return std::nullopt;
    end.x = *x;
    const json* y = RequiredMember(value, where, "y");
    if (y == nullptr) return std::nullopt;
    // y is looked at twice: IsFree settles whether it is "free", and if not, ReadCoordinate
    // fetches it again as an integer and checks it against the height. A free end keeps the
    // default y.
    const std::optional<bool> freeY = IsFree(*y, FieldPath(where, "y"), "an integer");
    if (!freeY) return std::nullopt;
    end.freeY = *freeY;
    if (!end.freeY) {
        const std::optional<int> cellY = ReadCoordinate(value, where, "y", drawing.height);
        if (!cellY) return std::nullopt;
        end.y = *cellY;
    }
    return end;
}

bool DrawingFields::CheckEnds(const StreamEnd& from, const StreamEnd& to,
                              const std::string& where) {
    if (from.freeY && to.freeY) {
        return Fail(where, "both ends are free in y; at most one end may be");
    }
    return true;
}

std::optional<StreamEnd> DrawingFields::ReadPort(const json& value, const std::string& where) {
    if (!ExpectObject(value, where, {"block", "side", "offset"})) return std::nullopt;
    const json* blockId = RequiredMember(value, where, "block");
    if (blockId == nullptr) return std::nullopt;
    const std::optional<std::size_t> place = FindBlock(*blockId, FieldPath(where, "block"));
    if (!place) return std::nullopt;
    const Block& block = drawing.blocks[*place];
    PortRef port;
    port.block = block.id;
    const Rect rect = RectOf(block);
    const json* side = OptionalMember(value, "side");
    const json* offset = OptionalMember(value, "offset");
    StreamEnd end;
    if (side == nullptr) {
        // On the block: the layer chooses side and offset.
        if (offset != nullptr) return Refuse(FieldPath(where, "offset"), "needs a side");
        port.choice = PortChoice::SideAndOffset;
        // The middle cell, rounded towards the corner: x 4 with width 5 gives 6, with width 4 it
        // gives 5. A block one cell wide gives its own column.
        end.x = block.x + (block.width - 1) / 2;
        end.y = block.y + (block.height - 1) / 2;
        end.port = port;
        return end;
    }
    const std::string sideWhere = FieldPath(where, "side");
    const std::optional<std::string> sideText = ReadString(*side, sideWhere);
    if (!sideText) return std::nullopt;
    if (!ParseSide(*sideText, port.side)) {
        return Refuse(sideWhere, Quoted(*sideText) + " is not one of left, right, top, bottom");
    }
    if (offset != nullptr && offset->is_string()) {
        if (offset->get_ref<const std::string&>() != "auto") {
            return Refuse(FieldPath(where, "offset"),
                          "expected an integer or \"auto\", got " +
                              Quoted(offset->get_ref<const std::string&>()));
        }
        port.choice = PortChoice::Offset;
    } else if (offset != nullptr && drawing.units) {
        // Units along the side of the block as given, to the cell that holds them.
        const UnitRect& r = *block.inUnits;
        const bool upright = port.side == Side::Left || port.side == Side::Right;
        const double start = upright ? r.y : r.x;
        const std::optional<double> along =
            ReadUnits(*offset, FieldPath(where, "offset"), 0,
                      std::nextafter(upright ? r.height : r.width, 0.0));
        if (!along) return std::nullopt;
        // Goes through the position on the grid, since the block's edge need not lie on a cell's
        // edge. With scale 10, a left side from unit 20, block.y 2 and offset 35, unit 55 lies in
        // cell 5, which is 3 cells along.
        const int cell =
            CellOf(start + *along, drawing.units->scale) - (upright ? block.y : block.x);
        // Keeps the offset on the block's own cells, whose number PlaceInCells may have cut at the
        // grid's edge.
        port.offset = std::max(0, std::min(SideLength(rect, port.side) - 1, cell));
    } else if (offset != nullptr) {
        const std::optional<int> along =
            ReadInt(*offset, FieldPath(where, "offset"), 0, SideLength(rect, port.side) - 1);
        if (!along) return std::nullopt;
        port.offset = *along;
    }
    // PortOffset settles the offset to use, also when none was read into port.offset, as for
    // "auto".
    const Point cell = PortCell(rect, port.side, PortOffset(rect, port.side, port.offset));
    end.x = cell.x;
    end.y = cell.y;
    end.port = port;
    return end;
}

std::optional<StreamTag> DrawingFields::ReadTag(const json& value, const std::string& where) {
    StreamTag tag;
    // A bare string is short for an object with text alone; the size keeps its default, as it does
    // for an object without one.
    if (value.is_string()) {
        std::optional<std::string> text = ReadName(value, where);
        if (!text) return std::nullopt;
        tag.text = std::move(*text);
        return tag;
    }
    if (!ExpectObject(value, where, {"text", "size"})) return std::nullopt;
    const json* textValue = RequiredMember(value, where, "text");
    if (textValue == nullptr) return std::nullopt;
    std::optional<std::string> text = ReadName(*textValue, FieldPath(where, "text"));
    if (!text) return std::nullopt;
    tag.text = std::move(*text);
    const json* size = OptionalMember(value, "size");
    if (size != nullptr && drawing.units) {
        // Units, to the nearest whole number of cells.
        const int scale = drawing.units->scale;
        const std::optional<double> units =
            ReadUnits(*size, FieldPath(where, "size"), 1, static_cast<double>(kMaxTagSize) * scale);
        if (!units) return std::nullopt;
        // lround rounds halves away from zero: with scale 10, 25 units give 3 cells. The lower
        // bound matters for small sizes, as 4 units round to 0 and are raised to 1.
        tag.size =
            std::max(1, std::min(kMaxTagSize, static_cast<int>(std::lround(*units / scale))));
    } else if (size != nullptr) {
        const std::optional<int> cells = ReadInt(*size, FieldPath(where, "size"), 1, kMaxTagSize);
        if (!cells) return std::nullopt;
        tag.size = *cells;
    }
    return tag;
}

std::optional<std::string> DrawingFields::ReadNewStreamId(const json& value,
                                                          const std::string& where) {
    std::optional<std::string> id = ReadName(value, where);
    if (!id) return std::nullopt;
    // Covers existing and new streams alike. The id is only checked here, not noted; AddStreamId
    // does that.
    if (const std::optional<std::string> known = StreamPlace(*id)) {
        return Refuse(where, "duplicate stream id " + Quoted(*id) + " (also " + *known + ")");
    }
    return id;
}

std::optional<int> DrawingFields::ReadCoordinate(const json& object, const std::string& where,
                                                 const char* key, int limit) {
    const json* value = RequiredMember(object, where, key);
    if (value == nullptr) return std::nullopt;
    return ReadInGrid(*value, FieldPath(where, key), limit);
}

// `room` is the number of cells from the block's corner to the grid's edge. Too small and too
// large are told apart so that each gets its own message.
std::optional<int> DrawingFields::ReadExtent(const json& object, const std::string& where,
                                             const char* key, int room) {
    const std::string keyWhere = FieldPath(where, key);
    const json* value = RequiredMember(object, where, key);
    if (value == nullptr) return std::nullopt;
    const std::optional<int> extent = ReadAnyInt(*value, keyWhere);
    if (!extent) return std::nullopt;
    if (*extent < 1) return Refuse(keyWhere, "must be at least 1, got " + std::to_string(*extent));
    if (*extent > room) {
        return Refuse(keyWhere, std::to_string(*extent) + " reaches outside the grid (at most " +
                                    std::to_string(room) + " from the block's corner)");
    }
    return extent;
}

std::optional<std::size_t> DrawingFields::FindBlock(const json& value, const std::string& where) {
    const std::optional<std::string> id = ReadName(value, where);
    if (!id) return std::nullopt;
    const std::optional<std::size_t> place = BlockPlace(*id);
    if (!place) return Refuse(where, "unknown block " + Quoted(*id));
    return place;
}

// The first call indexes the blocks already in the drawing, later calls add one entry. emplace
// keeps an entry that exists, so `id` may already be in the drawing, and just indexed, when this
// is called.
void DrawingFields::AddBlock(const std::string& id, std::size_t place) {
    if (!blocksIndexed) {
        for (std::size_t i = 0; i < drawing.blocks.size(); ++i)
            blockPlaces.emplace(drawing.blocks[i].id, i);
        blocksIndexed = true;
    }
    blockPlaces.emplace(id, place);
}

// Builds its index as AddBlock does, but stores the path of each stream, which StreamPlace hands
// back.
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

std::optional<Point> DrawingFields::ReadPointPair(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) return Refuse(where, "expected a pair [x, y]");
    if (drawing.units) {
        // Cells of the units; a segment on one row or column of units stays on one of cells.
        const int scale = drawing.units->scale;
        // The bound is just below the width because a point at the full width would lie past the
        // last cell.
        const std::optional<double> x = ReadUnits(value[0], ElementPath(where, 0), 0,
                                                  std::nextafter(drawing.units->width, 0.0));
        if (!x) return std::nullopt;
        const std::optional<double> y = ReadUnits(value[1], ElementPath(where, 1), 0,
                                                  std::nextafter(drawing.units->height, 0.0));
        if (!y) return std::nullopt;
        return Point{CellOf(*x, scale), CellOf(*y, scale)};
    }
    const std::optional<int> x = ReadInGrid(value[0], ElementPath(where, 0), drawing.width);
    if (!x) return std::nullopt;
    const std::optional<int> y = ReadInGrid(value[1], ElementPath(where, 1), drawing.height);
    if (!y) return std::nullopt;
    return Point{*x, *y};
}

// Both bounds are included; callers that need an open end pass a neighbouring double from
// nextafter. The message shows at most ten digits, so such a bound reads as a round number: just
// below 40 prints as 40.
std::optional<double> DrawingFields::ReadUnits(const json& value, const std::string& where,
                                               double low, double high) {
    if (!value.is_number())
        return Refuse(where, "expected a number, got " + Excerpt(ValueText(value)));
    const double units = value.get<double>();
    // isfinite is needed for NaN, which would pass both comparisons.
    if (!std::isfinite(units) || units < low || units > high) {
        return Refuse(where, "must be from " + NumberText(low) + " to " + NumberText(high) +
                                 ", got " + Excerpt(ValueText(value)));
    }
    return units;
}

// Differs from ReadUnits in leaving out the upper limit itself, and its message speaks of the grid
// rather than of a range.
std::optional<double> DrawingFields::ReadUnitCoordinate(const json& object,
                                                        const std::string& where, const char* key,
                                                        double limit) {
    const std::string keyWhere = FieldPath(where, key);
    const json* value = RequiredMember(object, where, key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number()) {
        return Refuse(keyWhere, "expected a number, got " + Excerpt(ValueText(*value)));
    }
    const double units = value->get<double>();
    if (!std::isfinite(units) || units < 0 || units >= limit) {
        return Refuse(keyWhere, Excerpt(ValueText(*value)) + " lies outside the grid (0 to below " +
                                    NumberText(limit) + ")");
    }
    return units;
}

// CellSpan writes the first cell and the number of cells for each axis. The cut must follow it,
// for it uses the new block.x and block.y to keep a block at the far edge within the grid.
void DrawingFields::PlaceInCells(Block& block) const {
    const int scale = drawing.units->scale;
    const UnitRect& r = *block.inUnits;
    CellSpan(r.x, r.width, scale, block.x, block.width);
    CellSpan(r.y, r.height, scale, block.y, block.height);
    block.width = std::min(block.width, drawing.width - block.x);
    block.height = std::min(block.height, drawing.height - block.y);
}

std::optional<double> DrawingFields::ReadUnitExtent(const json& object, const std::string& where,
                                                    const char* key, double room) {
    const json* value = RequiredMember(object, where, key);
    if (value == nullptr) return std::nullopt;
    // nextafter(0.0, 1.0) is the smallest double above 0, so an extent of 0 is refused although
    // ReadUnits includes its bounds.
    return ReadUnits(*value, FieldPath(where, key), std::nextafter(0.0, 1.0), room);
}

// The corner is read before the extents, whose room is what the grid leaves beyond it. The block
// ends up with both forms: the units as given, which port offsets and outlines go by, and the
// cells derived from them, which CheckParent compares.
std::optional<Block> DrawingFields::ReadBlockInUnits(const json& value, const std::string& where) {
    Block block;
    if (!ReadBlockNames(value, where, block)) return std::nullopt;
    UnitRect r;
    const std::optional<double> x = ReadUnitCoordinate(value, where, "x", drawing.units->width);
    if (!x) return std::nullopt;
    r.x = *x;
    const std::optional<double> y = ReadUnitCoordinate(value, where, "y", drawing.units->height);
    if (!y) return std::nullopt;
    r.y = *y;
    const std::optional<double> width =
        ReadUnitExtent(value, where, "width", drawing.units->width - r.x);
    if (!width) return std::nullopt;
    r.width = *width;
    const std::optional<double> height =
        ReadUnitExtent(value, where, "height", drawing.units->height - r.y);
    if (!height) return std::nullopt;
    r.height = *height;
    block.inUnits = r;
    PlaceInCells(block);
    const auto known = blockPlaces.find(block.id);
    const std::optional<std::size_t> sameId =
        known == blockPlaces.end() ? std::nullopt : std::optional<std::size_t>(known->second);
    if (!ReadBlockShape(value, where, block, sameId)) return std::nullopt;
    return block;
}

// Works on a copy, so a refused corner leaves the given block as it was. That block must carry
// inUnits.
std::optional<Block> DrawingFields::ReadCornerInUnits(const json& line, const Block& block) {
    Block moved = block;
    UnitRect& r = *moved.inUnits;
    const std::optional<double> x = ReadUnitCoordinate(line, "", "x", drawing.units->width);
    if (!x) return std::nullopt;
    r.x = *x;
    const std::optional<double> y = ReadUnitCoordinate(line, "", "y", drawing.units->height);
    if (!y) return std::nullopt;
    r.y = *y;
    // The coordinates read above put just the corner inside the grid; the far edge depends on the
    // unchanged size. In a grid 100 wide, a block 30 wide at x 80 is refused.
    if (r.x + r.width > drawing.units->width) return Refuse("x", "puts the block outside the grid");
    if (r.y + r.height > drawing.units->height) {
        return Refuse("y", "puts the block outside the grid");
    }
    // The corner moves to the cell of its units; the block keeps its cells.
    moved.x = std::min(CellOf(r.x, drawing.units->scale), drawing.width - moved.width);
    // In a grid 20 cells high, a block 4 cells high whose corner falls in row 17 is put at row 16,
    // so that its last row stays on the grid.
    moved.y = std::min(CellOf(r.y, drawing.units->scale), drawing.height - moved.height);
    return moved;
}

// The corner stays and the new extents are measured against the room beyond it, so the far edge
// needs no further check. Unlike a move, a resize derives the cells anew through PlaceInCells.
std::optional<Block> DrawingFields::ReadSizeInUnits(const json& line, const Block& block) {
    Block resized = block;
    UnitRect& r = *resized.inUnits;
    const std::optional<double> width =
        ReadUnitExtent(line, "", "width", drawing.units->width - r.x);
    if (!width) return std::nullopt;
    r.width = *width;
    const std::optional<double> height =
        ReadUnitExtent(line, "", "height", drawing.units->height - r.y);
    if (!height) return std::nullopt;
    r.height = *height;
    PlaceInCells(resized);
    return resized;
}

// Keeps the exact point in end.inUnits next to the cell that holds it. For a free y both y values
// keep their defaults, so freeY must be asked before either is used.
std::optional<StreamEnd> DrawingFields::ReadPointInUnits(const json& value,
                                                         const std::string& where) {
    if (!ExpectObject(value, where, {"x", "y"})) return std::nullopt;
    StreamEnd end;
    UnitPoint at;
    const std::optional<double> x = ReadUnitCoordinate(value, where, "x", drawing.units->width);
    if (!x) return std::nullopt;
    at.x = *x;
    end.x = CellOf(at.x, drawing.units->scale);
    const json* y = RequiredMember(value, where, "y");
    if (y == nullptr) return std::nullopt;
    const std::optional<bool> freeY = IsFree(*y, FieldPath(where, "y"), "a number");
    if (!freeY) return std::nullopt;
    end.freeY = *freeY;
    if (!end.freeY) {
        const std::optional<double> unitsY =
            ReadUnitCoordinate(value, where, "y", drawing.units->height);
        if (!unitsY) return std::nullopt;
        at.y = *unitsY;
        end.y = CellOf(at.y, drawing.units->scale);
    }
    end.inUnits = at;
    return end;
}

}  // namespace gridroute::drawing
