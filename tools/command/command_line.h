// The gridroute command line: `gridroute route DRAWING.json [--out
// ROUTES.json] [--svg PICTURE.svg]`, `--help` and `--version`. A mistake is
// told in one line, with the closest command or option for a misspelling.
#ifndef GRIDROUTE_TOOL_COMMAND_LINE_H
#define GRIDROUTE_TOOL_COMMAND_LINE_H

#include <string>
#include <vector>

#include "command/route_command.h"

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

// Of `candidates`, the one `word` most likely misspells: at most two edits
// away (a transposition counting as one) and closer than half its length;
// empty when there is none.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace gridroute::tool

#endif
