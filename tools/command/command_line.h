// The gridroute command line: `gridroute route DRAWING.json [--out
// ROUTES.json] [--svg PICTURE.svg]`, `--help` and `--version`. A mistake is
// told in one line, with the closest command or option for a misspelling.
#ifndef GRIDROUTE_TOOL_COMMAND_LINE_H
#define GRIDROUTE_TOOL_COMMAND_LINE_H

#include <string>
#include <vector>

#include "command/route_command.h"
#include "gridroute/drawing/reader.h"

namespace gridroute::tool {

struct CommandLine {
    enum class Action { Route, Help, Version, Mistake };
    Action action = Action::Mistake;
    RouteOptions route;   // for Route
    std::string message;  // for Mistake: what is wrong, without the "gridroute: error: "
};

// Reads the arguments after the command's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help; `drawingFormat` names where the drawing format is described.
std::string HelpText(const std::string& drawingFormat);

// The drawing component's, for the options too.
using drawing::ClosestWord;

}  // namespace gridroute::tool

#endif
