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

// One drawing for JavaScript. A drawing that failed to load answers
// loadError() and nothing else.
class DrawingBinding {
  public:
    explicit DrawingBinding(const std::string& text) : session_(Session::Load(text, error_)) {}

    std::string loadError() const { return error_; }

    // "" when the edit was made, else why not.
    std::string applyEdit(const std::string& line) {
        std::string error;
        return session_->ApplyEdit(line, error) ? std::string() : error;
    }

    val update() {
        const file::UpdateSummary report = session_->Update();
        val out = val::object();
        out.set("changed", Strings(report.changed));
        out.set("removed", Strings(report.removed));
        out.set("searches", report.searches);
        return out;
    }

    // {status, points, tag, length, bends, from, to} or null; `points` is a
    // view of x0, y0, x1, y1, ... valid until the next call.
    val stream(const std::string& id) {
        const std::optional<NamedResult> named = session_->Result(id);
        if (!named) return val::null();
        const StreamResult& result = named->result;
        points_.clear();
        for (const Point& p : result.points) {
            points_.push_back(p.x);
            points_.push_back(p.y);
        }
        val out = val::object();
        out.set("status", ToString(result.status));
        out.set("points", val(emscripten::typed_memory_view(points_.size(), points_.data())));
        out.set("tag",
                result.tagAnchor ? Cell(result.tagAnchor->x, result.tagAnchor->y) : val::null());
        out.set("length", static_cast<double>(result.length));
        out.set("bends", result.bends);
        out.set("from", EndCell(named->from));
        out.set("to", EndCell(named->to));
        return out;
    }

    val warnings() const {
        val out = val::array();
        int index = 0;
        for (const file::DrawingWarning& warning : session_->Warnings()) {
            val entry = val::object();
            entry.set("kind", WarningName(warning.kind));
            entry.set("message", warning.message);
            entry.set("blocks", Strings(warning.blocks));
            entry.set("streams", Strings(warning.streams));
            out.set(index++, entry);
        }
        return out;
    }

    std::string routesJson() const { return session_->RoutesJson(); }
    std::string svg() const { return session_->Svg(); }
    std::string drawingJson() const { return session_->DrawingJson(); }

  private:
    std::string error_;
    std::unique_ptr<Session> session_;
    std::vector<int> points_;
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
        .function("stream", &DrawingBinding::stream)
        .function("warnings", &DrawingBinding::warnings)
        .function("routesJson", &DrawingBinding::routesJson)
        .function("svg", &DrawingBinding::svg)
        .function("drawingJson", &DrawingBinding::drawingJson);
}
