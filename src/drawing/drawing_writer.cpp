#include "gridroute/drawing/drawing_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "drawing/drawing_fields.h"
#include "drawing/drawing_scale.h"

namespace gridroute::drawing {

namespace {

// Keys in the order a person writes them: the grid first, an id before its values.
using json = nlohmann::ordered_json;

// A cell's position in the drawing's units: its first unit.
json Position(int cell, const Drawing& drawing) {
    if (!drawing.units) return cell;
    return UnitOf(cell, drawing.units->scale);
}

json PointsArray(const std::vector<Point>& points, const Drawing& drawing) {
    json array = json::array();
    for (const Point& p : points)
        array.push_back({Position(p.x, drawing), Position(p.y, drawing)});
    return array;
}

const Block* FindBlock(const Drawing& drawing, const std::string& id) {
    for (const Block& block : drawing.blocks) {
        if (block.id == id) return &block;
    }
    return nullptr;
}

// A port's offset in the drawing's units: from the block's edge as given to
// the first unit of the port's cell (0 when the cell starts before the edge),
// which the reader takes back to the same cell.
json OffsetValue(const Drawing& drawing, const PortRef& port) {
    const Block* block = FindBlock(drawing, port.block);
    if (!drawing.units || block == nullptr || !block->inUnits) return *port.offset;
    const bool upright = port.side == Side::Left || port.side == Side::Right;
    const double edge = upright ? block->inUnits->y : block->inUnits->x;
    const int first = upright ? block->y : block->x;
    return std::max(0.0, UnitOf(first + *port.offset, drawing.units->scale) - edge);
}

json EndObject(const StreamEnd& end, const Drawing& drawing) {
    if (end.port) {
        json port = {{"block", end.port->block}};
        if (end.port->choice == PortChoice::SideAndOffset) return port;
        port["side"] = SideName(end.port->side);
        if (end.port->choice == PortChoice::Offset) {
            port["offset"] = "auto";
        } else if (end.port->offset) {
            port["offset"] = OffsetValue(drawing, *end.port);
        }
        return port;
    }
    const json x = end.inUnits ? json(end.inUnits->x) : Position(end.x, drawing);
    if (end.freeY) return {{"x", x}, {"y", "free"}};
    return {{"x", x}, {"y", end.inUnits ? json(end.inUnits->y) : Position(end.y, drawing)}};
}

json TagValue(const StreamTag& tag, const Drawing& drawing) {
    if (!tag.size) return tag.text;
    return {{"text", tag.text}, {"size", Position(*tag.size, drawing)}};
}

}  // namespace

std::string DrawingFileJson(const Drawing& drawing) {
    json file = json::object();
    if (!drawing.title.empty()) file["title"] = drawing.title;
    if (drawing.units) {
        if (drawing.units->chosen) {
            file["scale"] = "auto";
        } else {
            file["scale"] = drawing.units->scale;
        }
        file["grid"] = {{"width", drawing.units->width}, {"height", drawing.units->height}};
    } else {
        file["grid"] = {{"width", drawing.width}, {"height", drawing.height}};
    }
    json& blocks = file["blocks"] = json::array();
    for (const Block& block : drawing.blocks) {
        json entry = {{"id", block.id}};
        if (!block.label.empty()) entry["label"] = block.label;
        if (block.inUnits) {
            entry["x"] = block.inUnits->x;
            entry["y"] = block.inUnits->y;
            entry["width"] = block.inUnits->width;
            entry["height"] = block.inUnits->height;
        } else {
            entry["x"] = block.x;
            entry["y"] = block.y;
            entry["width"] = block.width;
            entry["height"] = block.height;
        }
        if (block.shape != Shape::Rectangle) entry["shape"] = ShapeName(block.shape);
        if (!block.parent.empty()) entry["parent"] = block.parent;
        blocks.push_back(std::move(entry));
    }
    json& existing = file["existing_streams"] = json::array();
    for (const ExistingStream& stream : drawing.existingStreams)
        existing.push_back({{"id", stream.id}, {"points", PointsArray(stream.points, drawing)}});
    json& streams = file["streams"] = json::array();
    for (const StreamRequest& stream : drawing.streams) {
        json entry = {{"id", stream.id},
                      {"from", EndObject(stream.from, drawing)},
                      {"to", EndObject(stream.to, drawing)}};
        if (stream.tag) entry["tag"] = TagValue(*stream.tag, drawing);
        streams.push_back(std::move(entry));
    }
    return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace gridroute::drawing
