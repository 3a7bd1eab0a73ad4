// Drawings whose blocks touch and overlap in clusters (testing/
// cluster_diagram.h), every end floating, routed by the plain rule, with
// improveDrawing alone, with routeEveryStream alone and with every option:
// routes through a block that is not one of their own (a cell of it off the
// seams, other than the route's end cells, counted cell by cell), the cells
// they have there, routes through any block as the measures count them,
// detour, bends per route, streams not routed, and the time against the
// plain rule's in the same run, each the median over the seeds.
//
//     gridroute_cluster_quality [SEEDS] [FIRST]    # seeds FIRST (default 1) on
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/measures.h"
#include "testing/cluster_diagram.h"
#include "testing/plain_seams.h"
#include "timings.h"

namespace {

using gridroute::bench::Median;
using gridroute::test::ClusterDiagram;

struct Run {
    gridroute::DrawingMeasures measures;
    int throughForeign = 0;  // routes
    long long cellsInForeign = 0;
    double seconds = 0;
};

// The route's cells, other than its end cells, in a block other than
// `from` and `to` and off the seams.
long long CellsInForeignBlocks(const ClusterDiagram& d, const std::vector<gridroute::Point>& route,
                               int from, int to) {
    long long cells = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const gridroute::Point a = route[i - 1];
        const gridroute::Point b = route[i];
        const int dx = (b.x > a.x) - (b.x < a.x);
        const int dy = (b.y > a.y) - (b.y < a.y);
        for (gridroute::Point c = i > 1 ? gridroute::Point{a.x + dx, a.y + dy} : a;;
             c = {c.x + dx, c.y + dy}) {
            if (c != route.front() && c != route.back()) {
                bool foreign = false;
                for (std::size_t k = 0; k < d.blocks.size() && !foreign; ++k) {
                    foreign = static_cast<int>(k) != from && static_cast<int>(k) != to &&
                              gridroute::test::RectHoldsCell(d.blocks[k], c.x, c.y);
                }
                if (foreign && !gridroute::test::IsSeamCell(d.blocks, c.x, c.y)) ++cells;
            }
            if (c == b) break;
        }
    }
    return cells;
}

Run RouteClusters(const ClusterDiagram& d, const gridroute::RoutingOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    gridroute::Diagram diagram(d.width, d.height);
    diagram.SetOptions(options);
    const std::vector<gridroute::StreamId> streams =
        gridroute::test::LoadClusterDiagram(d, diagram);
    (void)diagram.Update();
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.measures = gridroute::MeasureDiagram(diagram);
    for (std::size_t s = 0; s < streams.size(); ++s) {
        const gridroute::StreamResult& result = *diagram.GetResult(streams[s]);
        if (result.status != gridroute::RouteStatus::Routed) continue;
        const long long cells =
            CellsInForeignBlocks(d, result.points, d.streams[s].first, d.streams[s].second);
        run.cellsInForeign += cells;
        run.throughForeign += cells > 0;
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 3;
    const int first = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1;
    gridroute::RoutingOptions improve;
    improve.improveDrawing = true;
    gridroute::RoutingOptions everyStream;
    everyStream.routeEveryStream = true;
    const struct {
        const char* name;
        gridroute::RoutingOptions options;
    } modes[] = {{"plain rule", {}},
                 {"improveDrawing", improve},
                 {"routeEveryStream", everyStream},
                 {"every option", gridroute::RoutingOptions::All()}};
    std::printf(
        "| routing | through foreign blocks | their cells | through blocks (measures) | "
        "detour | bends per route | not routed | time / plain rule |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    std::vector<std::vector<Run>> runs(4);
    int blocks = 0;
    int streams = 0;
    for (int seed = first; seed < first + seeds; ++seed) {
        gridroute::test::ClusterRecipe recipe;
        recipe.seed = static_cast<std::uint64_t>(seed);
        const ClusterDiagram d = gridroute::test::MakeClusterDiagram(recipe);
        blocks = static_cast<int>(d.blocks.size());
        streams = static_cast<int>(d.streams.size());
        for (std::size_t m = 0; m < 4; ++m)
            runs[m].push_back(RouteClusters(d, modes[m].options));
    }
    for (std::size_t m = 0; m < 4; ++m) {
        std::vector<double> through, cells, measured, detour, bends, failed, ratio;
        for (std::size_t s = 0; s < runs[m].size(); ++s) {
            const Run& run = runs[m][s];
            through.push_back(run.throughForeign);
            cells.push_back(static_cast<double>(run.cellsInForeign));
            measured.push_back(run.measures.routesThroughBlocks);
            detour.push_back(static_cast<double>(run.measures.detour));
            bends.push_back(run.measures.routed
                                ? static_cast<double>(run.measures.bends) / run.measures.routed
                                : 0.0);
            failed.push_back(run.measures.failed);
            ratio.push_back(run.seconds / std::max(runs[0][s].seconds, 1e-9));
        }
        std::printf("| %s | %.0f | %.0f | %.0f | %.0f | %.2f | %.0f | %.1f |\n", modes[m].name,
                    Median(through), Median(cells), Median(measured), Median(detour), Median(bends),
                    Median(failed), Median(ratio));
    }
    std::printf("\n%d seeds; the last: %d blocks, %d streams\n", seeds, blocks, streams);
    return 0;
}
