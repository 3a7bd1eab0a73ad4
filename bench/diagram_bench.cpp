// Drags blocks of the example drawings with the diagram layer and times each
// update, side by side with routing the edited drawing from nothing: on the
// large drawing 20 blocks, on the flowsheet every block, each along a path of
// 50 moves of one to five cells, updating after each move. Also times adding
// one stream at the end of the order. The edits are made as the gridroute
// command makes those of an edits file. Prints a Markdown table; run it on
// one core of a quiet machine:
//
//   taskset -c 0 build-bench/bench/gridroute_diagram_bench examples
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gridroute/drawing/edits.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/route_drawing.h"
#include "gridroute/drawing/routed_drawing.h"
#include "testing/random_drawing.h"
#include "timings.h"

namespace {

using gridroute::bench::Clock;
using gridroute::bench::Median;
using gridroute::bench::MsSince;
using gridroute::bench::Worst;
using gridroute::drawing::Block;
using gridroute::drawing::Drawing;
using gridroute::drawing::RoutedDrawing;

constexpr int kMovesPerDrag = 50;
// Routing the large drawing from nothing takes tens of milliseconds, so it is
// timed after every kLargeScratchEvery-th move only.
constexpr int kLargeScratchEvery = 10;

Drawing Load(const std::string& path) {
    Drawing drawing;
    std::string error;
    if (!gridroute::drawing::ReadDrawingFile(path, drawing, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return drawing;
}

// Reads the edit line against the drawing and makes it; false when the
// drawing's rules refuse it.
bool Edit(RoutedDrawing& routed, const std::string& line) {
    gridroute::drawing::DrawingEdit edit;
    std::string error;
    if (!routed.ReadEdit(line, edit, error)) return false;
    return routed.Apply(edit).status == gridroute::Status::Ok;
}

struct DragRun {
    std::vector<double> updateMs;
    std::vector<double> searches;
    std::vector<double> scratchMs;
};

// Drags each of the blocks along its own path of random moves.
DragRun Drag(RoutedDrawing& routed, const std::vector<std::string>& blocks, int scratchEvery) {
    DragRun run;
    gridroute::test::DrawingRandom random(4242);
    int step = 0;
    for (const std::string& id : blocks) {
        for (int move = 0; move < kMovesPerDrag; ++move) {
            const std::vector<Block> all = routed.drawing().blocks;
            const Block at =
                *std::find_if(all.begin(), all.end(), [&id](const Block& b) { return b.id == id; });
            for (int attempt = 0; attempt < 8; ++attempt) {
                const int distance = random.Between(1, 5);
                const int direction = random.Between(0, 3);
                const int dx = direction == 0 ? distance : direction == 1 ? -distance : 0;
                const int dy = direction == 2 ? distance : direction == 3 ? -distance : 0;
                if (Edit(routed, "{\"op\": \"move_block\", \"id\": \"" + id +
                                     "\", \"x\": " + std::to_string(at.x + dx) +
                                     ", \"y\": " + std::to_string(at.y + dy) + "}")) {
                    break;
                }
            }
            const Clock::time_point start = Clock::now();
            const gridroute::drawing::UpdateSummary update = routed.Update();
            run.updateMs.push_back(MsSince(start));
            run.searches.push_back(update.searches);
            if (++step % scratchEvery == 0) {
                const Clock::time_point scratch = Clock::now();
                gridroute::drawing::RouteDrawing(routed.drawing());
                run.scratchMs.push_back(MsSince(scratch));
            }
        }
    }
    return run;
}

long long CentreDistance(const Block& a, const Block& b) {
    const long long dx = (2LL * a.x + a.width) - (2LL * b.x + b.width);
    const long long dy = (2LL * a.y + a.height) - (2LL * b.y + b.height);
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// Adds one stream at the end of the order, from a block to one of its six
// nearest, as an editor's user joins neighbours; removes it again after each.
std::vector<double> AddStreams(RoutedDrawing& routed) {
    std::vector<double> times;
    gridroute::test::DrawingRandom random(99);
    for (int k = 0; k < 100; ++k) {
        std::vector<Block> blocks = routed.drawing().blocks;
        const Block from = blocks[random.Between(0, static_cast<int>(blocks.size()) - 1)];
        blocks.erase(std::find_if(blocks.begin(), blocks.end(),
                                  [&from](const Block& b) { return b.id == from.id; }));
        std::partial_sort(blocks.begin(), blocks.begin() + 6, blocks.end(),
                          [&from](const Block& a, const Block& b) {
                              return CentreDistance(a, from) < CentreDistance(b, from);
                          });
        const Block& to = blocks[random.Between(0, 5)];
        Edit(routed, "{\"op\": \"add_stream\", \"id\": \"added\", \"from\": {\"block\": \"" +
                         from.id + "\", \"side\": \"right\"}, \"to\": {\"block\": \"" + to.id +
                         "\", \"side\": \"left\"}}");
        const Clock::time_point start = Clock::now();
        routed.Update();
        times.push_back(MsSince(start));
        Edit(routed, R"({"op": "remove_stream", "id": "added"})");
        routed.Update();
    }
    return times;
}

void Row(const char* name, const DragRun& run) {
    const double scratch = Median(run.scratchMs);
    const double median = Median(run.updateMs);
    std::printf("| %s | %zu | %.0f / %.0f | %.3f ms | %.3f ms | %.2f ms | %.0f× |\n", name,
                run.updateMs.size(), Median(run.searches), Worst(run.searches), median,
                Worst(run.updateMs), scratch, median > 0 ? scratch / median : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string examples = argc > 1 ? argv[1] : "examples";
    RoutedDrawing large(Load(examples + "/large.json"));
    RoutedDrawing flowsheet(Load(examples + "/flowsheet.json"));
    large.Update();
    flowsheet.Update();

    std::vector<std::string> dragged;
    const std::vector<gridroute::drawing::Block> blocks = large.drawing().blocks;
    const std::size_t stride = blocks.size() / 20;
    for (std::size_t i = 0; i < 20; ++i)
        dragged.push_back(blocks[i * stride + stride / 2].id);
    std::vector<std::string> every;
    for (const auto& block : flowsheet.drawing().blocks)
        every.push_back(block.id);
    const DragRun largeRun = Drag(large, dragged, kLargeScratchEvery);
    const DragRun flowsheetRun = Drag(flowsheet, every, 1);
    const std::vector<double> added = AddStreams(large);

    std::printf(
        "| drawing | updates | searches per update (median / worst) | update, median | "
        "update, worst | from nothing, median | speed-up at the median |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    Row("large: drag 20 blocks", largeRun);
    Row("flowsheet: drag every block", flowsheetRun);
    std::printf("\n| edit | updates | update, median | update, worst |\n|---|---|---|---|\n");
    std::printf("| large: add one stream at the end of the order | %zu | %.3f ms | %.3f ms |\n",
                added.size(), Median(added), Worst(added));
    return 0;
}
