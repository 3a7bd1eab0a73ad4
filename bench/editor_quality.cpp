// Editor-like drawings routed with floating ends: a table of how many streams
// are not routed, how many routes run through blocks, bends per route, total
// length against the distance between the ports, and the time of routing the
// whole drawing from nothing (the median of several runs). Each drawing is
// routed as it is, doubled on a grid of twice the cells, and doubled as a
// drawing file with "scale": "auto" that the drawing component reads.
//
//     gridroute_editor_quality [RUNS]
//     gridroute_editor_quality --write DIR   # the drawings as drawing files, as
//                                            # they are and doubled, scale "auto"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/routed_drawing.h"
#include "testing/editor_drawing.h"
#include "testing/editor_measures.h"

namespace {

using gridroute::test::EditorDrawing;
using gridroute::test::EditorMeasures;

struct Timed {
    EditorMeasures measures;
    int searches = 0;
    int scale = 1;
    double seconds = 0;
};

Timed Route(const EditorDrawing& d, int runs) {
    Timed timed;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        gridroute::Diagram diagram(d.width, d.height);
        const std::vector<gridroute::StreamId> streams =
            gridroute::test::LoadEditorDrawing(d, diagram);
        const gridroute::UpdateReport report = diagram.Update();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        timed.measures = gridroute::test::MeasureEditorRouting(d, diagram, streams);
        timed.searches = report.searches;
    }
    std::sort(times.begin(), times.end());
    timed.seconds = times[times.size() / 2];
    return timed;
}

}  // namespace

int WriteDrawings(const std::string& folder) {
    for (const gridroute::test::EditorRecipe& recipe : gridroute::test::EditorRecipes()) {
        const EditorDrawing d = gridroute::test::MakeEditorDrawing(recipe);
        for (const bool doubled : {false, true}) {
            const std::string path = folder + "/" + d.name + (doubled ? "_x2" : "") + ".json";
            std::ofstream out(path);
            out << gridroute::test::EditorDrawingJson(
                doubled ? gridroute::test::ScaledEditorDrawing(d, 2) : d, doubled);
            if (!out) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}

// The drawing doubled and written as a drawing file with "scale": "auto",
// read and routed by the drawing component: on the cells it chose.
Timed RouteFile(const EditorDrawing& d, int runs) {
    const std::string text =
        gridroute::test::EditorDrawingJson(gridroute::test::ScaledEditorDrawing(d, 2), true);
    Timed timed;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        gridroute::drawing::Drawing drawing;
        std::string error;
        if (!gridroute::drawing::ParseDrawing(text, drawing, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        gridroute::drawing::RoutedDrawing routed(drawing);
        timed.searches = routed.Update().searches;
        const gridroute::drawing::RoutingResult result = routed.Routes();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        std::vector<gridroute::Rect> blocks;
        for (const gridroute::drawing::Block& b : drawing.blocks)
            blocks.push_back({b.x, b.y, b.width, b.height});
        std::vector<std::vector<gridroute::Point>> routes;
        for (const gridroute::drawing::RoutedStream& r : result.streams)
            routes.push_back(r.routed ? r.points : std::vector<gridroute::Point>{});
        timed.measures = gridroute::test::MeasureRoutes(blocks, d.connections, routes);
        timed.scale = drawing.units ? drawing.units->scale : 1;
    }
    std::sort(times.begin(), times.end());
    timed.seconds = times[times.size() / 2];
    return timed;
}

void PrintRow(const std::string& name, std::size_t blocks, const Timed& t) {
    const EditorMeasures& m = t.measures;
    const int routed = m.streams - m.notRouted;
    std::printf("| %s | %zu | %d | %d (%.1f %%) | %d (%lld) | %.2f | %.3f | %d | %.1f ms |\n",
                name.c_str(), blocks, m.streams, m.notRouted,
                m.streams > 0 ? 100.0 * m.notRouted / m.streams : 0.0, m.throughBlocks,
                m.throughCells, routed > 0 ? static_cast<double>(m.bends) / routed : 0.0,
                m.portDistance > 0 ? static_cast<double>(m.length) / m.portDistance : 0.0,
                t.searches, t.seconds * 1e3);
}

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--write") return WriteDrawings(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf(
        "| drawing | blocks | streams | not routed | routes through other blocks (cells) | "
        "bends per route | length / port distance | searches | time |\n"
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // Each drawing as it is, and with every coordinate doubled on a grid of
    // twice the cells.
    for (const gridroute::test::EditorRecipe& recipe : gridroute::test::EditorRecipes()) {
        const EditorDrawing d = gridroute::test::MakeEditorDrawing(recipe);
        const EditorDrawing doubled = gridroute::test::ScaledEditorDrawing(d, 2);
        PrintRow(d.name, d.blocks.size(), Route(d, runs));
        PrintRow(doubled.name + ", cells", d.blocks.size(), Route(doubled, runs));
        const Timed file = RouteFile(d, runs);
        PrintRow(doubled.name + ", scale auto (" + std::to_string(file.scale) + ")",
                 d.blocks.size(), file);
    }
    return 0;
}
