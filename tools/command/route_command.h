// The `gridroute route` command: read a drawing, route it, write the routes
// and the picture, and report.
#ifndef GRIDROUTE_TOOL_ROUTE_COMMAND_H
#define GRIDROUTE_TOOL_ROUTE_COMMAND_H

#include <string>

#include "gridroute/diagram/options.h"

namespace gridroute::tool {

// Exit statuses of the command.
constexpr int kExitSuccess = 0;      // routed (streams that found no route included)
constexpr int kExitWriteFailed = 1;  // an output file could not be written
constexpr int kExitBadInput = 2;     // a bad command line or drawing; nothing was written

struct RouteOptions {
    std::string drawingPath;            // "-" for standard input
    std::string routesPath;             // empty: no JSON output; "-" for standard output
    std::string svgPath;                // empty: no picture; "-" for standard output (not both)
    std::string editsPath;              // empty: no edits; "-" for standard input (not both)
    std::string tracePath;              // empty: no trace; "-" for standard output (as above)
    gridroute::RoutingOptions routing;  // all off: the plain rule
};

// Runs the command: routes the drawing, then makes the edits line by line,
// each line one update; writes the final routes, the picture and the trace
// (one line per update), and prints a one-line summary on standard output
// (on standard error when an output goes to standard output), the
// drawing's warnings on standard error (one line each), a progress line on
// standard error when it is a terminal, one error message otherwise. A bad drawing, or a bad edit
// line (named by its number), is refused with nothing written (kExitBadInput), and so is an output
// naming an input or another output; the outputs are written all or none (kExitWriteFailed).
int RunRouteCommand(const RouteOptions& options);

}  // namespace gridroute::tool

#endif
