// What an update of the diagram layer costs beside routing the same diagram
// from nothing, as an editor edits it:
//
// - BM_EditorDrag: the large editor-like drawing (testing/editor_drawing.h,
//   every end floating on its block): drag 0 drags ten blocks spread over
//   the drawing, drag 1 the block with the most stream ends, drag 2 ten
//   blocks of the long-range drawing (the large one with three times as many
//   connections across it); each drag is a walk of moves of one to five
//   cells, an update after each move.
// - BM_RandomEdits: block diagrams (testing/block_diagram.h) of 4000 x 3000
//   cells, 200 blocks and 300 streams (`medium`) and of 1600 x 1000 cells and
//   40 streams (`small`), edited by random sequences of every kind of edit
//   (testing/diagram_edits.h), one to three edits before each update.
// - BM_DragGrowth: the 1600 x 1000 block diagram (no ends on the grid's
//   edges) in the corner of a grid of 2000², 8000², 16000² and 32000² cells,
//   ten of its blocks dragged as above: what a drag costs beyond its
//   searches grows with the grid.
// - BM_FromNothing: the same drawings routed whole.
// - BM_OptionDrag: drags of ten blocks spread over the large editor drawing
//   (`drawing` 0) or the 4000 x 3000 block diagram (1, every stream tagged)
//   with one set of routing options on (`options`: 0 none, 1 removeJogs,
//   2 tagsOnClearGround, 3 routeEveryStream, 4 improveDrawing, 5 all four,
//   the command's --improve); the sets that route every stream again on
//   each update take fewer moves a block. Its checksum folds the tag
//   anchors too.
//
// Every update is timed alone; the counters give the median and worst update
// [ms], the searches per update and the share of the streams searched (the
// median over the updates), and for the moves of one block those that changed
// no route and the searches they still ran. `checksum` folds the streams
// each update changed and, at the end, every stream's route and ports: equal
// checksums of two builds mean that they updated alike.
//
//   taskset -c 1 build-bench/bench/gridroute_update_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/block_diagram.h"
#include "testing/diagram_edits.h"
#include "testing/editor_drawing.h"
#include "testing/plain_diagram.h"
#include "testing/random_drawing.h"
#include "timings.h"

namespace {

using gridroute::bench::Clock;
using gridroute::bench::Median;
using gridroute::bench::MsSince;
using gridroute::bench::Worst;
using gridroute::test::DrawingRandom;

constexpr int kMovesPerDrag = 20;
constexpr int kSpreadBlocks = 10;
constexpr int kEditUpdates = 200;

// FNV-1a over 32-bit values.
class Checksum {
  public:
    void Fold(long long value) {
        for (int shift = 0; shift < 32; shift += 8) {
            sum ^= (static_cast<std::uint32_t>(value) >> shift) & 0xFFu;
            sum *= 16777619u;
        }
    }
    void FoldPort(const std::optional<gridroute::PortAt>& port) {
        Fold(port ? static_cast<int>(port->side) : -1);
        if (port) {
            Fold(port->cell.x);
            Fold(port->cell.y);
        }
    }
    std::uint32_t Sum() const { return sum; }

  private:
    std::uint32_t sum = 2166136261u;
};

// The updates of one benchmark, collected over all its iterations.
struct Updates {
    Checksum checksum;
    std::vector<double> ms;
    std::vector<double> searches;
    std::vector<double> share;  // searches / streams
    std::vector<double> unchangedSearches;

    void Add(double time, const gridroute::UpdateReport& report, std::size_t streams) {
        ms.push_back(time);
        for (const gridroute::StreamId id : report.changed)
            checksum.Fold(id.value);
        searches.push_back(report.searches);
        share.push_back(streams > 0
                            ? static_cast<double>(report.searches) / static_cast<double>(streams)
                            : 0.0);
    }

    // Folds the diagram's results, every stream in order.
    void FoldResults(const gridroute::Diagram& diagram) {
        for (const gridroute::StreamId id : diagram.Order()) {
            const gridroute::StreamResult& result = *diagram.GetResult(id);
            checksum.Fold(static_cast<int>(result.status));
            checksum.Fold(static_cast<long long>(result.points.size()));
            for (const gridroute::Point& p : result.points) {
                checksum.Fold(p.x);
                checksum.Fold(p.y);
            }
            checksum.FoldPort(result.fromPort);
            checksum.FoldPort(result.toPort);
        }
    }

    void Report(benchmark::State& state) const {
        state.counters["checksum"] = checksum.Sum();
        state.counters["update_ms"] = Median(ms);
        state.counters["worst_ms"] = Worst(ms);
        state.counters["searches"] = Median(searches);
        state.counters["worst_searches"] = Worst(searches);
        state.counters["share"] = Median(share);
        state.counters["unchanged_moves"] = static_cast<double>(unchangedSearches.size());
        state.counters["unchanged_searches"] = Median(unchangedSearches);
    }
};

// The large editor drawing, or the long-range one.
const gridroute::test::EditorDrawing& EditorDrawing(bool longRange) {
    static const gridroute::test::EditorDrawing large =
        gridroute::test::MakeEditorDrawing(gridroute::test::EditorRecipes()[2]);
    static const gridroute::test::EditorDrawing across =
        gridroute::test::MakeEditorDrawing(gridroute::test::EditorRecipes()[3]);
    return longRange ? across : large;
}

std::unique_ptr<gridroute::Diagram> LoadEditor(bool longRange) {
    const gridroute::test::EditorDrawing& d = EditorDrawing(longRange);
    auto diagram = std::make_unique<gridroute::Diagram>(d.width, d.height);
    gridroute::test::LoadEditorDrawing(d, *diagram);
    return diagram;
}

// The block with the most stream ends, and kSpreadBlocks blocks spread over
// the drawing's list of blocks.
std::vector<int> DraggedBlocks(const gridroute::test::EditorDrawing& d, bool hub) {
    if (hub) {
        std::vector<int> ends(d.blocks.size(), 0);
        for (const gridroute::test::EditorConnection& c : d.connections) {
            ++ends[static_cast<std::size_t>(c.from)];
            ++ends[static_cast<std::size_t>(c.to)];
        }
        return {static_cast<int>(std::max_element(ends.begin(), ends.end()) - ends.begin())};
    }
    std::vector<int> spread;
    const int stride = static_cast<int>(d.blocks.size()) / kSpreadBlocks;
    for (int i = 0; i < kSpreadBlocks; ++i)
        spread.push_back(i * stride + stride / 2);
    return spread;
}

// Moves `block` one to five cells in a random direction; false when the
// diagram refuses every one of a few tries (the grid's edge).
bool MoveOnce(gridroute::Diagram& diagram, gridroute::BlockId block, DrawingRandom& random) {
    const gridroute::Rect at = *diagram.GetBlock(block);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int distance = random.Between(1, 5);
        const int direction = random.Between(0, 3);
        const int dx = direction == 0 ? distance : direction == 1 ? -distance : 0;
        const int dy = direction == 2 ? distance : direction == 3 ? -distance : 0;
        if (diagram.MoveBlock(block, at.x + dx, at.y + dy) == gridroute::Status::Ok) return true;
    }
    return false;
}

// Moves the block once and adds the update after it, timed, to `updates`.
void TimedMove(gridroute::Diagram& diagram, gridroute::BlockId block, DrawingRandom& random,
               std::size_t streams, Updates& updates) {
    const bool moved = MoveOnce(diagram, block, random);
    const Clock::time_point start = Clock::now();
    const gridroute::UpdateReport report = diagram.Update();
    updates.Add(MsSince(start), report, streams);
    if (moved && report.changed.empty()) updates.unchangedSearches.push_back(report.searches);
}

void BM_EditorDrag(benchmark::State& state) {
    const bool hub = state.range(0) == 1;
    const bool longRange = state.range(0) == 2;
    std::unique_ptr<gridroute::Diagram> diagram = LoadEditor(longRange);
    diagram->Update();
    const std::vector<gridroute::BlockId> blocks = diagram->Blocks();
    const std::size_t streams = diagram->Order().size();
    DrawingRandom random(4242);
    Updates updates;
    for (auto _ : state) {
        for (const int index : DraggedBlocks(EditorDrawing(longRange), hub)) {
            const gridroute::BlockId block = blocks[static_cast<std::size_t>(index)];
            for (int move = 0; move < kMovesPerDrag; ++move) {
                TimedMove(*diagram, block, random, streams, updates);
            }
        }
    }
    updates.FoldResults(*diagram);
    updates.Report(state);
}

gridroute::test::BlockDiagramRecipe EditRecipe(bool medium) {
    return medium ? gridroute::test::MediumBlockDiagram(5) : gridroute::test::SmallBlockDiagram(5);
}

// The diagram of the recipe and its plain mirror, which the random edits read
// and keep up to date.
void LoadEdited(bool medium, gridroute::Diagram& diagram, gridroute::test::PlainDiagram& plain) {
    const gridroute::test::BlockDiagram d = gridroute::test::MakeBlockDiagram(EditRecipe(medium));
    gridroute::test::LoadBlockDiagram(d, diagram);
    plain.width = d.width;
    plain.height = d.height;
    const std::vector<gridroute::BlockId> blocks = diagram.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i)
        plain.blocks[blocks[i].value] = d.blocks[i];
    for (const gridroute::StreamId id : diagram.Order())
        plain.streams.push_back({id, *diagram.GetStream(id)});
}

void BM_RandomEdits(benchmark::State& state) {
    const bool medium = state.range(0) == 1;
    const gridroute::test::BlockDiagramRecipe recipe = EditRecipe(medium);
    Updates updates;
    for (auto _ : state) {
        state.PauseTiming();
        gridroute::Diagram diagram(recipe.width, recipe.height);
        gridroute::test::PlainDiagram plain;
        LoadEdited(medium, diagram, plain);
        diagram.Update();
        DrawingRandom random(31);
        gridroute::test::DiagramEditor<DrawingRandom> editor(diagram, plain, random, 25);
        state.ResumeTiming();
        for (int step = 0; step < kEditUpdates; ++step) {
            const int edits = random.Between(1, 3);
            for (int e = 0; e < edits; ++e)
                editor.Edit();
            const Clock::time_point start = Clock::now();
            const gridroute::UpdateReport report = diagram.Update();
            updates.Add(MsSince(start), report, diagram.Order().size());
        }
        updates.FoldResults(diagram);
    }
    updates.Report(state);
}

// The moves of one block of the same diagrams: which of them change no route.
void BM_RandomMoves(benchmark::State& state) {
    const bool medium = state.range(0) == 1;
    const gridroute::test::BlockDiagramRecipe recipe = EditRecipe(medium);
    gridroute::Diagram diagram(recipe.width, recipe.height);
    gridroute::test::PlainDiagram plain;
    LoadEdited(medium, diagram, plain);
    diagram.Update();
    const std::vector<gridroute::BlockId> blocks = diagram.Blocks();
    const std::size_t streams = diagram.Order().size();
    DrawingRandom random(77);
    Updates updates;
    for (auto _ : state) {
        for (int move = 0; move < kEditUpdates; ++move) {
            const gridroute::BlockId block = blocks[static_cast<std::size_t>(
                random.Between(0, static_cast<int>(blocks.size()) - 1))];
            TimedMove(diagram, block, random, streams, updates);
        }
    }
    updates.FoldResults(diagram);
    updates.Report(state);
}

// Drags of ten blocks of the small block diagram on a grid of
// state.range(0)² cells.
void BM_DragGrowth(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    gridroute::test::BlockDiagramRecipe recipe = gridroute::test::SmallBlockDiagram(5);
    recipe.freeEndPercent = 0;
    gridroute::Diagram diagram(side, side);
    gridroute::test::LoadBlockDiagram(gridroute::test::MakeBlockDiagram(recipe), diagram);
    diagram.Update();
    const std::vector<gridroute::BlockId> blocks = diagram.Blocks();
    const std::size_t streams = diagram.Order().size();
    DrawingRandom random(808);
    Updates updates;
    for (auto _ : state) {
        for (int k = 0; k < kSpreadBlocks; ++k) {
            const gridroute::BlockId block =
                blocks[static_cast<std::size_t>(k) * blocks.size() / kSpreadBlocks];
            for (int move = 0; move < kMovesPerDrag; ++move) {
                TimedMove(diagram, block, random, streams, updates);
            }
        }
    }
    updates.FoldResults(diagram);
    updates.Report(state);
}

// 0: the large editor drawing; 1: the 4000 x 3000 block diagram; 2: the
// 1600 x 1000 one.
void BM_FromNothing(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    int searches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<gridroute::Diagram> diagram;
        if (which == 0) {
            diagram = LoadEditor(false);
        } else {
            const gridroute::test::BlockDiagramRecipe recipe = EditRecipe(which == 1);
            diagram = std::make_unique<gridroute::Diagram>(recipe.width, recipe.height);
            gridroute::test::LoadBlockDiagram(gridroute::test::MakeBlockDiagram(recipe), *diagram);
        }
        state.ResumeTiming();
        searches = diagram->Update().searches;
        state.PauseTiming();
        diagram.reset();
        state.ResumeTiming();
    }
    state.counters["searches"] = searches;
}

// The option sets of BM_OptionDrag, by number.
gridroute::RoutingOptions OptionSet(int which) {
    gridroute::RoutingOptions options;
    options.removeJogs = which == 1;
    options.tagsOnClearGround = which == 2;
    options.routeEveryStream = which == 3;
    options.improveDrawing = which == 4;
    return which == 5 ? gridroute::RoutingOptions::All() : options;
}

void BM_OptionDrag(benchmark::State& state) {
    const bool editor = state.range(0) == 0;
    const gridroute::RoutingOptions options = OptionSet(static_cast<int>(state.range(1)));
    std::unique_ptr<gridroute::Diagram> diagram;
    if (editor) {
        diagram = LoadEditor(false);
    } else {
        const gridroute::test::BlockDiagramRecipe recipe = EditRecipe(true);
        diagram = std::make_unique<gridroute::Diagram>(recipe.width, recipe.height);
        gridroute::test::LoadBlockDiagram(gridroute::test::MakeBlockDiagram(recipe), *diagram);
    }
    diagram->SetOptions(options);
    diagram->Update();
    const std::vector<gridroute::BlockId> blocks = diagram->Blocks();
    const std::size_t streams = diagram->Order().size();
    const int moves = options.routeEveryStream || options.improveDrawing ? 2 : kMovesPerDrag;
    DrawingRandom random(5150);
    Updates updates;
    for (auto _ : state) {
        for (int k = 0; k < kSpreadBlocks; ++k) {
            const gridroute::BlockId block =
                blocks[static_cast<std::size_t>(k) * blocks.size() / kSpreadBlocks];
            for (int move = 0; move < moves; ++move) {
                TimedMove(*diagram, block, random, streams, updates);
            }
        }
    }
    updates.FoldResults(*diagram);
    for (const gridroute::StreamId id : diagram->Order()) {
        const std::optional<gridroute::Point>& anchor = diagram->GetResult(id)->tagAnchor;
        updates.checksum.Fold(anchor ? anchor->x : -1);
        updates.checksum.Fold(anchor ? anchor->y : -1);
    }
    updates.Report(state);
}

BENCHMARK(BM_EditorDrag)
    ->ArgName("drag")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomEdits)
    ->ArgName("medium")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomMoves)
    ->ArgName("medium")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragGrowth)
    ->ArgName("side")
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(32000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromNothing)->ArgName("drawing")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionDrag)
    ->ArgNames({"drawing", "options"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
