// The `gridroute route` command: read a drawing, route it, write the routes
// and the picture, and report.
#ifndef GRIDROUTE_TOOL_ROUTE_COMMAND_H
#define GRIDROUTE_TOOL_ROUTE_COMMAND_H

#include <string>

namespace gridroute::tool {

// Exit statuses of the command.
constexpr int kExitSuccess = 0;      // routed (streams that found no route included)
constexpr int kExitWriteFailed = 1;  // an output file could not be written
constexpr int kExitBadInput = 2;     // a bad command line or drawing; nothing was written

struct RouteOptions {
    std::string drawingPath;  // "-" for standard input
    std::string routesPath;   // empty: no JSON output; "-" for standard output
    std::string svgPath;      // empty: no picture; "-" for standard output (not both)
};

// Runs the command: a one-line summary on standard output (on standard
// error when an output goes to standard output), a progress line on
// standard error when it is a terminal, one error message otherwise. An
// output naming the drawing or the other output is refused (kExitBadInput);
// both outputs are written or neither (kExitWriteFailed).
int RunRouteCommand(const RouteOptions& options);

}  // namespace gridroute::tool

#endif
