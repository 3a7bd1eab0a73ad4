// Generated scenes (testing/scene_generator.h) of three sizes, with fixed
// ports and with ends on blocks, routed by the plain rule and with every
// routing option: total detour (length beyond the ports' Manhattan
// distance), long detours, bends per route, crossings, shared cells, cells
// near blocks, streams not routed and the time, each the median over the
// seeds. The time ratio compares the two in the same run.
//
//     gridroute_scene_quality [SEEDS] [SIZES]    # SIZES: letters of a, b, c
//     gridroute_scene_quality --write DIR [SEEDS] # the scenes as drawing files
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/scene_generator.h"

namespace {

using gridroute::test::Scene;

struct Run {
    gridroute::DrawingMeasures measures;
    double seconds = 0;
};

Run RouteScene(const Scene& scene, bool improve) {
    const auto start = std::chrono::steady_clock::now();
    gridroute::Diagram diagram(scene.width, scene.height);
    if (improve) diagram.SetOptions(gridroute::RoutingOptions::All());
    (void)gridroute::test::LoadScene(scene, diagram);
    (void)diagram.Update();
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.measures = gridroute::MeasureDiagram(diagram);
    return run;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Write(const std::string& folder, int seeds) {
    for (const gridroute::test::SceneSize& size : gridroute::test::SceneSizes()) {
        for (const bool fixed : {true, false}) {
            for (int seed = 1; seed <= seeds; ++seed) {
                const Scene scene = gridroute::test::GenerateScene(size, seed, fixed);
                const std::string path = folder + "/scene_" + size.name +
                                         (fixed ? "_ports_" : "_blocks_") + std::to_string(seed) +
                                         ".json";
                std::ofstream(path) << gridroute::test::SceneJson(scene);
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--write")
        return Write(argv[2], argc >= 4 ? std::atoi(argv[3]) : 3);
    const int seeds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string sizes = argc >= 3 ? argv[2] : "abc";
    std::printf(
        "| scene | routing | detour | detours >= %d | bends / route | crossings | shared cells | "
        "cells near blocks | not routed | time | time / default |\n"
        "|---|---|---|---|---|---|---|---|---|---|---|\n",
        gridroute::kLongDetour);
    for (const gridroute::test::SceneSize& size : gridroute::test::SceneSizes()) {
        if (sizes.find(size.name[0]) == std::string::npos) continue;
        for (const bool fixed : {true, false}) {
            std::vector<double> defaultTimes;
            for (const bool improve : {false, true}) {
                std::vector<double> detour, longDetours, bends, crossings, shared, near, failed,
                    times;
                for (int seed = 1; seed <= seeds; ++seed) {
                    const Scene scene = gridroute::test::GenerateScene(size, seed, fixed);
                    const Run run = RouteScene(scene, improve);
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
                if (!improve) defaultTimes = times;
                std::vector<double> ratios;
                for (std::size_t k = 0; k < times.size(); ++k)
                    ratios.push_back(times[k] / defaultTimes[k]);
                std::printf(
                    "| %s %s | %s | %.0f | %.0f | %.2f | %.0f | %.0f | %.0f | %.0f | %.0f ms | "
                    "%.1f |\n",
                    size.name, fixed ? "ports" : "on blocks", improve ? "--improve" : "default",
                    Median(detour), Median(longDetours), Median(bends), Median(crossings),
                    Median(shared), Median(near), Median(failed), 1000 * Median(times),
                    Median(ratios));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
