/*
 * Builds the JSON text of a drawing file from a Drawing, in the layout the drawing reader takes.
 * DrawingFileJson adds the members top down and leaves the ends, tags and point lists to small
 * helpers that each return one value. Optional values that are not set are left out, while the
 * three lists are written even when empty.
 */
#include "gridroute/drawing/drawing_writer.h"

#include <nlohmann/json.hpp>

#include "drawing/drawing_fields.h"

namespace gridroute::drawing {

namespace {

// Keys in the order a person writes them: the grid first, an id before its values.
using json = nlohmann::ordered_json;

json PointsArray(const std::vector<Point>& points) {
    json array = json::array();
    for (const Point& p : points)
        array.push_back({p.x, p.y});
    return array;
}

json EndObject(const StreamEnd& end) {
    // A port takes precedence: the end's x, y and `freeY` are then not written.
    if (end.port) {
        json port = {{"block", end.port->block}, {"side", SideName(end.port->side)}};
        if (end.port->offset) port["offset"] = *end.port->offset;
        return port;
    }
    if (end.freeY) return {{"x", end.x}, {"y", "free"}};
    return {{"x", end.x}, {"y", end.y}};
}

json TagValue(const StreamTag& tag) {
    if (!tag.size) return tag.text;
    return {{"text", tag.text}, {"size", *tag.size}};
}

}  // namespace

std::string DrawingFileJson(const Drawing& drawing) {
    json file = json::object();
    if (!drawing.title.empty()) file["title"] = drawing.title;
    file["grid"] = {{"width", drawing.width}, {"height", drawing.height}};
    // ordered_json keeps its members in a vector, so adding a key to `file` can move the earlier
    // ones. Each list is therefore filled through its reference before the next key is added.
    json& blocks = file["blocks"] = json::array();
    for (const Block& block : drawing.blocks) {
        json entry = {{"id", block.id}};
        if (!block.label.empty()) entry["label"] = block.label;
        entry["x"] = block.x;
        entry["y"] = block.y;
        entry["width"] = block.width;
        entry["height"] = block.height;
        blocks.push_back(std::move(entry));
    }
    json& existing = file["existing_streams"] = json::array();
    for (const ExistingStream& stream : drawing.existingStreams)
        existing.push_back({{"id", stream.id}, {"points", PointsArray(stream.points)}});
    json& streams = file["streams"] = json::array();
    for (const StreamRequest& stream : drawing.streams) {
        json entry = {
            {"id", stream.id}, {"from", EndObject(stream.from)}, {"to", EndObject(stream.to)}};
        if (stream.tag) entry["tag"] = TagValue(*stream.tag);
        streams.push_back(std::move(entry));
    }
    // With `replace`, bytes that are not valid UTF-8 come out as the replacement character; the
    // default handler would throw.
    return file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace gridroute::drawing
