// ParseDrawing: the drawing file's JSON, checked field by field into a
// Drawing whose stream ends are grid cells (and ports).
#include <string>

#include "drawing/drawing_fields.h"
#include "drawing/json_document.h"
#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

// Works in place on the caller's drawing: the field checker holds a reference to the same object,
// so each value is checked against what has been read so far. A rule broken half way leaves the
// values before it in that drawing.
class DrawingReader {
  public:
    // Reads into `drawing`, emptied first.
    explicit DrawingReader(Drawing& drawing) : drawing_(Emptied(drawing)), fields_(drawing_) {}

    // The order of the steps matters. Coordinates are checked against the grid, so its size comes
    // first; ports name blocks, so blocks come before streams; and the count of existing streams
    // must be final before the streams to route are counted.
    void Read(const json& document) {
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
    // Called while the members are initialised, so the drawing is already empty when `fields_` is
    // built on it and no old block or stream id can clash with a new one.
    static Drawing& Emptied(Drawing& drawing) {
        drawing = Drawing();
        return drawing;
    }

    // Calls `read` for each element of the optional array `document[key]`,
    // which may hold at most `limit` elements beside the `alreadyRead` ones
    // (of `what`).
    template <typename ReadElement>
    void ForEachElement(const json& document, const char* key, std::size_t alreadyRead,
                        std::size_t limit, const char* what, ReadElement read) {
        const json* list = OptionalMember(document, key);
        if (list == nullptr) return;
        ExpectArray(*list, key);
        // The subtraction cannot wrap below zero: `alreadyRead` is either 0 or the number of
        // existing streams, which has passed the same kMaxStreams limit. With a limit of 10 and 4
        // already read, 6 more pass and 7 fail.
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
        // Widened before the multiplication, so the product is not computed in int. Two sides that
        // are each within kMaxGridSide can still make too many cells together.
        const long long cells = static_cast<long long>(drawing_.width) * drawing_.height;
        if (cells > kMaxGridCells) {
            Fail("grid", std::to_string(drawing_.width) + " x " + std::to_string(drawing_.height) +
                             " = " + std::to_string(cells) + " cells is more than the limit of " +
                             std::to_string(kMaxGridCells) + " cells");
        }
    }

    void ReadBlock(const json& value, const std::string& where) {
        Block block = fields_.ReadBlock(value, where);
        // The size before the push is the place the block is about to take, 2 for the third block.
        // The id must be recorded before the move below, which may leave `block` without it.
        fields_.AddBlock(block.id, drawing_.blocks.size());
        drawing_.blocks.push_back(std::move(block));
    }

    void ReadExistingStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "points"});
        ExistingStream stream;
        stream.id = ReadStreamId(value, where);
        stream.points = fields_.ReadLinePoints(RequiredMember(value, where, "points"),
                                               FieldPath(where, "points"), existingPoints_);
        drawing_.existingStreams.push_back(std::move(stream));
    }

    void ReadStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "from", "to", "tag"});
        StreamRequest stream;
        stream.id = ReadStreamId(value, where);
        stream.from =
            fields_.ReadEnd(RequiredMember(value, where, "from"), FieldPath(where, "from"));
        stream.to = fields_.ReadEnd(RequiredMember(value, where, "to"), FieldPath(where, "to"));
        // Needs both ends, as each may be free on its own but not the two together.
        fields_.CheckEnds(stream.from, stream.to, where);
        if (const json* tag = OptionalMember(value, "tag")) {
            stream.tag = fields_.ReadTag(*tag, FieldPath(where, "tag"));
        }
        drawing_.streams.push_back(std::move(stream));
    }

    // A stream id, unique among the existing streams and the streams to route.
    std::string ReadStreamId(const json& value, const std::string& where) {
        std::string id =
            fields_.ReadNewStreamId(RequiredMember(value, where, "id"), FieldPath(where, "id"));
        // Recorded at once, before the stream's other values are read, with the path of the stream
        // rather than of its id. A later stream of either kind with this id is then refused.
        fields_.AddStreamId(id, where);
        return id;
    }

    Drawing& drawing_;
    DrawingFields fields_;
    // Running total over the existing streams; ReadLinePoints raises it with each one, so its
    // check covers the whole drawing and not a single stream.
    std::size_t existingPoints_ = 0;
};

}  // namespace

bool ParseDrawing(const std::string& text, Drawing& out, std::string& error) {
    // Checked before parsing, so text over the limit costs no parse and `out` keeps its old
    // contents.
    if (static_cast<long long>(text.size()) > kMaxDrawingBytes) {
        error = TooLargeMessage(std::to_string(text.size()) + " bytes, ");
        return false;
    }
    return ReadDocument(text, error, [&out](json& document) { DrawingReader(out).Read(document); });
}

}  // namespace gridroute::drawing
