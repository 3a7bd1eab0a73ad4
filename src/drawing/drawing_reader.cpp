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

class DrawingReader {
  public:
    // Reads into `drawing`, emptied first.
    explicit DrawingReader(Drawing& drawing) : drawing(Emptied(drawing)), fields(drawing) {}

    void Read(const json& document) {
        ExpectObject(document, "",
                     {"title", "scale", "grid", "blocks", "existing_streams", "streams"});
        if (const json* title = OptionalMember(document, "title")) {
            drawing.title = ReadString(*title, "title");
        }
        if (const json* scale = OptionalMember(document, "scale")) ReadScale(*scale, document);
        ReadGrid(RequiredMember(document, "", "grid"));
        ForEachElement(document, "blocks", 0, kMaxBlocks, "blocks",
                       [this](const json& v, const std::string& where) { ReadBlock(v, where); });
        fields.CheckNesting();
        ForEachElement(
            document, "existing_streams", 0, kMaxStreams, "streams",
            [this](const json& v, const std::string& where) { ReadExistingStream(v, where); });
        ForEachElement(document, "streams", drawing.existingStreams.size(), kMaxStreams,
                       "streams (existing and to route together)",
                       [this](const json& v, const std::string& where) { ReadStream(v, where); });
    }

  private:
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
        if (list->size() > limit - alreadyRead) {
            Fail(key, "more than the limit of " + std::to_string(limit) + " " + what);
        }
        for (std::size_t i = 0; i < list->size(); ++i)
            read((*list)[i], ElementPath(key, i));
    }

    // "scale": N units a cell, or "auto" (src/drawing/drawing_scale.h).
    void ReadScale(const json& value, const json& document) {
        DrawingUnits units;
        if (value.is_string()) {
            if (value.get<std::string>() != "auto") {
                Fail("scale", "expected a whole number or \"auto\", got " +
                                  Quoted(value.get<std::string>()));
            }
            units.chosen = true;
            units.scale = ChosenScale(document);
        } else {
            units.scale = ReadInt(value, "scale", 1, kMaxScale);
        }
        drawing.units = units;
    }

    // The scale "auto" weighs the grid, the blocks and the fixed ports as the
    // file states them; values that are not positive numbers (or blocks and
    // ends that are not well formed) are left to their own checks.
    static int ChosenScale(const json& document) {
        auto number = [](const json* v) {
            return v != nullptr && v->is_number() && std::isfinite(v->get<double>());
        };
        auto positive = [&](const json* v) { return number(v) && v->get<double>() > 0; };
        ScaleFacts facts;
        if (const json* grid = OptionalMember(document, "grid"); grid && grid->is_object()) {
            if (positive(OptionalMember(*grid, "width")))
                facts.width = (*grid)["width"].get<double>();
            if (positive(OptionalMember(*grid, "height")))
                facts.height = (*grid)["height"].get<double>();
        }
        std::vector<UnitRect> rects;
        std::map<std::string, std::size_t> byId;
        if (const json* blocks = OptionalMember(document, "blocks"); blocks && blocks->is_array()) {
            for (const json& block : *blocks) {
                if (!block.is_object()) continue;
                const json* w = OptionalMember(block, "width");
                const json* h = OptionalMember(block, "height");
                if (!positive(w) || !positive(h)) continue;
                facts.smallerSides.push_back(std::min(w->get<double>(), h->get<double>()));
                const json* x = OptionalMember(block, "x");
                const json* y = OptionalMember(block, "y");
                const json* id = OptionalMember(block, "id");
                if (!number(x) || !number(y)) continue;
                if (id != nullptr && id->is_string())
                    byId.emplace(id->get<std::string>(), rects.size());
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
                !sideName->is_string() || !ParseSide(sideName->get<std::string>(), side))
                return;
            const auto found = byId.find(block->get<std::string>());
            if (found == byId.end()) return;
            const UnitRect& r = rects[found->second];
            const bool upright = side == Side::Left || side == Side::Right;
            const json* offset = OptionalMember(*end, "offset");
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

    void ReadGrid(const json& grid) {
        ExpectObject(grid, "grid", {"width", "height"});
        if (drawing.units) {
            // Units, the grid of the cells they fill.
            DrawingUnits& units = *drawing.units;
            units.width = ReadGridUnits(grid, "width");
            units.height = ReadGridUnits(grid, "height");
            drawing.width = CellsFor(units.width, units.scale);
            drawing.height = CellsFor(units.height, units.scale);
            CheckGridCells();
            return;
        }
        drawing.width =
            ReadInt(RequiredMember(grid, "grid", "width"), "grid.width", 1, kMaxGridSide);
        drawing.height =
            ReadInt(RequiredMember(grid, "grid", "height"), "grid.height", 1, kMaxGridSide);
        CheckGridCells();
    }

    // A side of the grid in units: a positive number whose cells stay within
    // the largest grid.
    double ReadGridUnits(const json& grid, const char* key) {
        const std::string where = FieldPath("grid", key);
        const json& value = RequiredMember(grid, "grid", key);
        const int scale = drawing.units->scale;
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0 ||
            CellsFor(value.get<double>(), scale) > kMaxGridSide) {
            Fail(where, "must be a number above 0 and at most " +
                            std::to_string(static_cast<long long>(kMaxGridSide) * scale) + " (" +
                            std::to_string(kMaxGridSide) + " cells of " + std::to_string(scale) +
                            "), got " + Excerpt(value.dump()));
        }
        return value.get<double>();
    }

    void CheckGridCells() {
        const long long cells = static_cast<long long>(drawing.width) * drawing.height;
        if (cells > kMaxGridCells) {
            Fail("grid", std::to_string(drawing.width) + " x " + std::to_string(drawing.height) +
                             " = " + std::to_string(cells) + " cells is more than the limit of " +
                             std::to_string(kMaxGridCells) + " cells");
        }
    }

    void ReadBlock(const json& value, const std::string& where) {
        Block block = fields.ReadBlock(value, where);
        fields.AddBlock(block.id, drawing.blocks.size());
        drawing.blocks.push_back(std::move(block));
    }

    void ReadExistingStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "points"});
        ExistingStream stream;
        stream.id = ReadStreamId(value, where);
        stream.points = fields.ReadLinePoints(RequiredMember(value, where, "points"),
                                              FieldPath(where, "points"), existingPoints);
        drawing.existingStreams.push_back(std::move(stream));
    }

    void ReadStream(const json& value, const std::string& where) {
        ExpectObject(value, where, {"id", "from", "to", "tag"});
        StreamRequest stream;
        stream.id = ReadStreamId(value, where);
        stream.from =
            fields.ReadEnd(RequiredMember(value, where, "from"), FieldPath(where, "from"));
        stream.to = fields.ReadEnd(RequiredMember(value, where, "to"), FieldPath(where, "to"));
        fields.CheckEnds(stream.from, stream.to, where);
        if (const json* tag = OptionalMember(value, "tag")) {
            stream.tag = fields.ReadTag(*tag, FieldPath(where, "tag"));
        }
        drawing.streams.push_back(std::move(stream));
    }

    // A stream id, unique among the existing streams and the streams to route.
    std::string ReadStreamId(const json& value, const std::string& where) {
        std::string id =
            fields.ReadNewStreamId(RequiredMember(value, where, "id"), FieldPath(where, "id"));
        fields.AddStreamId(id, where);
        return id;
    }

    Drawing& drawing;
    DrawingFields fields;
    std::size_t existingPoints = 0;
};

}  // namespace

bool ParseDrawing(const std::string& text, Drawing& out, std::string& error) {
    if (static_cast<long long>(text.size()) > kMaxDrawingBytes) {
        error = TooLargeMessage(std::to_string(text.size()) + " bytes, ");
        return false;
    }
    return ReadDocument(text, error, [&out](json& document) { DrawingReader(out).Read(document); });
}

}  // namespace gridroute::drawing
