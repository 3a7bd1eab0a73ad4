/*
 * Carries one route command from its options to an exit status: it refuses outputs that would
 * overwrite something, reads the drawing, routes it and makes the edits, writes the files, then
 * prints one summary. The RoutedDrawing holds the drawing from the first routing on, and the
 * result taken from it after the last edit feeds the warnings, the JSON, the picture and the
 * summary alike. No output is written until reading, routing and every edit have succeeded, so a
 * bad edit line leaves existing files as they were.
 */
#include "command/route_command.h"

#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <new>
#include <optional>
#include <vector>

#include "command/output_files.h"
#include "command/progress_line.h"
#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/routed_drawing.h"
#include "gridroute/drawing/svg_writer.h"

namespace gridroute::tool {

namespace {

using drawing::Drawing;
using drawing::RoutedDrawing;
using drawing::RoutingResult;
using drawing::RoutingSummary;

// Hands the status back so that a caller can print the error and return in one statement.
int Report(int status, const std::string& message) {
    std::fprintf(stderr, "gridroute: error: %s\n", message.c_str());
    return status;
}

std::string DrawingName(const RouteOptions& options) {
    return options.drawingPath == kStandardStream ? "standard input" : options.drawingPath;
}

// "1 crossing", "2 crossings".
std::string Counted(long long count, const char* thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string SummaryLine(const RouteOptions& options, const Drawing& drawing,
                        const RoutingResult& result) {
    const RoutingSummary& s = result.summary;
    const gridroute::DrawingMeasures& m = s.measures;
    // Two routes over five cells read "2 routes through blocks (5 cells)"; with no such cells the
    // bracket is left out.
    const std::string throughBlocks =
        Counted(m.routesThroughBlocks, "route") + " through blocks" +
        (m.cellsInBlocks > 0 ? " (" + Counted(m.cellsInBlocks, "cell") + ")" : "");
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f s", s.seconds);
    return DrawingName(options) + ": " + std::to_string(s.routed) + " of " +
           Counted(static_cast<long long>(result.streams.size()), "stream") + " routed, " +
           std::to_string(s.failed) + " failed, length " +
           drawing::TotalLengthWords(drawing, result) + ", " + Counted(s.totalBends, "bend") +
           ", " + Counted(s.measures.crossings, "crossing") + ", detour " +
           Counted(s.measures.detour, "cell") + ", " + throughBlocks + ", " + seconds;
}

// An output naming an input or another output, which would be lost.
std::string SameFileMistake(const RouteOptions& options) {
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {
        {"--out", options.routesPath}, {"--svg", options.svgPath}, {"--trace", options.tracePath}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        const auto& output = outputs[i];
        if (output.path.empty()) continue;
        // The drawing is compared as an input, so "-" for both the drawing and an output passes:
        // one is standard input, the other standard output. Two outputs that are both "-" are
        // compared as outputs further down, and are refused.
        if (SameFile(options.drawingPath, true, output.path)) {
            return std::string(output.option) + " names the drawing itself: " + output.path;
        }
        if (!options.editsPath.empty() && SameFile(options.editsPath, true, output.path)) {
            return std::string(output.option) + " names the edits: " + output.path;
        }
        // Starting at i + 1 compares each pair of outputs once, --out with --svg and --trace, then
        // --svg with --trace, and never an output with itself.
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const auto& other = outputs[j];
            if (!other.path.empty() && SameFile(output.path, false, other.path)) {
                return std::string(output.option) + " and " + other.option +
                       " name the same file: " + output.path + " and " + other.path;
            }
        }
    }
    return "";
}

bool ReadInput(const RouteOptions& options, Drawing& input, std::string& error) {
    if (options.drawingPath == kStandardStream) {
        return drawing::ReadDrawing(stdin, DrawingName(options), input, error);
    }
    return drawing::ReadDrawingFile(options.drawingPath, input, error);
}

// Routes the drawing, then makes the edits line by line; the trace gets a
// line per update. False with `error` set for a bad edit line.
bool RouteAndEdit(const RouteOptions& options, RoutedDrawing& routed, std::string& trace,
                  std::string& error) {
    // Lives until this function returns, on failure too, so the line is erased before the caller
    // prints an error, a warning or the summary on the same terminal.
    ProgressLine progress(stderr, isatty(fileno(stderr)) != 0);
    const auto show = [&progress](int done, int total) { progress.Update(done, total); };
    // One update, its counts (the routing, then any rounds) begun afresh.
    const auto update = [&]() {
        progress.StartUpdate();
        return routed.Update(show);
    };
    // The first routing is traced as 0, which no edit can take since edits are numbered from 1.
    trace = drawing::TraceLine(0, update()) + "\n";
    if (options.editsPath.empty()) return true;
    std::vector<std::string> lines;
    if (!drawing::ReadEditLines(options.editsPath, lines, error)) return false;
    const std::string name =
        options.editsPath == kStandardStream ? "standard input" : options.editsPath;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
        drawing::DrawingEdit edit;
        const std::string where = name + ":" + std::to_string(i + 1) + ": ";
        if (!routed.ReadEdit(lines[i], edit, error)) {
            error = where + error;
            return false;
        }
        // Each edit is applied and routed before the next line is read, so a bad line ends the run
        // only after the edits above it were made in memory.
        const drawing::EditAnswer answer = routed.Apply(edit);
        if (answer.status != gridroute::Status::Ok) {
            error = where + answer.message;
            return false;
        }
        trace += drawing::TraceLine(static_cast<int>(i + 1), update()) + "\n";
    }
    return true;
}

}  // namespace

int RunRouteCommand(const RouteOptions& options) {
    const std::string mistake = SameFileMistake(options);
    if (!mistake.empty()) return Report(kExitBadInput, mistake);

    // Declared outside the try block because the outputs and the summary need it afterwards;
    // optional, since it can be built only once the drawing has been read.
    std::optional<RoutedDrawing> routed;
    RoutingResult result;
    std::string trace;
    try {
        Drawing input;
        std::string error;
        if (!ReadInput(options, input, error)) return Report(kExitBadInput, error);
        routed.emplace(std::move(input));
        routed->SetOptions(options.routing);
        if (!RouteAndEdit(options, *routed, trace, error)) return Report(kExitBadInput, error);
        result = routed->Routes();
    } catch (const std::bad_alloc&) {
        return Report(kExitBadInput,
                      DrawingName(options) + ": not enough memory to read and route the drawing");
    }

    // Warnings go to standard error and leave the exit status alone. They come from the final
    // result, after the last edit.
    for (const drawing::DrawingWarning& warning : result.warnings) {
        std::fprintf(stderr, "gridroute: warning: %s: %s\n", DrawingName(options).c_str(),
                     warning.message.c_str());
    }
    // Running out of memory from here on is reported as a failed write, not as bad input. All the
    // texts are built before WriteOutputFiles is called, so a shortage while making the picture
    // leaves no routes file written without it.
    try {
        // The input was moved into routed, so the drawing to write is asked back from there.
        const Drawing final = routed->drawing();
        std::vector<OutputFile> outputs;
        if (!options.routesPath.empty()) {
            outputs.push_back({options.routesPath, drawing::RoutesJson(final, result)});
        }
        if (!options.svgPath.empty()) {
            outputs.push_back({options.svgPath, drawing::RoutesSvg(final, result)});
        }
        if (!options.tracePath.empty()) outputs.push_back({options.tracePath, trace});
        std::string error;
        if (!WriteOutputFiles(outputs, error)) return Report(kExitWriteFailed, error);
    } catch (const std::bad_alloc&) {
        return Report(kExitWriteFailed, "not enough memory to write the routes and the picture");
    }
    // Standard output carries an output: the summary goes beside the messages.
    const bool outputOnStdout = options.routesPath == kStandardStream ||
                                options.svgPath == kStandardStream ||
                                options.tracePath == kStandardStream;
    std::fprintf(outputOnStdout ? stderr : stdout, "%s\n",
                 SummaryLine(options, routed->drawing(), result).c_str());
    return kExitSuccess;
}

}  // namespace gridroute::tool
