// Drags blocks of the example drawings with the diagram layer and times each
// update, side by side with routing the edited drawing from nothing: on the
// large drawing 20 blocks, on the flowsheet every block, each along a path of
// 50 moves of one to five cells, updating after each move. Also times adding
// one stream at the end of the order. Prints a Markdown table; run it on one
// core of a quiet machine:
//
//   taskset -c 0 build-bench/bench/gridroute_diagram_bench examples
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "drawing_loader.h"
#include "gridroute/diagram/diagram.h"
#include "testing/random_drawing.h"

namespace {

using Clock = std::chrono::steady_clock;
using gridroute::BlockId;
using gridroute::Diagram;

constexpr int kMovesPerDrag = 50;
// Routing the large drawing from nothing takes tens of milliseconds, so it is
// timed after every SCRATCH_EVERY-th move only.
constexpr int kLargeScratchEvery = 10;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The same drawing in a new diagram, routed from nothing.
double RouteFromNothing(const Diagram& diagram) {
    const Clock::time_point start = Clock::now();
    Diagram copy(diagram.Width(), diagram.Height());
    std::map<std::uint32_t, BlockId> blocks;
    for (const BlockId id : diagram.Blocks())
        blocks[id.value] = copy.AddBlock(*diagram.GetBlock(id)).id;
    for (const gridroute::LineId id : diagram.FixedLines())
        copy.AddFixedLine(*diagram.GetFixedLine(id));
    for (const gridroute::StreamId id : diagram.Order()) {
        gridroute::StreamSpec spec = *diagram.GetStream(id);
        for (gridroute::End* end : {&spec.from, &spec.to}) {
            if (end->kind == gridroute::EndKind::Port) end->block = blocks[end->block.value];
        }
        copy.AddStream(spec.from, spec.to, spec.tag);
    }
    copy.Update();
    return Since(start);
}

struct DragRun {
    std::vector<double> updateMs;
    std::vector<double> searches;
    std::vector<double> scratchMs;
};

// Drags each of the blocks along its own path of random moves.
DragRun Drag(Diagram& diagram, const std::vector<BlockId>& blocks, int scratchEvery) {
    DragRun run;
    gridroute::test::DrawingRandom random(4242);
    int step = 0;
    for (const BlockId block : blocks) {
        for (int move = 0; move < kMovesPerDrag; ++move) {
            const gridroute::Rect at = *diagram.GetBlock(block);
            for (int attempt = 0; attempt < 8; ++attempt) {
                const int distance = random.Between(1, 5);
                const int direction = random.Between(0, 3);
                const int dx = direction == 0 ? distance : direction == 1 ? -distance : 0;
                const int dy = direction == 2 ? distance : direction == 3 ? -distance : 0;
                if (diagram.MoveBlock(block, at.x + dx, at.y + dy) == gridroute::Status::Ok) break;
            }
            const Clock::time_point start = Clock::now();
            const gridroute::UpdateReport report = diagram.Update();
            run.updateMs.push_back(Since(start));
            run.searches.push_back(report.searches);
            if (++step % scratchEvery == 0) run.scratchMs.push_back(RouteFromNothing(diagram));
        }
    }
    return run;
}

long long CentreDistance(const gridroute::Rect& a, const gridroute::Rect& b) {
    const long long dx = (2LL * a.x + a.width) - (2LL * b.x + b.width);
    const long long dy = (2LL * a.y + a.height) - (2LL * b.y + b.height);
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

// Adds one stream at the end of the order, from a block to one of its six
// nearest, as an editor's user joins neighbours; removes it again after each.
std::vector<double> AddStreams(Diagram& diagram, const std::vector<BlockId>& blocks) {
    std::vector<double> times;
    gridroute::test::DrawingRandom random(99);
    for (int k = 0; k < 100; ++k) {
        const BlockId from = blocks[random.Between(0, static_cast<int>(blocks.size()) - 1)];
        const gridroute::Rect at = *diagram.GetBlock(from);
        std::vector<BlockId> others;
        for (const BlockId id : blocks) {
            if (id != from) others.push_back(id);
        }
        std::partial_sort(others.begin(), others.begin() + 6, others.end(),
                          [&](BlockId a, BlockId b) {
                              return CentreDistance(*diagram.GetBlock(a), at) <
                                     CentreDistance(*diagram.GetBlock(b), at);
                          });
        const BlockId to = others[random.Between(0, 5)];
        const gridroute::StreamId id =
            diagram
                .AddStream(gridroute::End::AtPort(from, gridroute::Side::Right),
                           gridroute::End::AtPort(to, gridroute::Side::Left))
                .id;
        const Clock::time_point start = Clock::now();
        diagram.Update();
        times.push_back(Since(start));
        diagram.RemoveStream(id);
        diagram.Update();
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
    gridroute::bench::LoadedDrawing large = gridroute::bench::LoadDrawing(examples + "/large.json");
    gridroute::bench::LoadedDrawing flowsheet =
        gridroute::bench::LoadDrawing(examples + "/flowsheet.json");
    large.diagram.Update();
    flowsheet.diagram.Update();

    std::vector<BlockId> dragged;
    const std::size_t stride = large.blocks.size() / 20;
    for (std::size_t i = 0; i < 20; ++i)
        dragged.push_back(large.blocks[i * stride + stride / 2]);
    const DragRun largeRun = Drag(large.diagram, dragged, kLargeScratchEvery);
    const DragRun flowsheetRun = Drag(flowsheet.diagram, flowsheet.blocks, 1);
    const std::vector<double> added = AddStreams(large.diagram, large.blocks);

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
