// The functions the module exports to JavaScript: the drawing file's reader,
// routing a whole drawing and its writers. Every answer is a plain value or
// an object of plain values; errors come back as the command's one-line
// messages, never as exceptions.
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <gridroute/version.h>

#include <new>
#include <string>

#include "drawing.h"
#include "json_writer.h"
#include "route_drawing.h"
#include "svg_writer.h"

namespace {

using emscripten::val;
namespace tool = gridroute::tool;

val ErrorObject(const std::string& message) {
    val out = val::object();
    out.set("error", message);
    return out;
}

val EndCell(const tool::StreamEnd& end) {
    val cell = val::array();
    cell.call<void>("push", end.x, end.freeY ? val::null() : val(end.y));
    return cell;
}

// The one-line message of a bad drawing, or an empty string for a good one.
std::string CheckDrawing(const std::string& text) {
    try {
        tool::Drawing drawing;
        std::string error;
        return tool::ParseDrawing(text, drawing, error) ? std::string() : error;
    } catch (const std::bad_alloc&) {
        return "out of memory reading the drawing";
    }
}

// {routes, svg, streams}: the routes file and the picture of the drawing
// routed from nothing, and per stream in order {length [cells], bends, from,
// to}, with its ends as cells [x, y] (y null for an end free in y); or
// {error} with the message of a bad drawing.
val RouteDrawing(const std::string& text) {
    try {
        tool::Drawing drawing;
        std::string error;
        if (!tool::ParseDrawing(text, drawing, error)) return ErrorObject(error);
        const tool::RoutingResult result = tool::RouteDrawing(drawing);
        val out = val::object();
        out.set("routes", tool::RoutesJson(drawing, result));
        out.set("svg", tool::RoutesSvg(drawing, result));
        val streams = val::array();
        for (std::size_t i = 0; i < result.streams.size(); ++i) {
            const std::vector<tool::Point>& points = result.streams[i].points;
            val stream = val::object();
            stream.set("length", static_cast<double>(tool::PolylineLength(points)));
            stream.set("bends", tool::PolylineBends(points));
            stream.set("from", EndCell(drawing.streams[i].from));
            stream.set("to", EndCell(drawing.streams[i].to));
            streams.call<void>("push", stream);
        }
        out.set("streams", streams);
        return out;
    } catch (const std::bad_alloc&) {
        return ErrorObject("out of memory routing the drawing");
    }
}

std::string Version() {
    return GRIDROUTE_VERSION_STRING;
}

}  // namespace

EMSCRIPTEN_BINDINGS(gridroute) {
    emscripten::function("version", &Version);
    emscripten::function("checkDrawing", &CheckDrawing);
    emscripten::function("routeDrawing", &RouteDrawing);
}
