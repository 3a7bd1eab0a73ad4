// What the module exports to JavaScript: a drawing session by the drawing
// file's ids, whose answers are strings, plain objects and views of the
// module's memory. Bad input comes back as a one-line message, never as an
// exception; the package's JavaScript turns messages into Errors and copies
// every view before the next call.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <gridroute/version.h>

#include <memory>
#include <string>
#include <vector>

#include "session.h"

namespace gridroute::js {

namespace {

using emscripten::val;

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

val Strings(const std::vector<std::string>& texts) {
    val out = val::array();
    for (std::size_t i = 0; i < texts.size(); ++i)
        out.set(i, texts[i]);
    return out;
}

val Cell(int x, int y) {
    val out = val::array();
    out.set(0, x);
    out.set(1, y);
    return out;
}

// [x, y], y null for an end free in y.
val EndCell(const file::StreamEnd& end) {
    val out = val::array();
    out.set(0, end.x);
    out.set(1, end.freeY ? val::null() : val(end.y));
    return out;
}

// {changed, removed, searches} of an update.
val Report(const file::UpdateSummary& report) {
    val out = val::object();
    out.set("changed", Strings(report.changed));
    out.set("removed", Strings(report.removed));
    out.set("searches", report.searches);
    return out;
}

// One drawing for JavaScript. A drawing that failed to load answers
// loadError() and nothing else.
class DrawingBinding {
  public:
    explicit DrawingBinding(const std::string& text) : session(Session::Load(text, error)) {}

    std::string loadError() const { return error; }

    // "" when the edit was made, else why not.
    std::string applyEdit(const std::string& line) {
        std::string error;
        return session->ApplyEdit(line, error) ? std::string() : error;
    }

    val update() { return Report(session->Update()); }

    // {status, points, tag, length, bends, from, to} or null; `points` is a
    // view of x0, y0, x1, y1, ... valid until the next call.
    val stream(const std::string& id) {
        const std::optional<NamedResult> named = session->Result(id);
        if (!named) return val::null();
        const StreamResult& result = named->result;
        points.clear();
        for (const Point& p : result.points) {
            points.push_back(p.x);
            points.push_back(p.y);
        }
        val out = val::object();
        out.set("status", ToString(result.status));
        out.set("points", val(emscripten::typed_memory_view(points.size(), points.data())));
        out.set("tag",
                result.tagAnchor ? Cell(result.tagAnchor->x, result.tagAnchor->y) : val::null());
        out.set("length", static_cast<double>(result.length));
        out.set("bends", result.bends);
        out.set("from", EndCell(named->from));
        out.set("to", EndCell(named->to));
        return out;
    }

    // update() that calls progress(done, total) after each stream routed.
    val updateWithProgress(val progress) {
        const file::UpdateSummary report =
            session->Update([&progress](int done, int total) { progress(done, total); });
        return Report(report);
    }

    void setOptions(bool routeEveryStream, bool improveDrawing, bool removeJogs,
                    bool tagsOnClearGround) {
        RoutingOptions options;
        options.routeEveryStream = routeEveryStream;
        options.improveDrawing = improveDrawing;
        options.removeJogs = removeJogs;
        options.tagsOnClearGround = tagsOnClearGround;
        session->SetOptions(options);
    }

    int scale() const { return session->Scale(); }

    // {status, points, tag, length, bends, fromPort, toPort} in the
    // drawing's units, or null; `points` is a view of x0, y0, x1, y1, ...
    // valid until the next call, `tag` [x, y] or null, a port {side,
    // offset, x, y} or null.
    val streamInUnits(const std::string& id) {
        const std::optional<NamedResult> named = session->Result(id);
        if (!named) return val::null();
        const file::StreamInUnits& units = named->inUnits;
        unitPoints.clear();
        for (const file::UnitPoint& p : units.points) {
            unitPoints.push_back(p.x);
            unitPoints.push_back(p.y);
        }
        val out = val::object();
        out.set("status", ToString(named->result.status));
        out.set("points", val(emscripten::typed_memory_view(unitPoints.size(), unitPoints.data())));
        out.set("tag", units.tag ? UnitCell(*units.tag) : val::null());
        out.set("length", units.length);
        out.set("bends", named->result.bends);
        out.set("fromPort", Port(units.fromPort));
        out.set("toPort", Port(units.toPort));
        return out;
    }

    val measures() const {
        const DrawingMeasures m = session->Measures();
        val out = val::object();
        out.set("streams", m.streams);
        out.set("routed", m.routed);
        out.set("failed", m.failed);
        out.set("length", static_cast<double>(m.length));
        out.set("bends", static_cast<double>(m.bends));
        out.set("crossings", static_cast<double>(m.crossings));
        out.set("sharedCells", static_cast<double>(m.sharedCells));
        out.set("cellsNearBlocks", static_cast<double>(m.cellsNearBlocks));
        out.set("detour", static_cast<double>(m.detour));
        out.set("longDetours", m.longDetours);
        out.set("tags", m.tags);
        out.set("tagsCrossed", m.tagsCrossed);
        out.set("tagsOnBlock", m.tagsOnBlock);
        out.set("tagsOnTag", m.tagsOnTag);
        return out;
    }

    val warnings() const {
        val out = val::array();
        int index = 0;
        for (const file::DrawingWarning& warning : session->Warnings()) {
            val entry = val::object();
            entry.set("kind", WarningName(warning.kind));
            entry.set("message", warning.message);
            entry.set("blocks", Strings(warning.blocks));
            entry.set("streams", Strings(warning.streams));
            out.set(index++, entry);
        }
        return out;
    }

    // [{block, lines, baselines, fontSize}], one per block in the drawing's order.
    val blockLabels() const {
        val out = val::array();
        int index = 0;
        for (const auto& [id, label] : session->BlockLabels()) {
            val entry = val::object();
            entry.set("block", id);
            entry.set("lines", Strings(label.lines));
            val baselines = val::array();
            for (std::size_t k = 0; k < label.baselines.size(); ++k)
                baselines.set(k, label.baselines[k]);
            entry.set("baselines", baselines);
            entry.set("fontSize", label.fontSize);
            out.set(index++, entry);
        }
        return out;
    }

    std::string routesJson() const { return session->RoutesJson(); }
    std::string svg() const { return session->Svg(); }
    std::string drawingJson() const { return session->DrawingJson(); }

  private:
    static val UnitCell(const file::UnitPoint& at) {
        val out = val::array();
        out.set(0, at.x);
        out.set(1, at.y);
        return out;
    }

    static val Port(const std::optional<file::PortInUnits>& port) {
        if (!port) return val::null();
        val out = val::object();
        out.set("side", SideName(port->side));
        out.set("offset", port->offset);
        out.set("x", port->at.x);
        out.set("y", port->at.y);
        return out;
    }

    std::string error;
    std::unique_ptr<Session> session;
    std::vector<int> points;
    std::vector<double> unitPoints;
};

std::string Version() {
    return GRIDROUTE_VERSION_STRING;
}

}  // namespace

}  // namespace gridroute::js

EMSCRIPTEN_BINDINGS(gridroute) {
    using gridroute::js::DrawingBinding;
    emscripten::function("version", &gridroute::js::Version);
    emscripten::class_<DrawingBinding>("Drawing")
        .constructor<const std::string&>()
        .function("loadError", &DrawingBinding::loadError)
        .function("applyEdit", &DrawingBinding::applyEdit)
        .function("update", &DrawingBinding::update)
        .function("updateWithProgress", &DrawingBinding::updateWithProgress)
        .function("setOptions", &DrawingBinding::setOptions)
        .function("scale", &DrawingBinding::scale)
        .function("streamInUnits", &DrawingBinding::streamInUnits)
        .function("measures", &DrawingBinding::measures)
        .function("stream", &DrawingBinding::stream)
        .function("warnings", &DrawingBinding::warnings)
        .function("blockLabels", &DrawingBinding::blockLabels)
        .function("routesJson", &DrawingBinding::routesJson)
        .function("svg", &DrawingBinding::svg)
        .function("drawingJson", &DrawingBinding::drawingJson);
}
