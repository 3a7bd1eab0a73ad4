// gridroute: routes the streams of a block diagram drawing from a file with
// the gridroute library, and writes the routes as JSON and as a picture.
#include <gridroute/version.h>

#include <CLI/CLI.hpp>

#include <string>

#include "gridroute/route_command.h"

namespace {

using gridroute::tool::kExitBadInput;

// A validator accepts by returning an empty string. Without this check, an empty name after --out
// or --svg would read as an output that was not asked for, and would be skipped silently.
const CLI::Validator kFileName(
    [](std::string& name) { return name.empty() ? std::string("a file name is required") : ""; },
    "");

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Routes the streams of a block diagram drawing with the gridroute library.",
                 "gridroute");
    app.set_version_flag("--version", std::string("gridroute ") + GRIDROUTE_VERSION_STRING);
    app.require_subcommand(1);
    app.footer(
        "Exit status: 0 when the drawing was routed (streams without a route are reported,\n"
        "not errors), 1 when an output file could not be written, 2 for a bad command line\n"
        "or drawing. The drawing format is described in docs/drawing-format.md.");

    // The options below are bound to these fields by reference and parse fills them in, so this
    // must outlive the parse.
    gridroute::tool::RouteOptions options;
    CLI::App* route = app.add_subcommand(
        "route", "Route every stream of a drawing in order and write the routes and a picture");
    route->add_option("drawing", options.drawingPath, "The drawing to route (JSON)")
        ->required()
        ->type_name("DRAWING.json");
    route->add_option("--out", options.routesPath, "Write the routes as JSON to this file")
        ->type_name("ROUTES.json")
        ->check(kFileName);
    route->add_option("--svg", options.svgPath, "Draw the routed drawing as SVG into this file")
        ->type_name("PICTURE.svg")
        ->check(kFileName);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also arrive here as exceptions; exit prints their text and
        // returns 0. The library's various nonzero codes for real mistakes all become
        // kExitBadInput, so that callers see only the documented statuses.
        const int status = app.exit(e);
        return status == 0 ? 0 : kExitBadInput;
    }
    return gridroute::tool::RunRouteCommand(options);
}
