#include "command/command_line.h"

#include <algorithm>

#include "command/output_files.h"

namespace gridroute::tool {

namespace {

const std::vector<std::string> kCommands = {"route"};
const std::vector<std::string> kGlobalOptions = {"--help", "--version"};
const std::vector<std::string> kRouteOptions = {"--out",
                                                "--svg",
                                                "--edits",
                                                "--trace",
                                                "--help",
                                                "--improve",
                                                "--route-every-stream",
                                                "--improve-drawing",
                                                "--remove-jogs",
                                                "--clear-tags"};

// Sets the routing option a flag names (--improve: all of them); false for
// a name that is no such flag.
bool SetRoutingFlag(const std::string& name, gridroute::RoutingOptions& options) {
    if (name == "--improve") {
        options = gridroute::RoutingOptions::All();
    } else if (name == "--route-every-stream") {
        options.routeEveryStream = true;
    } else if (name == "--improve-drawing") {
        options.improveDrawing = true;
    } else if (name == "--remove-jogs") {
        options.removeJogs = true;
    } else if (name == "--clear-tags") {
        options.tagsOnClearGround = true;
    } else {
        return false;
    }
    return true;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "unknown <kind> "<word>"", naming the closest candidate if there is one.
std::string Unknown(const char* kind, const std::string& word,
                    const std::vector<std::string>& candidates) {
    std::string message = std::string("unknown ") + kind + " " + Quoted(word);
    const std::string closest = ClosestWord(word, candidates);
    if (!closest.empty()) message += "; did you mean " + Quoted(closest) + "?";
    return message + " (see gridroute --help)";
}

CommandLine Mistake(const std::string& message) {
    CommandLine line;
    line.message = message;
    return line;
}

CommandLine ParseRoute(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::kRoute;
    bool haveDrawing = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::kHelp;
            return line;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            if (SetRoutingFlag(name, line.route.routing)) {
                if (equals != std::string::npos) return Mistake(name + " takes no value");
                continue;
            }
            std::string* target = name == "--out"     ? &line.route.routesPath
                                  : name == "--svg"   ? &line.route.svgPath
                                  : name == "--edits" ? &line.route.editsPath
                                  : name == "--trace" ? &line.route.tracePath
                                                      : nullptr;
            if (target == nullptr) return Mistake(Unknown("option", name, kRouteOptions));
            if (!target->empty()) return Mistake(name + " is given twice");
            if (equals != std::string::npos) {
                *target = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                *target = arguments[++i];
            }
            if (target->empty()) return Mistake(name + " needs a file name");
            continue;
        }
        if (haveDrawing) return Mistake("unexpected argument " + Quoted(argument));
        line.route.drawingPath = argument;
        haveDrawing = true;
    }
    if (!haveDrawing || line.route.drawingPath.empty()) {
        return Mistake(
            "route needs a drawing: gridroute route DRAWING.json (- for standard input)");
    }
    const int toStandardOutput = (line.route.routesPath == kStandardStream) +
                                 (line.route.svgPath == kStandardStream) +
                                 (line.route.tracePath == kStandardStream);
    if (toStandardOutput > 1) {
        return Mistake("only one of --out, --svg and --trace can write to standard output");
    }
    if (line.route.drawingPath == kStandardStream && line.route.editsPath == kStandardStream) {
        return Mistake("the drawing and --edits cannot both read standard input");
    }
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    if (arguments.empty()) return Mistake("a command is required: gridroute route DRAWING.json");
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        line.action = CommandLine::Action::kHelp;
    } else if (first == "--version") {
        line.action = CommandLine::Action::kVersion;
    } else if (first == "route") {
        return ParseRoute(arguments);
    } else if (first.size() > 1 && first[0] == '-') {
        return Mistake(Unknown("option", first.substr(0, first.find('=')), kGlobalOptions));
    } else {
        return Mistake(Unknown("command", first, kCommands));
    }
    return line;
}

std::string HelpText(const std::string& drawingFormat) {
    return "Routes the streams of a block diagram drawing with the gridroute library.\n"
           "\n"
           "Usage: gridroute route DRAWING.json [--out ROUTES.json] [--svg PICTURE.svg]\n"
           "                       [--edits EDITS.jsonl] [--trace TRACE.jsonl]\n"
           "                       [--improve] [--route-every-stream] [--improve-drawing]\n"
           "                       [--remove-jogs] [--clear-tags]\n"
           "       gridroute --help | --version\n"
           "\n"
           "route: routes every stream of the drawing in order and writes the routes and a\n"
           "picture.\n"
           "  DRAWING.json         the drawing to route (JSON); - reads standard input\n"
           "  --out ROUTES.json    write the routes as JSON to this file; - for standard output\n"
           "  --svg PICTURE.svg    draw the routed drawing as SVG into this file; - for standard\n"
           "                       output (one output at most)\n"
           "  --edits EDITS.jsonl  then make these edits, one JSON object a line, updating the\n"
           "                       routes after each; the outputs show the final drawing;\n"
           "                       - reads standard input\n"
           "  --trace TRACE.jsonl  write per update the streams that changed, the searches\n"
           "                       run and the time taken, one JSON object a line\n"
           "  --route-every-stream route a stream that fails in order ahead of the streams\n"
           "                       in its way\n"
           "  --improve-drawing    search every route again with all the others in place and\n"
           "                       keep it where it costs less\n"
           "  --remove-jogs        straighten the hooks and loops the search's lattice forced\n"
           "  --clear-tags         put each tag where it lies clear of blocks, lines and tags\n"
           "  --improve            all four of the above\n"
           "  -h, --help           show this help\n"
           "  --version            show the version\n"
           "\n"
           "Exit status: 0 when the drawing was routed (streams without a route are reported,\n"
           "not errors), 1 when an output file could not be written, 2 for a bad command line,\n"
           "drawing or edit line. The drawing and edits formats are described in " +
           drawingFormat + ".\n";
}

}  // namespace gridroute::tool
