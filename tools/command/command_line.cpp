#include "command/command_line.h"

#include <algorithm>

#include "command/output_files.h"

namespace gridroute::tool {

namespace {

const std::vector<std::string> kCommands = {"route"};
const std::vector<std::string> kGlobalOptions = {"--help", "--version"};

// An option of `route`: a file it reads or writes, a routing option it turns
// on, or all of them.
struct RouteOption {
    enum class Kind { File, Flag, AllFlags };
    const char* name;
    Kind kind;
    const char* value;                      // File: what the file name stands for
    std::string RouteOptions::*file;        // File: where the name goes
    bool gridroute::RoutingOptions::*flag;  // Flag: the option it turns on
    const char* help;                       // its lines in --help, joined by '\n'
};

using Kind = RouteOption::Kind;

// Every option of `route`, in the order the help lists them; the usage line
// and the candidates for a misspelling name --improve before the options it
// stands for.
const RouteOption kRouteOptionTable[] = {
    {"--out", Kind::File, "ROUTES.json", &RouteOptions::routesPath, nullptr,
     "write the routes as JSON to this file; - for standard output"},
    {"--svg", Kind::File, "PICTURE.svg", &RouteOptions::svgPath, nullptr,
     "draw the routed drawing as SVG into this file; - for standard\n"
     "output (one output at most)"},
    {"--edits", Kind::File, "EDITS.jsonl", &RouteOptions::editsPath, nullptr,
     "then make these edits, one JSON object a line, updating the\n"
     "routes after each; the outputs show the final drawing;\n"
     "- reads standard input"},
    {"--trace", Kind::File, "TRACE.jsonl", &RouteOptions::tracePath, nullptr,
     "write per update the streams that changed, the searches\n"
     "run and the time taken, one JSON object a line"},
    {"--route-every-stream", Kind::Flag, nullptr, nullptr,
     &gridroute::RoutingOptions::routeEveryStream,
     "route a stream that fails in order ahead of the streams\n"
     "in its way"},
    {"--improve-drawing", Kind::Flag, nullptr, nullptr, &gridroute::RoutingOptions::improveDrawing,
     "search every route again with all the others in place and\n"
     "keep it where it costs less"},
    {"--remove-jogs", Kind::Flag, nullptr, nullptr, &gridroute::RoutingOptions::removeJogs,
     "straighten the hooks and loops the search's lattice forced"},
    {"--clear-tags", Kind::Flag, nullptr, nullptr, &gridroute::RoutingOptions::tagsOnClearGround,
     "put each tag where it lies clear of blocks, lines and tags"},
    {"--improve", Kind::AllFlags, nullptr, nullptr, nullptr, "all four of the above"},
};

const RouteOption* FindRouteOption(const std::string& name) {
    for (const RouteOption& option : kRouteOptionTable) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// The options of `route` of one kind, in the table's order.
std::vector<const RouteOption*> OptionsOf(Kind kind) {
    std::vector<const RouteOption*> options;
    for (const RouteOption& option : kRouteOptionTable) {
        if (option.kind == kind) options.push_back(&option);
    }
    return options;
}

// What a misspelt option of `route` may have meant: the files, --help, then
// the flags, --improve first.
std::vector<std::string> RouteOptionNames() {
    std::vector<std::string> names;
    for (const Kind kind : {Kind::File, Kind::AllFlags, Kind::Flag}) {
        for (const RouteOption* option : OptionsOf(kind))
            names.push_back(option->name);
        if (kind == Kind::File) names.push_back("--help");
    }
    return names;
}

// Sets the routing option a flag names (--improve: all of them).
void SetRoutingFlag(const RouteOption& option, gridroute::RoutingOptions& options) {
    if (option.kind == Kind::AllFlags) {
        options = gridroute::RoutingOptions::All();
    } else {
        options.*option.flag = true;
    }
}

// The usage of `route`: its files, then its flags, --improve first, each
// group wrapped at kHelpWidth columns under the first.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kUsageIndent = 23;  // [columns] where the options start
constexpr std::size_t kHelpColumn = 23;   // [columns] where an option's description starts

std::string RouteUsage() {
    std::string usage = "Usage: gridroute route DRAWING.json";
    std::size_t column = usage.size();
    const auto add = [&usage, &column](const std::string& item, bool newLine) {
        if (newLine || column + 1 + item.size() > kHelpWidth) {
            usage += "\n" + std::string(kUsageIndent - 1, ' ');
            column = kUsageIndent - 1;
        }
        usage += " " + item;
        column += 1 + item.size();
    };
    for (const RouteOption* option : OptionsOf(Kind::File))
        add("[" + std::string(option->name) + " " + option->value + "]", false);
    bool firstFlag = true;
    for (const Kind kind : {Kind::AllFlags, Kind::Flag}) {
        for (const RouteOption* option : OptionsOf(kind)) {
            add("[" + std::string(option->name) + "]", firstFlag);
            firstFlag = false;
        }
    }
    return usage + "\n";
}

// One entry of the help's list: the option in the first column, its
// description's lines beside it.
std::string HelpEntry(const std::string& option, const std::string& help) {
    std::string entry = "  " + option;
    entry += std::string(entry.size() < kHelpColumn ? kHelpColumn - entry.size() : 1, ' ');
    for (const char c : help) {
        entry += c;
        if (c == '\n') entry += std::string(kHelpColumn, ' ');
    }
    return entry + "\n";
}

// A word of the command line between double quotes, as it was typed.
std::string InQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// "unknown <kind> "<word>"", naming the closest candidate if there is one.
std::string Unknown(const char* kind, const std::string& word,
                    const std::vector<std::string>& candidates) {
    std::string message = std::string("unknown ") + kind + " " + InQuotes(word);
    const std::string closest = ClosestWord(word, candidates);
    if (!closest.empty()) message += "; did you mean " + InQuotes(closest) + "?";
    return message + " (see gridroute --help)";
}

CommandLine Mistake(const std::string& message) {
    CommandLine line;
    line.message = message;
    return line;
}

CommandLine ParseRoute(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.action = CommandLine::Action::Route;
    bool haveDrawing = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            const RouteOption* option = FindRouteOption(name);
            if (option == nullptr) return Mistake(Unknown("option", name, RouteOptionNames()));
            if (option->kind != Kind::File) {
                if (equals != std::string::npos) return Mistake(name + " takes no value");
                SetRoutingFlag(*option, line.route.routing);
                continue;
            }
            std::string* target = &(line.route.*option->file);
            if (!target->empty()) return Mistake(name + " is given twice");
            if (equals != std::string::npos) {
                *target = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // An option is no file name: `--svg --out` lost a value.
                const std::string& value = arguments[i + 1];
                if (value.size() > 1 && value[0] == '-') {
                    return Mistake(name + " needs a file name, not the option " + InQuotes(value) +
                                   " (" + name + "=" + value + " names such a file)");
                }
                *target = arguments[++i];
            }
            if (target->empty()) return Mistake(name + " needs a file name");
            continue;
        }
        if (haveDrawing) return Mistake("unexpected argument " + InQuotes(argument));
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
        line.action = CommandLine::Action::Help;
    } else if (first == "--version") {
        line.action = CommandLine::Action::Version;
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
    std::string options;
    for (const RouteOption& option : kRouteOptionTable) {
        const std::string name = option.value != nullptr
                                     ? std::string(option.name) + " " + option.value
                                     : std::string(option.name);
        options += HelpEntry(name, option.help);
    }
    return "Routes the streams of a block diagram drawing with the gridroute library.\n"
           "\n" +
           RouteUsage() +
           "       gridroute --help | --version\n"
           "\n"
           "route: routes every stream of the drawing in order and writes the routes and a\n"
           "picture.\n" +
           HelpEntry("DRAWING.json", "the drawing to route (JSON); - reads standard input") +
           options + HelpEntry("-h, --help", "show this help") +
           HelpEntry("--version", "show the version") +
           "\n"
           "Exit status: 0 when the drawing was routed (streams without a route are reported,\n"
           "not errors), 1 when an output file could not be written, 2 for a bad command line,\n"
           "drawing or edit line. The drawing and edits formats are described in " +
           drawingFormat + ".\n";
}

}  // namespace gridroute::tool
