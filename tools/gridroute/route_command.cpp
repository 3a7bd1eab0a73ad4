/*
 * Runs the route command in stages, each of which can end it with one error message and a status.
 * Output names are checked first, then the drawing is read and routed, then every output text is
 * built in memory and handed over in one call, and last the summary is printed. Up to that
 * handover no output has been touched, so an earlier failure leaves existing files as they were.
 */
#include "gridroute/route_command.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"
#include "gridroute/output_files.h"
#include "gridroute/progress_line.h"

namespace gridroute::tool {

namespace {

using drawing::Drawing;
using drawing::RoutingResult;
using drawing::RoutingSummary;

// Returns the status it was given, so that a caller can print the message and leave in one
// statement.
int Report(int status, const std::string& message) {
    std::fprintf(stderr, "gridroute: error: %s\n", message.c_str());
    return status;
}

std::string DrawingName(const RouteOptions& options) {
    return options.drawingPath == kStandardStream ? "standard input" : options.drawingPath;
}

std::string SummaryLine(const RouteOptions& options, const RoutingResult& result) {
    const RoutingSummary& s = result.summary;
    // The counts fit the buffer whatever their values; the path, of any
    // length, goes in front of them.
    char counts[256];
    std::snprintf(counts, sizeof counts,
                  ": %d of %zu streams routed, %d failed, length %lld cells, %d bends, %.3f s",
                  s.routed, result.streams.size(), s.failed, s.totalLength, s.totalBends,
                  s.seconds);
    return DrawingName(options) + counts;
}

// An output naming the drawing or the other output, which would be lost.
std::string SameFileMistake(const RouteOptions& options) {
    // The paths are references into options, which outlives this table.
    const struct {
        const char* option;
        const std::string& path;
    } outputs[] = {{"--out", options.routesPath}, {"--svg", options.svgPath}};
    for (const auto& output : outputs) {
        // An empty path is an output that was not asked for, so there is nothing to compare.
        if (!output.path.empty() && SameFile(options.drawingPath, true, output.path)) {
            return std::string(output.option) + " names the drawing itself: " + output.path;
        }
    }
    if (!options.routesPath.empty() && !options.svgPath.empty() &&
        SameFile(options.routesPath, false, options.svgPath)) {
        return "--out and --svg name the same file: " + options.routesPath + " and " +
               options.svgPath;
    }
    return "";
}

bool ReadInput(const RouteOptions& options, Drawing& input, std::string& error) {
    if (options.drawingPath == kStandardStream) {
        return drawing::ReadDrawing(stdin, DrawingName(options), input, error);
    }
    return drawing::ReadDrawingFile(options.drawingPath, input, error);
}

}  // namespace

int RunRouteCommand(const RouteOptions& options) {
    // This has to come before any reading or writing: once an output had replaced the drawing, the
    // check would be too late.
    const std::string mistake = SameFileMistake(options);
    if (!mistake.empty()) return Report(kExitBadInput, mistake);

    // Declared outside the try block because the writers and the summary still need both after it.
    Drawing input;
    RoutingResult result;
    try {
        std::string error;
        if (!ReadInput(options, input, error)) return Report(kExitBadInput, error);
        // The progress line lives only inside this block, so it is destroyed before the
        // out-of-memory message, the outputs or the summary are written.
        ProgressLine progress(stderr, isatty(fileno(stderr)) != 0);
        result = drawing::RouteDrawing(input,
                                       [&](int done, int total) { progress.Update(done, total); });
    } catch (const std::bad_alloc&) {
        return Report(kExitBadInput,
                      DrawingName(options) + ": not enough memory to read and route the drawing");
    }

    try {
        // Both texts are complete before WriteOutputFiles sees either, so running out of memory on
        // the picture does not leave new routes beside an old picture. With neither option given
        // the list is empty.
        std::vector<OutputFile> outputs;
        if (!options.routesPath.empty()) {
            outputs.push_back({options.routesPath, drawing::RoutesJson(input, result)});
        }
        if (!options.svgPath.empty()) {
            outputs.push_back({options.svgPath, drawing::RoutesSvg(input, result)});
        }
        std::string error;
        if (!WriteOutputFiles(outputs, error)) return Report(kExitWriteFailed, error);
    } catch (const std::bad_alloc&) {
        return Report(kExitWriteFailed, "not enough memory to write the routes and the picture");
    }
    // Standard output carries an output: the summary goes beside the messages.
    const bool outputOnStdout =
        options.routesPath == kStandardStream || options.svgPath == kStandardStream;
    // With --svg - the picture takes standard output and the summary goes to standard error, which
    // keeps the picture parseable when piped.
    std::fprintf(outputOnStdout ? stderr : stdout, "%s\n", SummaryLine(options, result).c_str());
    // The failed count does not affect the status: a drawing with 3 of 5 streams routed still ends
    // with 0.
    return kExitSuccess;
}

}  // namespace gridroute::tool
