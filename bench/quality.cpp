// The quality of the drawings routed with the routing options against the
// plain rule, measured in one run on the same drawings: examples/large.json
// and random block diagrams of three sizes. Prints one JSON object a line,
// for bench/quality.py.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/block_diagram.h"

namespace {

using gridroute::Diagram;
using gridroute::DrawingMeasures;
using gridroute::RoutingOptions;

struct Drawing {
    std::string name;
    std::function<Diagram()> make;
};

struct Run {
    DrawingMeasures measures;
    double seconds = 0;
};

Run RouteOnce(const Drawing& drawing, const RoutingOptions& options) {
    Diagram diagram = drawing.make();
    diagram.SetOptions(options);
    const auto started = std::chrono::steady_clock::now();
    diagram.Update();
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.measures = gridroute::MeasureDiagram(diagram);
    return run;
}

void Print(const std::string& drawing, const char* mode, const Run& run) {
    const DrawingMeasures& m = run.measures;
    std::printf(
        "{\"drawing\": \"%s\", \"mode\": \"%s\", \"seconds\": %.4f, \"streams\": %d, \"routed\": "
        "%d, "
        "\"failed\": %d, \"length\": %lld, \"bends\": %lld, \"crossings\": %lld, \"shared\": %lld, "
        "\"near_blocks\": %lld, \"detour\": %lld, \"long_detours\": %d, \"tags\": %d, "
        "\"tags_crossed\": %d, \"tags_on_block\": %d, \"tags_on_tag\": %d}\n",
        drawing.c_str(), mode, run.seconds, m.streams, m.routed, m.failed, m.length, m.bends,
        m.crossings, m.sharedCells, m.cellsNearBlocks, m.detour, m.longDetours, m.tags,
        m.tagsCrossed, m.tagsOnBlock, m.tagsOnTag);
    std::fflush(stdout);
}

RoutingOptions Named(const std::string& name) {
    RoutingOptions o;
    if (name == "all") return RoutingOptions::All();
    o.routeEveryStream = name == "every";
    o.improveDrawing = name == "improve";
    o.removeJogs = name == "jogs";
    o.tagsOnClearGround = name == "tags";
    return o;
}

}  // namespace

// Usage: gridroute_quality EXAMPLES_DIR [MODE ...], MODE one of all (the
// default), every, improve, jogs, tags.
int main(int argc, char** argv) {
    (void)argv[0];
    std::vector<std::string> modes;
    for (int i = 2; i < argc; ++i)
        modes.push_back(argv[i]);
    if (modes.empty()) modes.push_back("all");
    std::vector<Drawing> drawings;
    const struct {
        const char* size;
        gridroute::test::BlockDiagramRecipe (*recipe)(std::uint64_t);
    } sizes[] = {{"1600x1000", gridroute::test::SmallBlockDiagram},
                 {"4000x3000", gridroute::test::MediumBlockDiagram},
                 {"8000x6000", gridroute::test::LargeBlockDiagram}};
    for (const auto& size : sizes) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const gridroute::test::BlockDiagram d =
                gridroute::test::MakeBlockDiagram(size.recipe(seed));
            drawings.push_back({std::string(size.size) + " #" + std::to_string(seed), [d] {
                                    Diagram diagram(d.width, d.height);
                                    gridroute::test::LoadBlockDiagram(d, diagram);
                                    return diagram;
                                }});
        }
    }
    for (const Drawing& drawing : drawings) {
        Print(drawing.name, "plain", RouteOnce(drawing, RoutingOptions{}));
        for (const std::string& mode : modes)
            Print(drawing.name, mode.c_str(), RouteOnce(drawing, Named(mode)));
    }
    return 0;
}
