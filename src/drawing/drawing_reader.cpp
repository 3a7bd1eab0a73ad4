// ParseDrawing: the drawing file's JSON, checked field by field into a
// Drawing whose stream ends are grid cells (and ports).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "drawing/drawing_fields.h"
#include "drawing/drawing_scale.h"
#include "drawing/json_document.h"
#include "drawing/json_fields.h"
#include "drawing/message_text.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::drawing {

namespace {

using nlohmann::json;

// Works through one document in a fixed order. ReadAll takes the members one after another, the
// Read methods check values through `fields`, and what they accept goes into `drawing` before the
// next member is looked at. A refusal travels up as false or an empty optional, while its text
// waits in `fields` until Read fetches it. After a refusal `drawing` still holds what was stored
// before it, so a caller must go by the result.
class DrawingReader {
  public:
    // Reads into `drawing`, emptied first.
    explicit DrawingReader(Drawing& drawing) : drawing(Emptied(drawing)), fields(drawing) {}

    // False, with the refusal in `error`, at the first value refused.
    bool Read(const json& document, std::string& error) {
        if (ReadAll(document)) return true;
        error = fields.Refusal();
        return false;
    }

  private:
    bool ReadAll(const json& document) {
        if (!fields.ExpectObject(
                document, "",
                {"title", "scale", "grid", "blocks", "existing_streams", "streams"})) {
            return false;
        }
        if (const json* title = OptionalMember(document, "title")) {
            std::optional<std::string> text = fields.ReadString(*title, "title");
            if (!text) return false;
            drawing.title = std::move(*text);
        }
        // The scale has to come before the grid, because ReadGrid looks at `drawing.units` to tell
        // units from cells. The whole document goes along because "auto" looks ahead at the grid,
        // the blocks and the streams, which have not been checked at this point.
        if (const json* scale = OptionalMember(document, "scale")) {
            if (!ReadScale(*scale, document)) return false;
        }
        const json* grid = fields.RequiredMember(document, "", "grid");
        if (grid == nullptr || !ReadGrid(*grid)) return false;
        if (!ForEachElement(
                document, "blocks", 0, kMaxBlocks, "blocks",
                [this](const json& v, const std::string& where) { return ReadBlock(v, where); })) {
            return false;
        }
        // Runs once all blocks have been read and added, not inside ReadBlock, so the check has
        // the complete list to work on.
        if (!fields.CheckNesting()) return false;
        if (!ForEachElement(document, "existing_streams", 0, kMaxStreams, "streams",
                            [this](const json& v, const std::string& where) {
                                return ReadExistingStream(v, where);
                            })) {
            return false;
        }
        // Both kinds of stream share one limit, so the existing ones count against this list. If
        // the limit were 100 and 30 streams existed already, a list of 71 would be refused.
        return ForEachElement(
            document, "streams", drawing.existingStreams.size(), kMaxStreams,
            "streams (existing and to route together)",
            [this](const json& v, const std::string& where) { return ReadStream(v, where); });
    }

    static Drawing& Emptied(Drawing& drawing) {
        drawing = Drawing();
        return drawing;
    }

    // Calls `read` for each element of the optional array `document[key]`,
    // which may hold at most `limit` elements beside the `alreadyRead` ones
    // (of `what`), until one refuses its element.
    template <typename ReadElement>
    bool ForEachElement(const json& document, const char* key, std::size_t alreadyRead,
                        std::size_t limit, const char* what, ReadElement read) {
        const json* list = OptionalMember(document, key);
        if (list == nullptr) return true;
        if (!fields.ExpectArray(*list, key)) return false;
        // The sizes are unsigned, so the subtraction relies on `alreadyRead` not exceeding
        // `limit`. That holds for the streams because the existing ones passed this same check
        // with the same limit. An oversized list is refused before any of its elements is read.
        if (list->size() > limit - alreadyRead) {
            return fields.Fail(key, "more than the limit of " + std::to_string(limit) + " " + what);
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!read((*list)[i], ElementPath(key, i))) return false;
        }
        return true;
    }

    // "scale": N units a cell, or "auto" (src/drawing/drawing_scale.h).
    bool ReadScale(const json& value, const json& document) {
        DrawingUnits units;
        if (value.is_string()) {
            if (value.get_ref<const std::string&>() != "auto") {
                return fields.Fail("scale", "expected a whole number or \"auto\", got " +
                                                Quoted(value.get_ref<const std::string&>()));
            }
            // Remembers that the number came from "auto", so that the writer can put the word back
            // in place of the number.
            units.chosen = true;
            units.scale = ChosenScale(document);
        } else {
            const std::optional<int> scale = fields.ReadInt(value, "scale", 1, kMaxScale);
            if (!scale) return false;
            units.scale = *scale;
        }
        drawing.units = units;
        return true;
    }

    // The scale "auto" weighs the grid, the blocks and the fixed ports as the
    // file states them; values that are not positive numbers (or blocks and
    // ends that are not well formed) are left to their own checks.
    static int ChosenScale(const json& document) {
        // The type is tested before the conversion, since get<double>() throws on a string, for
        // one. A missing member arrives as nullptr and simply fails the test.
        auto number = [](const json* v) {
            return v != nullptr && v->is_number() && std::isfinite(v->get<double>());
        };
        auto positive = [&](const json* v) { return number(v) && v->get<double>() > 0; };
        ScaleFacts facts;
        // A side that is missing or unusable leaves its default of 1 unit in `facts`, too short to
        // raise the scale; refusing it is left to ReadGrid.
        if (const json* grid = OptionalMember(document, "grid"); grid && grid->is_object()) {
            if (positive(OptionalMember(*grid, "width")))
                facts.width = (*grid)["width"].get<double>();
            if (positive(OptionalMember(*grid, "height")))
                facts.height = (*grid)["height"].get<double>();
        }
        std::vector<UnitRect> rects;
        // Maps a block id to its index in `rects`, which can differ from its place in the file
        // because blocks without usable numbers are skipped.
        std::map<std::string, std::size_t> byId;
        if (const json* blocks = OptionalMember(document, "blocks"); blocks && blocks->is_array()) {
            for (const json& block : *blocks) {
                if (!block.is_object()) continue;
                const json* w = OptionalMember(block, "width");
                const json* h = OptionalMember(block, "height");
                if (!positive(w) || !positive(h)) continue;
                // Counted before x and y are looked at: a block with a size but no usable position
                // still weighs in the median block size, though it takes no part in the gaps or
                // the port pitches.
                facts.smallerSides.push_back(std::min(w->get<double>(), h->get<double>()));
                const json* x = OptionalMember(block, "x");
                const json* y = OptionalMember(block, "y");
                const json* id = OptionalMember(block, "id");
                if (!number(x) || !number(y)) continue;
                // emplace keeps the first entry, so if an id is repeated the ports go to the first
                // block that has it, while both rectangles still count for the gaps.
                if (id != nullptr && id->is_string())
                    byId.emplace(id->get_ref<const std::string&>(), rects.size());
                rects.push_back(
                    {x->get<double>(), y->get<double>(), w->get<double>(), h->get<double>()});
            }
        }
        facts.gaps = FacingGaps(rects);
        std::vector<SidePort> ports;
        auto addPort = [&](const json* end) {
            if (end == nullptr || !end->is_object()) return;
            const json* block = OptionalMember(*end, "block");
            const json* sideName = OptionalMember(*end, "side");
            Side side = Side::Left;
            if (block == nullptr || !block->is_string() || sideName == nullptr ||
                !sideName->is_string() || !ParseSide(sideName->get_ref<const std::string&>(), side))
                return;
            const auto found = byId.find(block->get_ref<const std::string&>());
            if (found == byId.end()) return;
            const UnitRect& r = rects[found->second];
            const bool upright = side == Side::Left || side == Side::Right;
            const json* offset = OptionalMember(*end, "offset");
            // Without an offset the port is taken to sit at the middle of its side: at 40 on the
            // left side of a block 80 units high.
            double along = (upright ? r.height : r.width) / 2;
            if (offset != nullptr && offset->is_string()) return;  // "auto": the router's choice
            if (offset != nullptr) {
                if (!number(offset)) return;
                along = offset->get<double>();
            }
            ports.push_back({found->second, static_cast<int>(side), along});
        };
        if (const json* streams = OptionalMember(document, "streams");
            streams && streams->is_array()) {
            for (const json& stream : *streams) {
                if (!stream.is_object()) continue;
                addPort(OptionalMember(stream, "from"));
                addPort(OptionalMember(stream, "to"));
            }
        }
        facts.pitches = PortPitches(std::move(ports));
        return AutoScale(std::move(facts));
    }

    bool ReadGrid(const json& grid) {
        if (!fields.ExpectObject(grid, "grid", {"width", "height"})) return false;
        // ReadScale has set `drawing.units` if the file has a scale. The sides are then kept
        // twice: as given in units, and as the cells they fill, rounded up. At 8 units a cell, a
        // width of 1000 takes 125 cells and 1001 takes 126.
        if (drawing.units) {
            // Units, the grid of the cells they fill.
            DrawingUnits& units = *drawing.units;
            const std::optional<double> width = ReadGridUnits(grid, "width");
            if (!width) return false;
            units.width = *width;
            const std::optional<double> height = ReadGridUnits(grid, "height");
            if (!height) return false;
            units.height = *height;
            drawing.width = CellsFor(units.width, units.scale);
            drawing.height = CellsFor(units.height, units.scale);
            return CheckGridCells();
        }
        const std::optional<int> width = ReadGridCells(grid, "width");
        if (!width) return false;
        drawing.width = *width;
        const std::optional<int> height = ReadGridCells(grid, "height");
        if (!height) return false;
        drawing.height = *height;
        return CheckGridCells();
    }

    // A side of the grid in cells.
    std::optional<int> ReadGridCells(const json& grid, const char* key) {
        const json* value = fields.RequiredMember(grid, "grid", key);
        if (value == nullptr) return std::nullopt;
        return fields.ReadInt(*value, FieldPath("grid", key), 1, kMaxGridSide);
    }

    // A side of the grid in units: a positive number whose cells stay within
    // the largest grid.
    std::optional<double> ReadGridUnits(const json& grid, const char* key) {
        const std::string where = FieldPath("grid", key);
        const json* value = fields.RequiredMember(grid, "grid", key);
        if (value == nullptr) return std::nullopt;
        const int scale = drawing.units->scale;
        // The tests run left to right, so the value is converted only once it is known to be a
        // number. CellsFor rounds up, so a side of exactly kMaxGridSide x scale units passes,
        // while one unit more needs another cell and is refused. Huge values are clamped to the
        // int range there and do not overflow.
        if (!value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() <= 0 || CellsFor(value->get<double>(), scale) > kMaxGridSide) {
            return fields.Refuse(
                where, "must be a number above 0 and at most " +
                           std::to_string(static_cast<long long>(kMaxGridSide) * scale) + " (" +
                           std::to_string(kMaxGridSide) + " cells of " + std::to_string(scale) +
                           "), got " + Excerpt(ValueText(*value)));
        }
        return value->get<double>();
    }

    bool CheckGridCells() {
        // Each side has passed its own limit by now, but the grid can still be too large as a
        // whole. The product is taken in long long because two int sides can multiply past the int
        // range.
        const long long cells = static_cast<long long>(drawing.width) * drawing.height;
        if (cells > kMaxGridCells) {
            return fields.Fail(
                "grid", std::to_string(drawing.width) + " x " + std::to_string(drawing.height) +
                            " = " + std::to_string(cells) + " cells is more than the limit of " +
                            std::to_string(kMaxGridCells) + " cells");
        }
        return true;
    }

    bool ReadBlock(const json& value, const std::string& where) {
        std::optional<Block> block = fields.ReadBlock(value, where);
        if (!block) return false;
        // The current size is the index the block gets from the push_back below, so the two lines
        // must keep this order. The id is also read here before the block is moved away.
        fields.AddBlock(block->id, drawing.blocks.size());
        drawing.blocks.push_back(std::move(*block));
        return true;
    }

    bool ReadExistingStream(const json& value, const std::string& where) {
        if (!fields.ExpectObject(value, where, {"id", "points"})) return false;
        ExistingStream stream;
        if (!ReadStreamId(value, where, stream.id)) return false;
        const json* points = fields.RequiredMember(value, where, "points");
        if (points == nullptr) return false;
        std::optional<std::vector<Point>> line =
            fields.ReadLinePoints(*points, FieldPath(where, "points"), existingPoints);
        if (!line) return false;
        stream.points = std::move(*line);
        drawing.existingStreams.push_back(std::move(stream));
        return true;
    }

    bool ReadStream(const json& value, const std::string& where) {
        if (!fields.ExpectObject(value, where, {"id", "from", "to", "tag"})) return false;
        StreamRequest stream;
        if (!ReadStreamId(value, where, stream.id)) return false;
        const std::optional<StreamEnd> from = ReadEnd(value, where, "from");
        if (!from) return false;
        stream.from = *from;
        const std::optional<StreamEnd> to = ReadEnd(value, where, "to");
        if (!to) return false;
        stream.to = *to;
        if (!fields.CheckEnds(stream.from, stream.to, where)) return false;
        if (const json* tag = OptionalMember(value, "tag")) {
            std::optional<StreamTag> read = fields.ReadTag(*tag, FieldPath(where, "tag"));
            if (!read) return false;
            stream.tag = std::move(*read);
        }
        drawing.streams.push_back(std::move(stream));
        return true;
    }

    // The end `key` ("from" or "to") of the stream at `where`.
    std::optional<StreamEnd> ReadEnd(const json& stream, const std::string& where,
                                     const char* key) {
        const json* end = fields.RequiredMember(stream, where, key);
        if (end == nullptr) return std::nullopt;
        return fields.ReadEnd(*end, FieldPath(where, key));
    }

    // A stream id, unique among the existing streams and the streams to route.
    bool ReadStreamId(const json& value, const std::string& where, std::string& id) {
        const json* idValue = fields.RequiredMember(value, where, "id");
        if (idValue == nullptr) return false;
        // The id is read against those registered so far, and AddStreamId below registers it for
        // the streams that follow. Existing streams and streams to route both come through here,
        // which is what makes an id unique across the two lists.
        std::optional<std::string> read = fields.ReadNewStreamId(*idValue, FieldPath(where, "id"));
        if (!read) return false;
        id = std::move(*read);
        fields.AddStreamId(id, where);
        return true;
    }

    Drawing& drawing;
    // Has to stay declared after `drawing`: members are initialized in declaration order, and
    // emptying the drawing is part of initializing that reference.
    DrawingFields fields;
    std::size_t existingPoints = 0;
};

}  // namespace

bool ParseDrawing(const std::string& text, Drawing& out, std::string& error) {
    // Tested before any parsing, so an oversized text costs no parse and leaves `out` as it was.
    if (static_cast<long long>(text.size()) > kMaxDrawingBytes) {
        error = TooLargeMessage(std::to_string(text.size()) + " bytes, ");
        return false;
    }
    // `out` is emptied when the lambda builds its reader, not earlier. The reader lives for this
    // one call, so its ids and counts do not carry over from one document to the next.
    return ReadDocument(text, error, [&out](json& document, std::string& refusal) {
        return DrawingReader(out).Read(document, refusal);
    });
}

}  // namespace gridroute::drawing
