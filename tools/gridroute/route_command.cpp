#include "gridroute/route_command.h"

#include <unistd.h>

#include <cstdio>

#include "gridroute/atomic_file.h"
#include "gridroute/drawing/drawing.h"
#include "gridroute/drawing/json_writer.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/svg_writer.h"
#include "gridroute/progress_line.h"

namespace gridroute::tool {

namespace {

using drawing::Drawing;
using drawing::RoutingResult;
using drawing::RoutingSummary;

int Report(int status, const std::string& message) {
    std::fprintf(stderr, "gridroute: error: %s\n", message.c_str());
    return status;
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
    return options.drawingPath + counts;
}

}  // namespace

int RunRouteCommand(const RouteOptions& options) {
    if (!options.routesPath.empty() && options.routesPath == options.svgPath) {
        return Report(kExitBadInput, "--out and --svg name the same file: " + options.svgPath);
    }
    Drawing input;
    std::string error;
    if (!drawing::ReadDrawingFile(options.drawingPath, input, error)) {
        return Report(kExitBadInput, error);
    }

    RoutingResult result;
    {
        ProgressLine progress(stderr, isatty(fileno(stderr)) != 0);
        result = drawing::RouteDrawing(input,
                                       [&](int done, int total) { progress.Update(done, total); });
    }

    if (!options.routesPath.empty() &&
        !WriteFileAtomically(options.routesPath, drawing::RoutesJson(input, result), error)) {
        return Report(kExitWriteFailed, error);
    }
    if (!options.svgPath.empty() &&
        !WriteFileAtomically(options.svgPath, drawing::RoutesSvg(input, result), error)) {
        return Report(kExitWriteFailed, error);
    }
    std::printf("%s\n", SummaryLine(options, result).c_str());
    return kExitSuccess;
}

}  // namespace gridroute::tool
