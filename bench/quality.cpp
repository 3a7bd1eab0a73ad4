// The quality of drawings routed with every routing option on against the
// plain rule, measured in one run on the same drawings: examples/large.json,
// the route benchmark's drawings, random block diagrams of three sizes
// (three seeds each), and process diagrams with pools, lanes and
// sub-processes (bench/process_drawings.h, three seeds). Prints one
// JSON object a line per drawing and mode, for bench/quality.py; the time is
// the median of the runs of one update from nothing, the two modes run in
// turn. With --pictures it also writes a drawing's picture in both modes.
//
// Usage: gridroute_quality [--examples DIR] [--runs N] [--pictures NAME DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench_drawings.h"
#include "gridroute/diagram/measures.h"
#include "gridroute/diagram/ports.h"
#include "gridroute/drawing/reader.h"
#include "gridroute/drawing/routed_drawing.h"
#include "gridroute/drawing/svg_writer.h"
#include "process_drawings.h"
#include "testing/block_diagram.h"
#include "timings.h"

namespace {

using gridroute::bench::Median;
using gridroute::DrawingMeasures;
using gridroute::RoutingOptions;
using gridroute::drawing::Drawing;
using gridroute::drawing::RoutedDrawing;

struct NamedDrawing {
    std::string name;
    Drawing drawing;
};

// The random block diagram as a drawing file would give it: blocks B1, B2,
// ..., streams S1, S2, ... in order.
Drawing AsDrawing(const std::string& title, const gridroute::test::BlockDiagram& d) {
    Drawing drawing;
    drawing.title = title;
    drawing.width = d.width;
    drawing.height = d.height;
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        const gridroute::Rect& r = d.blocks[i];
        drawing.blocks.push_back(
            {"B" + std::to_string(i + 1), "", r.x, r.y, r.width, r.height, std::nullopt, {}, {}});
    }
    const auto end = [&d](const gridroute::End& e) {
        gridroute::drawing::StreamEnd out;
        if (e.kind == gridroute::EndKind::Port) {
            const gridroute::Rect& block = d.blocks[e.block.value - 1];
            const gridroute::Point cell =
                gridroute::PortCell(block, e.side, gridroute::PortOffset(block, e.side, e.offset));
            out.x = cell.x;
            out.y = cell.y;
            out.port =
                gridroute::drawing::PortRef{"B" + std::to_string(e.block.value), e.side, e.offset};
        } else {
            out.x = e.x;
            out.y = e.y;
            out.freeY = e.kind == gridroute::EndKind::Column;
        }
        return out;
    };
    for (std::size_t i = 0; i < d.streams.size(); ++i) {
        const gridroute::StreamSpec& s = d.streams[i];
        gridroute::drawing::StreamRequest stream;
        stream.id = "S" + std::to_string(i + 1);
        stream.from = end(s.from);
        stream.to = end(s.to);
        if (s.tag) stream.tag = gridroute::drawing::StreamTag{s.tag->text, s.tag->size};
        drawing.streams.push_back(stream);
    }
    return drawing;
}

// The unit step away from a block through its side.
struct Heading {
    long long dx;
    long long dy;
};

Heading Outward(gridroute::Side side) {
    switch (side) {
        case gridroute::Side::Left:
            return {-1, 0};
        case gridroute::Side::Right:
            return {1, 0};
        case gridroute::Side::Top:
            return {0, -1};
        case gridroute::Side::Bottom:
            break;
    }
    return {0, 1};
}

// The fewest turns of a route that leaves `from` heading `u` toward `to`,
// whatever lies between: `v`, when given, is the heading it must arrive
// with; a free `to` is met anywhere on its column.
int FewestTurns(const gridroute::drawing::StreamEnd& from, Heading u,
                const gridroute::drawing::StreamEnd& to, const Heading* v) {
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = to.freeY ? 0 : static_cast<long long>(to.y) - from.y;
    const long long along = dx * u.dx + dy * u.dy;
    const long long across = u.dx != 0 ? dy : dx;
    if (to.freeY) {
        if (u.dx == 0) return dx == 0 ? 0 : 1;
        return along >= 0 ? 0 : 2;
    }
    if (v == nullptr) {
        if (across == 0) return along >= 0 ? 0 : 2;
        return along >= 0 ? 1 : 2;
    }
    if (v->dx == u.dx && v->dy == u.dy) {
        if (across == 0) return along > 0 ? 0 : 4;
        return along > 0 ? 2 : 4;
    }
    if (v->dx == -u.dx && v->dy == -u.dy) return across == 0 ? 4 : 2;
    // Square to each other: one turn where the two lines meet, when that
    // corner lies ahead of the start and before the end.
    const long long after = across * (v->dx != 0 ? v->dx : v->dy);
    return along > 0 && after > 0 ? 1 : 3;
}

// The fewest bends any route of the stream can have, whatever lies between
// its ends: a route leaves a port away from its block and enters one toward
// its block (run backwards, it leaves it outward), and meets a free end
// anywhere on its column.
int LeastBends(const gridroute::drawing::StreamRequest& stream) {
    const gridroute::drawing::StreamEnd& a = stream.from.freeY ? stream.to : stream.from;
    const gridroute::drawing::StreamEnd& b = stream.from.freeY ? stream.from : stream.to;
    if (!a.port && b.port) {
        // From the point the route may leave any way; run it from the port.
        const Heading u = Outward(b.port->side);
        return FewestTurns(b, u, a, nullptr);
    }
    if (!a.port) {
        const long long dx = static_cast<long long>(b.x) - a.x;
        const long long dy = b.freeY ? 0 : static_cast<long long>(b.y) - a.y;
        return dx != 0 && dy != 0 ? 1 : 0;
    }
    if (!b.port) return FewestTurns(a, Outward(a.port->side), b, nullptr);
    const Heading in = Outward(b.port->side);
    const Heading v{-in.dx, -in.dy};
    return FewestTurns(a, Outward(a.port->side), b, &v);
}

// A drawing of the route benchmark: its ends are cells (the second end
// free when its y is FREE_COORD), its existing streams fixed lines.
Drawing AsDrawing(const std::string& title, const gridroute::test::Drawing& d) {
    Drawing drawing;
    drawing.title = title;
    drawing.width = d.width;
    drawing.height = d.height;
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        const gridroute::test::Rect& r = d.blocks[i];
        drawing.blocks.push_back({"B" + std::to_string(i + 1),
                                  "",
                                  r.xMin,
                                  r.yMin,
                                  r.xMax - r.xMin + 1,
                                  r.yMax - r.yMin + 1,
                                  std::nullopt,
                                  {},
                                  {}});
    }
    for (std::size_t i = 0; i < d.existingStreams.size(); ++i) {
        gridroute::drawing::ExistingStream line{"E" + std::to_string(i + 1), {}};
        for (const gridroute::test::Point& p : d.existingStreams[i])
            line.points.push_back({p.x, p.y});
        drawing.existingStreams.push_back(std::move(line));
    }
    const auto end = [](int x, int y) {
        gridroute::drawing::StreamEnd out;
        out.x = x;
        out.y = y == FREE_COORD ? 0 : y;
        out.freeY = y == FREE_COORD;
        return out;
    };
    for (std::size_t i = 0; i < d.streams.size(); ++i) {
        const gridroute::test::StreamEnds& s = d.streams[i];
        drawing.streams.push_back(
            {"S" + std::to_string(i + 1), end(s.x1, s.y1), end(s.x2, s.y2), std::nullopt});
    }
    return drawing;
}

struct Run {
    DrawingMeasures measures;
    double seconds = 0;
};

// The least bends of the drawing's routes [an end that is a point, whose
// block the floor would not see: -1].
long long LeastBends(const Drawing& drawing) {
    long long bends = 0;
    for (const gridroute::drawing::StreamRequest& stream : drawing.streams) {
        for (const gridroute::drawing::StreamEnd* end : {&stream.from, &stream.to}) {
            if (!end->port && !end->freeY) return -1;
        }
        bends += LeastBends(stream);
    }
    return bends;
}

// Routes the drawing from nothing with the options; the time is that of the
// update alone.
Run RouteOnce(const Drawing& drawing, const RoutingOptions& options, std::string* svg = nullptr) {
    RoutedDrawing routed(drawing);
    routed.SetOptions(options);
    Run run;
    run.seconds = routed.Update().seconds;
    const gridroute::drawing::RoutingResult result = routed.Routes();
    run.measures = result.summary.measures;
    if (svg != nullptr) *svg = gridroute::drawing::RoutesSvg(routed.drawing(), result);
    return run;
}

void Print(const std::string& drawing, const char* mode, const DrawingMeasures& m, double seconds,
           long long leastBends) {
    std::printf(
        "{\"drawing\": \"%s\", \"mode\": \"%s\", \"seconds\": %.5f, \"least_bends\": %lld, "
        "\"streams\": %d, "
        "\"routed\": %d, \"failed\": %d, \"length\": %lld, \"bends\": %lld, \"crossings\": %lld, "
        "\"shared_cells\": %lld, \"cells_near_blocks\": %lld, \"routes_through_blocks\": %d, "
        "\"cells_in_blocks\": %lld, \"detour\": %lld, "
        "\"long_detours\": %d, \"tags\": %d, \"tags_crossed\": %d, \"tags_on_block\": %d, "
        "\"tags_on_tag\": %d, \"container_reentries\": %d, \"containers_crossed\": %d}\n",
        drawing.c_str(), mode, seconds, leastBends, m.streams, m.routed, m.failed, m.length,
        m.bends, m.crossings, m.sharedCells, m.cellsNearBlocks, m.routesThroughBlocks,
        m.cellsInBlocks, m.detour, m.longDetours, m.tags, m.tagsCrossed, m.tagsOnBlock, m.tagsOnTag,
        m.containerReentries, m.containersCrossed);
    std::fflush(stdout);
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string examples = "examples";
    int runs = 3;
    std::string pictureOf;
    std::string pictureDir;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--examples" && i + 1 < argc) {
            examples = argv[++i];
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--pictures" && i + 2 < argc) {
            pictureOf = argv[++i];
            pictureDir = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: gridroute_quality [--examples DIR] [--runs N] "
                         "[--pictures NAME DIR]\n");
            return 2;
        }
    }
    std::vector<NamedDrawing> drawings;
    Drawing large;
    std::string error;
    if (!gridroute::drawing::ReadDrawingFile(examples + "/large.json", large, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    drawings.push_back({"large.json", std::move(large)});
    for (const gridroute::bench::NamedDrawing& d : gridroute::bench::RouteDrawings()) {
        // The drawing whose one stream is walled in shows no quality.
        if (d.name != "failing") drawings.push_back({d.name, AsDrawing(d.name, d.drawing)});
    }
    const struct {
        const char* size;
        gridroute::test::BlockDiagramRecipe (*recipe)(std::uint64_t);
    } sizes[] = {{"1600x1000", gridroute::test::SmallBlockDiagram},
                 {"4000x3000", gridroute::test::MediumBlockDiagram},
                 {"8000x6000", gridroute::test::LargeBlockDiagram}};
    for (const auto& size : sizes) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            const std::string name = std::string(size.size) + " #" + std::to_string(seed);
            drawings.push_back(
                {name, AsDrawing(name, gridroute::test::MakeBlockDiagram(size.recipe(seed)))});
        }
    }
    const gridroute::bench::ProcessRecipe processes[] = {
        {1, 3, 2, 8, 3}, {2, 4, 3, 10, 3}, {3, 3, 2, 14, 4}};
    for (const gridroute::bench::ProcessRecipe& recipe : processes) {
        const std::string name = "process #" + std::to_string(recipe.seed);
        drawings.push_back({name, gridroute::bench::MakeProcessDrawing(recipe, name)});
    }
    const RoutingOptions all = RoutingOptions::All();
    for (const NamedDrawing& d : drawings) {
        std::vector<double> plainTimes, allTimes;
        Run plain, improved;
        for (int r = 0; r < runs; ++r) {
            plain = RouteOnce(d.drawing, {});
            improved = RouteOnce(d.drawing, all);
            plainTimes.push_back(plain.seconds);
            allTimes.push_back(improved.seconds);
        }
        const long long least = LeastBends(d.drawing);
        Print(d.name, "plain", plain.measures, Median(plainTimes), least);
        Print(d.name, "all", improved.measures, Median(allTimes), least);
        if (d.name == pictureOf) {
            std::string svg;
            RouteOnce(d.drawing, {}, &svg);
            const bool plainWritten = WriteFile(pictureDir + "/quality-plain.svg", svg);
            RouteOnce(d.drawing, all, &svg);
            if (!plainWritten || !WriteFile(pictureDir + "/quality-improved.svg", svg)) {
                std::fprintf(stderr, "cannot write the pictures into %s\n", pictureDir.c_str());
                return 1;
            }
        }
    }
    return 0;
}
