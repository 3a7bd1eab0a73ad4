// The random block diagrams of the quality program (testing/block_diagram.h)
// of three sizes, a 1600 x 1000 cells, b 4000 x 3000 and c 8000 x 6000, with
// their fixed ports and with every port end on its block instead (the
// router chooses the port), routed by the plain rule, with routeEveryStream
// alone and with every routing option: total detour (length beyond the ports' Manhattan distance),
// long detours, bends per route, crossings, shared cells, cells near blocks, streams not routed and
// the time, each the median over the seeds. The time ratio compares each with the plain rule in the
// same run. With --write, each scene goes to DIR/scene-SIZE-SEED.json instead (blocks as [x, y,
// width, height], ends as a port [block, side, offset] with the block counted from 0 and the side
// one of "left", "right", "top", "bottom", or a column), for routing the
// same scenes with another router. With --routes DIR, the routes of every
// option too go to DIR/routes-SIZE-SEED-{ports,blocks}.json (one list of
// [x, y] corner points a stream, in routing order; [] when not routed), for
// comparing them stream by stream.
//
//     gridroute_scene_quality [SEEDS] [SIZES] [FIRST]  # SIZES: letters of a, b, c
//     gridroute_scene_quality --write DIR [SEEDS] [SIZES] [FIRST]
//     gridroute_scene_quality --routes DIR [SEEDS] [SIZES] [FIRST]
//
// The seeds are FIRST (default 1) and the SEEDS - 1 after it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/block_diagram.h"
#include "timings.h"

namespace {

using gridroute::bench::Median;
using gridroute::test::BlockDiagram;

struct Size {
    const char* name;
    gridroute::test::BlockDiagramRecipe (*recipe)(std::uint64_t);
};

struct Run {
    gridroute::DrawingMeasures measures;
    double seconds = 0;
};

// The ways a scene is routed: the plain rule, with routeEveryStream alone,
// and with every option.
enum class Mode { Default, EveryStream, Improve };

// Writes the diagram's routes in routing order as JSON to `path` (none: no
// file).
void WriteRoutes(const gridroute::Diagram& diagram, const std::string& path) {
    if (path.empty()) return;
    std::ofstream out(path);
    out << "[";
    bool firstStream = true;
    for (const gridroute::StreamId id : diagram.Order()) {
        out << (firstStream ? "\n " : ",\n ") << "[";
        firstStream = false;
        const gridroute::StreamResult* result = diagram.GetResult(id);
        if (result && result->status == gridroute::RouteStatus::Routed) {
            for (std::size_t k = 0; k < result->points.size(); ++k)
                out << (k ? ", " : "") << "[" << result->points[k].x << ", " << result->points[k].y
                    << "]";
        }
        out << "]";
    }
    out << "]\n";
}

// Routes the scene in `mode`; its routes go to `routesPath` (none: nowhere).
Run RouteScene(const BlockDiagram& d, bool onBlocks, Mode mode,
               const std::string& routesPath = {}) {
    const auto start = std::chrono::steady_clock::now();
    gridroute::Diagram diagram(d.width, d.height);
    gridroute::RoutingOptions options;
    if (mode == Mode::EveryStream) options.routeEveryStream = true;
    if (mode == Mode::Improve) options = gridroute::RoutingOptions::All();
    diagram.SetOptions(options);
    (void)gridroute::test::LoadBlockDiagram(d, diagram, onBlocks);
    (void)diagram.Update();
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.measures = gridroute::MeasureDiagram(diagram);
    WriteRoutes(diagram, routesPath);
    return run;
}

const char* SideName(gridroute::Side side) {
    switch (side) {
        case gridroute::Side::Left:
            return "left";
        case gridroute::Side::Right:
            return "right";
        case gridroute::Side::Top:
            return "top";
        case gridroute::Side::Bottom:
            return "bottom";
    }
    return "left";
}

std::string EndJson(const gridroute::End& end) {
    if (end.kind == gridroute::EndKind::Column)
        return "{\"column\": " + std::to_string(end.x) + "}";
    return "{\"port\": [" + std::to_string(end.block.value - 1) + ", \"" + SideName(end.side) +
           "\", " + std::to_string(end.offset.value_or(0)) + "]}";
}

// Writes the scene as plain JSON; true when the file was written.
bool WriteScene(const BlockDiagram& d, const std::string& path) {
    std::ofstream out(path);
    out << "{\"width\": " << d.width << ", \"height\": " << d.height << ",\n \"blocks\": [";
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        const gridroute::Rect& r = d.blocks[i];
        out << (i ? ",\n  " : "\n  ") << "[" << r.x << ", " << r.y << ", " << r.width << ", "
            << r.height << "]";
    }
    out << "],\n \"streams\": [";
    for (std::size_t i = 0; i < d.streams.size(); ++i) {
        out << (i ? ",\n  " : "\n  ") << "{\"from\": " << EndJson(d.streams[i].from)
            << ", \"to\": " << EndJson(d.streams[i].to) << "}";
    }
    out << "]}\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string writeTo;
    std::string routesTo;
    if (argc >= 3 && std::string(argv[1]) == "--write") {
        writeTo = argv[2];
        argc -= 2;
        argv += 2;
    } else if (argc >= 3 && std::string(argv[1]) == "--routes") {
        routesTo = argv[2];
        argc -= 2;
        argv += 2;
    }
    const int seeds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string sizes = argc >= 3 ? argv[2] : "abc";
    const int first = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 1;
    const int last = first + seeds - 1;
    const Size all[] = {{"a", gridroute::test::SmallBlockDiagram},
                        {"b", gridroute::test::MediumBlockDiagram},
                        {"c", gridroute::test::LargeBlockDiagram}};
    if (!writeTo.empty()) {
        for (const Size& size : all) {
            if (sizes.find(size.name[0]) == std::string::npos) continue;
            for (int seed = first; seed <= last; ++seed) {
                const std::string path =
                    writeTo + "/scene-" + size.name + "-" + std::to_string(seed) + ".json";
                if (!WriteScene(gridroute::test::MakeBlockDiagram(
                                    size.recipe(static_cast<std::uint64_t>(seed))),
                                path)) {
                    std::fprintf(stderr, "cannot write %s\n", path.c_str());
                    return 1;
                }
            }
        }
        return 0;
    }
    std::printf(
        "| scene | routing | detour | detours >= %d | bends / route | crossings | shared cells | "
        "cells near blocks | not routed | time | time / default |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n",
        gridroute::kLongDetour);
    for (const Size& size : all) {
        if (sizes.find(size.name[0]) == std::string::npos) continue;
        for (const bool onBlocks : {false, true}) {
            std::vector<double> defaultTimes;
            for (const Mode mode : {Mode::Default, Mode::EveryStream, Mode::Improve}) {
                std::vector<double> detour, longDetours, bends, crossings, shared, near, failed,
                    times;
                for (int seed = first; seed <= last; ++seed) {
                    const BlockDiagram d = gridroute::test::MakeBlockDiagram(
                        size.recipe(static_cast<std::uint64_t>(seed)));
                    const std::string routesPath =
                        routesTo.empty() || mode != Mode::Improve
                            ? std::string()
                            : routesTo + "/routes-" + size.name + "-" + std::to_string(seed) +
                                  (onBlocks ? "-blocks.json" : "-ports.json");
                    const Run run = RouteScene(d, onBlocks, mode, routesPath);
                    const gridroute::DrawingMeasures& m = run.measures;
                    detour.push_back(static_cast<double>(m.detour));
                    longDetours.push_back(m.longDetours);
                    bends.push_back(m.routed > 0 ? static_cast<double>(m.bends) / m.routed : 0);
                    crossings.push_back(static_cast<double>(m.crossings));
                    shared.push_back(static_cast<double>(m.sharedCells));
                    near.push_back(static_cast<double>(m.cellsNearBlocks));
                    failed.push_back(m.failed);
                    times.push_back(run.seconds);
                }
                if (mode == Mode::Default) defaultTimes = times;
                std::vector<double> ratios;
                for (std::size_t k = 0; k < times.size(); ++k)
                    ratios.push_back(times[k] / defaultTimes[k]);
                std::printf(
                    "| %s %s | %s | %.0f | %.0f | %.2f | %.0f | %.0f | %.0f | %.0f | %.0f ms | "
                    "%.1f |\n",
                    size.name, onBlocks ? "on blocks" : "ports",
                    mode == Mode::Default       ? "default"
                    : mode == Mode::EveryStream ? "--route-every-stream"
                                                : "--improve",
                    Median(detour), Median(longDetours), Median(bends), Median(crossings),
                    Median(shared), Median(near), Median(failed), 1000 * Median(times),
                    Median(ratios));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
