// ParseDrawing: the drawing file's JSON, checked field by field into a
// Drawing whose stream ends are grid cells.
#include <limits>
#include <map>
#include <string>

#include "drawing/block_ports.h"
#include "drawing/json_document.h"
#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

std::string PointText(const Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

class DrawingReader {
  public:
    explicit DrawingReader(Drawing& drawing) : drawing_(drawing) {}

    void Read(const json& document) {
        drawing_ = Drawing();
        ExpectObject(document, "", {"title", "grid", "blocks", "existing_streams", "streams"});
        if (const json* title = OptionalMember(document, "title")) {
            drawing_.title = ReadString(*title, "title");
        }
        ReadGrid(RequiredMember(document, "", "grid"));
        ForEachElement(document, "blocks", 0, kMaxBlocks, "blocks",
                       [this](const json& v, const std::string& where) { ReadBlock(v, where); });
        ForEachElement(
            document, "existing_streams", 0, kMaxStreams, "streams",
            [this](const json& v, const std::string& where) { ReadExistingStream(v, where); });
        ForEachElement(document, "streams", drawing_.existingStreams.size(), kMaxStreams,
                       "streams (existing and to route together)",
                       [this](const json& v, const std::string& where) { ReadStream(v, where); });
    }

  private:
    // Calls `read` for each element of the optional array `document[key]`,
    // which may hold at most `limit` elements beside the `alreadyRead` ones
    // (of `what`).
    template <typename ReadElement>
    void ForEachElement(const json& document, const char* key, std::size_t alreadyRead,
                        std::size_t limit, const char* what, ReadElement read) {
        const json* list = OptionalMember(document, key);
        if (list == nullptr) return;
        ExpectArray(*list, key);
        if (list->size() > limit - alreadyRead) {
            Fail(key, "more than the limit of " + std::to_string(limit) + " " + what);
        }
        for (std::size_t i = 0; i < list->size(); ++i)
            read((*list)[i], ElementPath(key, i));
    }

    void ReadGrid(const json& grid) {
        ExpectObject(grid, "grid", {"width", "height"});
        drawing_.width =
            ReadInt(RequiredMember(grid, "grid", "width"), "grid.width", 1, kMaxGridSide);
        drawing_.height =
            ReadInt(RequiredMember(grid, "grid", "height"), "grid.height", 1, kMaxGridSide);
        const long long cells = static_cast<long long>(drawing_.width) * drawing_.height;
        if (cells > kMaxGridCells) {
            Fail("grid", std::to_string(drawing_.width) + " x " + std::to_string(drawing_.height) +
                             " = " + std::to_string(cells) + " cells is more than the limit of " +
                             std::to_string(kMaxGridCells) + " cells");
        }
    }

    void ReadBlock(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "label", "x", "y", "width", "height"});
        Block block;
        block.id = ReadName(RequiredMember(value, where, "id"), FieldPath(where, "id"));
        if (const json* label = OptionalMember(value, "label")) {
            block.label = ReadString(*label, FieldPath(where, "label"));
        }
        block.x = ReadCoordinate(value, where, "x", drawing_.width);
        block.y = ReadCoordinate(value, where, "y", drawing_.height);
        block.width = ReadExtent(value, where, "width", drawing_.width - block.x);
        block.height = ReadExtent(value, where, "height", drawing_.height - block.y);
        const auto [known, added] = blockIndex_.emplace(block.id, drawing_.blocks.size());
        if (!added) {
            Fail(FieldPath(where, "id"), "duplicate block id " + Quoted(block.id) +
                                             " (also blocks[" + std::to_string(known->second) +
                                             "])");
        }
        drawing_.blocks.push_back(std::move(block));
    }

    void ReadExistingStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "points"});
        ExistingStream stream;
        stream.id = ReadStreamId(value, where);
        const std::string pointsWhere = FieldPath(where, "points");
        const json& points = RequiredMember(value, where, "points");
        ExpectArray(points, pointsWhere);
        if (points.size() < 2) Fail(pointsWhere, "needs at least two points");
        existingPoints_ += points.size();
        if (existingPoints_ > static_cast<std::size_t>(kMaxExistingPoints)) {
            Fail(pointsWhere, "more than the limit of " + std::to_string(kMaxExistingPoints) +
                                  " points (all existing streams together)");
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string pointWhere = ElementPath(pointsWhere, i);
            const Point point = ReadPointPair(points[i], pointWhere);
            if (i > 0) {
                const Point& previous = stream.points.back();
                if (previous.x != point.x && previous.y != point.y) {
                    Fail(pointWhere, "the segment from " + PointText(previous) + " to " +
                                         PointText(point) + " is neither horizontal nor vertical");
                }
            }
            stream.points.push_back(point);
        }
        drawing_.existingStreams.push_back(std::move(stream));
    }

    void ReadStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "from", "to", "tag"});
        StreamRequest stream;
        stream.id = ReadStreamId(value, where);
        stream.from = ReadEnd(RequiredMember(value, where, "from"), FieldPath(where, "from"));
        stream.to = ReadEnd(RequiredMember(value, where, "to"), FieldPath(where, "to"));
        if (stream.from.freeY && stream.to.freeY) {
            Fail(where, "both ends are free in y; at most one end may be");
        }
        if (const json* tag = OptionalMember(value, "tag")) {
            stream.tag = ReadTag(*tag, FieldPath(where, "tag"));
        }
        drawing_.streams.push_back(std::move(stream));
    }

    // A stream id, unique among the existing streams and the streams to route.
    std::string ReadStreamId(const json& value, const std::string& where) {
        const std::string idWhere = FieldPath(where, "id");
        std::string id = ReadName(RequiredMember(value, where, "id"), idWhere);
        const auto [known, added] = streamIds_.emplace(id, where);
        if (!added) {
            Fail(idWhere, "duplicate stream id " + Quoted(id) + " (also " + known->second + ")");
        }
        return id;
    }

    // A port {block, side, offset} or a point {x, y}, y possibly "free".
    StreamEnd ReadEnd(const json& value, const std::string& where) {
        if (value.is_object() && value.contains("block")) return ReadPort(value, where);
        ExpectObject(value, where, {"x", "y"});
        StreamEnd end;
        end.x = ReadCoordinate(value, where, "x", drawing_.width);
        const json& y = RequiredMember(value, where, "y");
        if (y.is_string()) {
            if (y.get<std::string>() != "free") {
                Fail(FieldPath(where, "y"),
                     "expected an integer or \"free\", got " + Quoted(y.get<std::string>()));
            }
            end.freeY = true;
        } else {
            end.y = ReadCoordinate(value, where, "y", drawing_.height);
        }
        return end;
    }

    StreamEnd ReadPort(const json& value, const std::string& where) {
        ExpectObject(value, where, {"block", "side", "offset"});
        const std::string blockWhere = FieldPath(where, "block");
        const std::string id = ReadName(RequiredMember(value, where, "block"), blockWhere);
        const auto found = blockIndex_.find(id);
        if (found == blockIndex_.end()) Fail(blockWhere, "unknown block " + Quoted(id));
        const Block& block = drawing_.blocks[found->second];

        const std::string sideWhere = FieldPath(where, "side");
        const std::string sideText = ReadString(RequiredMember(value, where, "side"), sideWhere);
        Side side;
        if (!ParseSide(sideText, side)) {
            Fail(sideWhere, Quoted(sideText) + " is not one of left, right, top, bottom");
        }
        const int length = SideLength(block, side);
        int offset = length / 2;
        if (const json* given = OptionalMember(value, "offset")) {
            offset = ReadInt(*given, FieldPath(where, "offset"), 0, length - 1);
        }
        const Point cell = PortCell(block, side, offset);
        return {cell.x, cell.y, false};
    }

    StreamTag ReadTag(const json& value, const std::string& where) {
        StreamTag tag;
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

    // The member `key` of `object`, a coordinate inside 0 ... limit - 1.
    static int ReadCoordinate(const json& object, const std::string& where, const char* key,
                              int limit) {
        return ReadInGrid(RequiredMember(object, where, key), FieldPath(where, key), limit);
    }

    static int ReadInGrid(const json& value, const std::string& where, int limit) {
        const int coordinate = ReadAnyInt(value, where);
        if (coordinate < 0 || coordinate >= limit) {
            Fail(where, std::to_string(coordinate) + " lies outside the grid (0 to " +
                            std::to_string(limit - 1) + ")");
        }
        return coordinate;
    }

    // The block's width or height, the member `key`: at least 1 and within
    // the `room` left between the block's corner and the grid's edge.
    static int ReadExtent(const json& object, const std::string& where, const char* key, int room) {
        const std::string keyWhere = FieldPath(where, key);
        const int extent = ReadAnyInt(RequiredMember(object, where, key), keyWhere);
        if (extent < 1) Fail(keyWhere, "must be at least 1, got " + std::to_string(extent));
        if (extent > room) {
            Fail(keyWhere, std::to_string(extent) + " reaches outside the grid (at most " +
                               std::to_string(room) + " from the block's corner)");
        }
        return extent;
    }

    static int ReadAnyInt(const json& value, const std::string& where) {
        return ReadInt(value, where, std::numeric_limits<int>::min(),
                       std::numeric_limits<int>::max());
    }

    Point ReadPointPair(const json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 2) Fail(where, "expected a pair [x, y]");
        return {ReadInGrid(value[0], ElementPath(where, 0), drawing_.width),
                ReadInGrid(value[1], ElementPath(where, 1), drawing_.height)};
    }

    Drawing& drawing_;
    std::map<std::string, std::size_t> blockIndex_;
    std::map<std::string, std::string> streamIds_;  // id -> where it was first given
    std::size_t existingPoints_ = 0;
};

}  // namespace

bool ParseDrawing(const std::string& text, Drawing& out, std::string& error) {
    if (static_cast<long long>(text.size()) > kMaxDrawingBytes) {
        error = TooLargeMessage(std::to_string(text.size()) + " bytes, ");
        return false;
    }
    json document;
    if (!ParseDocument(text, document, error)) return false;
    // Emptied without taking memory, however the reading ends.
    struct Release {
        json& document;
        ~Release() { ReleaseDocument(document); }
    } release{document};
    try {
        DrawingReader(out).Read(document);
    } catch (const DrawingError& e) {
        error = e.what();
        return false;
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace gridroute::drawing
