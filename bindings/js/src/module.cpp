// What the module exports to JavaScript: a drawing session by the drawing
// file's ids, as plain C functions over the module's memory. Text comes in
// as UTF-8 bytes and their count; an answer is one UTF-8 text (a JSON value
// where it has parts), or a view of numbers, valid until the next call. The
// loader's own part (src/drawing_class.js) wraps them into the Drawing class
// that the package's JavaScript uses. Bad input comes back as a one-line
// message, never as an exception; running out of memory aborts the module.
#include <emscripten/emscripten.h>
#include <gridroute/version.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/json_text.h"
#include "session.h"

namespace gridroute::js {

namespace {

using file::IdArray;
using file::JsonNumber;

const char* WarningName(WarningKind kind) {
    switch (kind) {
        case WarningKind::BlocksOverlap:
            return "blocks-overlap";
        case WarningKind::EndInsideBlock:
            return "end-inside-block";
        case WarningKind::SharedPort:
            return "shared-port";
        case WarningKind::ChildOutsideParent:
            return "child-outside-parent";
    }
    return "blocks-overlap";
}

const char* SideName(Side side) {
    switch (side) {
        case Side::Left:
            return "left";
        case Side::Right:
            return "right";
        case Side::Top:
            return "top";
        case Side::Bottom:
            return "bottom";
    }
    return "left";
}

std::string Pair(const std::string& x, const std::string& y) {
    return "[" + x + "," + y + "]";
}

// [x, y], y null for an end free in y.
std::string EndCell(const file::StreamEnd& end) {
    return Pair(std::to_string(end.x), end.freeY ? "null" : std::to_string(end.y));
}

// {"side", "offset", "x", "y"} or null.
std::string Port(const std::optional<file::PortInUnits>& port) {
    if (!port) return "null";
    return std::string("{\"side\":\"") + SideName(port->side) +
           "\",\"offset\":" + std::to_string(port->offset) + ",\"x\":" + JsonNumber(port->at.x) +
           ",\"y\":" + JsonNumber(port->at.y) + "}";
}

// {changed, removed, searches} of an update.
std::string Report(const file::UpdateSummary& report) {
    return "{\"changed\":" + IdArray(report.changed) + ",\"removed\":" + IdArray(report.removed) +
           ",\"searches\":" + std::to_string(report.searches) + "}";
}

// The answer of the last call that gave text; JavaScript reads it through
// gridroute_answer_size before the next call.
std::string answer;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// Calls the progress function of the update running (src/drawing_class.js).
EM_JS(void, ReportProgress, (int done, int total), { gridrouteProgress(done, total); });

}  // namespace

// One drawing for JavaScript. A drawing that failed to load answers
// gridroute_load_error and nothing else.
struct DrawingBinding {
    explicit DrawingBinding(const std::string& text) : session(Session::Load(text, error)) {}

    std::string error;
    std::unique_ptr<Session> session;
    std::vector<int> points;         // of the last gridroute_stream: x0, y0, x1, y1, ...
    std::vector<double> unitPoints;  // of the last gridroute_stream_in_units
};

}  // namespace gridroute::js

using gridroute::drawing::IdArray;
using gridroute::drawing::JsonNumber;
using gridroute::drawing::JsonString;
using gridroute::js::Answer;
using gridroute::js::DrawingBinding;

extern "C" {

// The bytes of the last answer.
EMSCRIPTEN_KEEPALIVE std::size_t gridroute_answer_size() {
    return gridroute::js::answer.size();
}

EMSCRIPTEN_KEEPALIVE const char* gridroute_version() {
    return Answer(GRIDROUTE_VERSION_STRING);
}

// The drawing of a drawing file's `size` bytes of text, freed by gridroute_free.
EMSCRIPTEN_KEEPALIVE DrawingBinding* gridroute_load(const char* text, std::size_t size) {
    return new DrawingBinding(std::string(text, size));
}

EMSCRIPTEN_KEEPALIVE void gridroute_free(DrawingBinding* drawing) {
    delete drawing;
}

// "" for a drawing that loaded, else the reader's message.
EMSCRIPTEN_KEEPALIVE const char* gridroute_load_error(const DrawingBinding* drawing) {
    return Answer(drawing->error);
}

// "" when the edit line was made, else why not.
EMSCRIPTEN_KEEPALIVE const char* gridroute_apply_edit(DrawingBinding* drawing, const char* line,
                                                      std::size_t size) {
    std::string error;
    return Answer(drawing->session->ApplyEdit(std::string(line, size), error) ? std::string()
                                                                              : error);
}

// {changed, removed, searches}; with `progress`, calls the progress function
// (done, total) after each stream routed.
EMSCRIPTEN_KEEPALIVE const char* gridroute_update(DrawingBinding* drawing, int progress) {
    const gridroute::drawing::UpdateSummary report =
        progress ? drawing->session->Update(
                       [](int done, int total) { gridroute::js::ReportProgress(done, total); })
                 : drawing->session->Update();
    return Answer(gridroute::js::Report(report));
}

EMSCRIPTEN_KEEPALIVE void gridroute_set_options(DrawingBinding* drawing, int routeEveryStream,
                                                int improveDrawing, int removeJogs,
                                                int tagsOnClearGround) {
    gridroute::RoutingOptions options;
    options.routeEveryStream = routeEveryStream != 0;
    options.improveDrawing = improveDrawing != 0;
    options.removeJogs = removeJogs != 0;
    options.tagsOnClearGround = tagsOnClearGround != 0;
    drawing->session->SetOptions(options);
}

EMSCRIPTEN_KEEPALIVE int gridroute_scale(const DrawingBinding* drawing) {
    return drawing->session->Scale();
}

// {status, tag, length, bends, from, to} or null for stream `id` (`size`
// bytes); its points, x0, y0, x1, y1, ... [cells], at gridroute_points.
EMSCRIPTEN_KEEPALIVE const char* gridroute_stream(DrawingBinding* drawing, const char* id,
                                                  std::size_t size) {
    const std::optional<gridroute::js::NamedResult> named =
        drawing->session->Result(std::string(id, size));
    if (!named) return Answer("null");
    const gridroute::StreamResult& result = named->result;
    drawing->points.clear();
    for (const gridroute::Point& p : result.points) {
        drawing->points.push_back(p.x);
        drawing->points.push_back(p.y);
    }
    const std::string tag = result.tagAnchor
                                ? gridroute::js::Pair(std::to_string(result.tagAnchor->x),
                                                      std::to_string(result.tagAnchor->y))
                                : "null";
    return Answer(std::string("{\"status\":\"") + gridroute::ToString(result.status) +
                  "\",\"tag\":" + tag + ",\"length\":" + std::to_string(result.length) +
                  ",\"bends\":" + std::to_string(result.bends) +
                  ",\"from\":" + gridroute::js::EndCell(named->from) +
                  ",\"to\":" + gridroute::js::EndCell(named->to) + "}");
}

EMSCRIPTEN_KEEPALIVE const int* gridroute_points(const DrawingBinding* drawing) {
    return drawing->points.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t gridroute_points_size(const DrawingBinding* drawing) {
    return drawing->points.size();
}

// {status, tag, length, bends, fromPort, toPort} in the drawing's units or
// null, `tag` [x, y] or null, a port {side, offset, x, y} or null; the
// points, x0, y0, x1, y1, ... [units], at gridroute_unit_points.
EMSCRIPTEN_KEEPALIVE const char* gridroute_stream_in_units(DrawingBinding* drawing, const char* id,
                                                           std::size_t size) {
    const std::optional<gridroute::js::NamedResult> named =
        drawing->session->Result(std::string(id, size));
    if (!named) return Answer("null");
    const gridroute::drawing::StreamInUnits& units = named->inUnits;
    drawing->unitPoints.clear();
    for (const gridroute::drawing::UnitPoint& p : units.points) {
        drawing->unitPoints.push_back(p.x);
        drawing->unitPoints.push_back(p.y);
    }
    const std::string tag =
        units.tag ? gridroute::js::Pair(JsonNumber(units.tag->x), JsonNumber(units.tag->y))
                  : "null";
    return Answer(std::string("{\"status\":\"") + gridroute::ToString(named->result.status) +
                  "\",\"tag\":" + tag + ",\"length\":" + JsonNumber(units.length) +
                  ",\"bends\":" + std::to_string(named->result.bends) +
                  ",\"fromPort\":" + gridroute::js::Port(units.fromPort) +
                  ",\"toPort\":" + gridroute::js::Port(units.toPort) + "}");
}

EMSCRIPTEN_KEEPALIVE const double* gridroute_unit_points(const DrawingBinding* drawing) {
    return drawing->unitPoints.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t gridroute_unit_points_size(const DrawingBinding* drawing) {
    return drawing->unitPoints.size();
}

// The measures as of the last update, as one JSON object.
EMSCRIPTEN_KEEPALIVE const char* gridroute_measures(const DrawingBinding* drawing) {
    const gridroute::DrawingMeasures m = drawing->session->Measures();
    const std::pair<const char*, long long> fields[] = {
        {"streams", m.streams},
        {"routed", m.routed},
        {"failed", m.failed},
        {"length", m.length},
        {"bends", m.bends},
        {"crossings", m.crossings},
        {"sharedCells", m.sharedCells},
        {"cellsNearBlocks", m.cellsNearBlocks},
        {"detour", m.detour},
        {"longDetours", m.longDetours},
        {"tags", m.tags},
        {"tagsCrossed", m.tagsCrossed},
        {"tagsOnBlock", m.tagsOnBlock},
        {"tagsOnTag", m.tagsOnTag},
    };
    std::string out;
    for (const auto& [name, value] : fields)
        out += (out.empty() ? "{\"" : ",\"") + std::string(name) + "\":" + std::to_string(value);
    return Answer(out + "}");
}

// [{kind, message, blocks, streams}].
EMSCRIPTEN_KEEPALIVE const char* gridroute_warnings(const DrawingBinding* drawing) {
    std::string out;
    for (const gridroute::drawing::DrawingWarning& warning : drawing->session->Warnings()) {
        out += std::string(out.empty() ? "" : ",") + "{\"kind\":\"" +
               gridroute::js::WarningName(warning.kind) +
               "\",\"message\":" + JsonString(warning.message) +
               ",\"blocks\":" + IdArray(warning.blocks) +
               ",\"streams\":" + IdArray(warning.streams) + "}";
    }
    return Answer("[" + out + "]");
}

// [{block, lines, baselines, fontSize}], one per block in the drawing's order.
EMSCRIPTEN_KEEPALIVE const char* gridroute_block_labels(const DrawingBinding* drawing) {
    std::string out;
    for (const auto& [id, label] : drawing->session->BlockLabels()) {
        std::string baselines;
        for (const double y : label.baselines)
            baselines += (baselines.empty() ? "" : ",") + JsonNumber(y);
        out += std::string(out.empty() ? "" : ",") + "{\"block\":" + JsonString(id) +
               ",\"lines\":" + IdArray(label.lines) + ",\"baselines\":[" + baselines +
               "],\"fontSize\":" + JsonNumber(label.fontSize) + "}";
    }
    return Answer("[" + out + "]");
}

// The routes file, the picture and the drawing file, as the command writes them.
EMSCRIPTEN_KEEPALIVE const char* gridroute_routes_json(const DrawingBinding* drawing) {
    return Answer(drawing->session->RoutesJson());
}

EMSCRIPTEN_KEEPALIVE const char* gridroute_svg(const DrawingBinding* drawing) {
    return Answer(drawing->session->Svg());
}

EMSCRIPTEN_KEEPALIVE const char* gridroute_drawing_json(const DrawingBinding* drawing) {
    return Answer(drawing->session->DrawingJson());
}

}  // extern "C"
