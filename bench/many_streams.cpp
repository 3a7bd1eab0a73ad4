// Routing as many streams as a drawing may hold: 100,000 streams between
// points on a grid of 10000 x 10000 cells (the largest a drawing file
// allows), around 2,500 blocks, each stream's ends a few dozen to a few
// hundred cells apart in the gaps between the blocks. Prints the time of
// building the diagram and of routing it from nothing, the searches, the
// streams not routed and a checksum of every route's points; run it under
// `/usr/bin/time -v` for the peak memory. With a file name it writes the
// drawing as a drawing file instead, for `gridroute route`.
//
//   build-bench/bench/gridroute_many_streams [streams [side [reach [FILE]]]]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/random_drawing.h"

namespace {

constexpr int kSlot = 200;     // [cells] each block lies alone in a square slot this wide
constexpr int kMinBlock = 40;  // [cells] the smallest block side
constexpr int kMaxBlock = 120;

struct ManyStreams {
    int side = 0;
    std::vector<gridroute::Rect> blocks;  // blocks[i] lies in slot i, row by row
    std::vector<std::pair<gridroute::Point, gridroute::Point>> streams;
};

// Inside a block or on the cell around it [false off the slots].
bool NearBlock(const ManyStreams& d, int x, int y) {
    const int slots = d.side / kSlot;
    const int sx = x / kSlot;
    const int sy = y / kSlot;
    if (sx >= slots || sy >= slots) return false;
    const gridroute::Rect& r = d.blocks[static_cast<std::size_t>(sy) * slots + sx];
    return x >= r.x - 1 && x <= r.x + r.width && y >= r.y - 1 && y <= r.y + r.height;
}

// `reach` [cells]: the farthest a stream's second end lies from its first in x and in y.
ManyStreams Make(int streams, int side, int reach) {
    gridroute::test::DrawingRandom rng(11);
    ManyStreams d;
    d.side = side;
    const int slots = side / kSlot;
    for (int sy = 0; sy < slots; ++sy) {
        for (int sx = 0; sx < slots; ++sx) {
            gridroute::Rect r;
            r.width = rng.Between(kMinBlock, kMaxBlock);
            r.height = rng.Between(kMinBlock, kMaxBlock);
            r.x = sx * kSlot + rng.Between(20, kSlot - 20 - r.width);
            r.y = sy * kSlot + rng.Between(20, kSlot - 20 - r.height);
            d.blocks.push_back(r);
        }
    }
    std::vector<bool> used(static_cast<std::size_t>(side) * side);
    const auto free = [&](int x, int y) {
        return x >= 2 && y >= 2 && x < side - 2 && y < side - 2 && !NearBlock(d, x, y) &&
               !used[static_cast<std::size_t>(y) * side + x];
    };
    while (static_cast<int>(d.streams.size()) < streams) {
        const gridroute::Point a{rng.Between(0, side - 1), rng.Between(0, side - 1)};
        const gridroute::Point b{a.x + rng.Between(-reach, reach),
                                 a.y + rng.Between(-reach, reach)};
        if (!free(a.x, a.y) || !free(b.x, b.y) || (a.x == b.x && a.y == b.y)) continue;
        used[static_cast<std::size_t>(a.y) * side + a.x] = true;
        used[static_cast<std::size_t>(b.y) * side + b.x] = true;
        d.streams.emplace_back(a, b);
    }
    return d;
}

bool Write(const ManyStreams& d, const char* name) {
    std::FILE* file = std::fopen(name, "w");
    if (file == nullptr) return false;
    std::fprintf(file, "{\"grid\": {\"width\": %d, \"height\": %d},\n\"blocks\": [", d.side,
                 d.side);
    for (std::size_t i = 0; i < d.blocks.size(); ++i) {
        const gridroute::Rect& r = d.blocks[i];
        std::fprintf(file,
                     "%s\n{\"id\": \"B%zu\", \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d}",
                     i ? "," : "", i + 1, r.x, r.y, r.width, r.height);
    }
    std::fprintf(file, "],\n\"streams\": [");
    for (std::size_t i = 0; i < d.streams.size(); ++i) {
        const auto& [a, b] = d.streams[i];
        std::fprintf(file,
                     "%s\n{\"id\": \"S%zu\", \"from\": {\"x\": %d, \"y\": %d}, \"to\": {\"x\": %d, "
                     "\"y\": %d}}",
                     i ? "," : "", i + 1, a.x, a.y, b.x, b.y);
    }
    std::fprintf(file, "]}\n");
    return std::fclose(file) == 0;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int streams = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int side = argc > 2 ? std::atoi(argv[2]) : 10000;
    const int reach = argc > 3 ? std::atoi(argv[3]) : 300;
    const ManyStreams d = Make(streams, side, reach);
    if (argc > 4) return Write(d, argv[4]) ? 0 : 1;

    const auto built = std::chrono::steady_clock::now();
    gridroute::Diagram diagram(side, side);
    for (const gridroute::Rect& r : d.blocks) {
        if (diagram.AddBlock(r).status != gridroute::Status::Ok) return 1;
    }
    std::vector<gridroute::StreamId> ids;
    for (const auto& [a, b] : d.streams) {
        const gridroute::Added<gridroute::StreamId> added =
            diagram.AddStream(gridroute::End::AtPoint(a.x, a.y), gridroute::End::AtPoint(b.x, b.y));
        if (added.status != gridroute::Status::Ok) return 1;
        ids.push_back(added.id);
    }
    const double buildSeconds = Since(built);

    const auto routed = std::chrono::steady_clock::now();
    const gridroute::UpdateReport report = diagram.Update();
    const double routeSeconds = Since(routed);

    std::uint64_t checksum = 1469598103934665603ull;
    int unrouted = 0;
    for (const gridroute::StreamId id : ids) {
        const gridroute::StreamResult* result = diagram.GetResult(id);
        if (result == nullptr || result->status != gridroute::RouteStatus::Routed) {
            ++unrouted;
            continue;
        }
        for (const gridroute::Point& p : result->points) {
            checksum = (checksum ^ static_cast<std::uint32_t>(p.x)) * 1099511628211ull;
            checksum = (checksum ^ static_cast<std::uint32_t>(p.y)) * 1099511628211ull;
        }
    }
    std::printf(
        "%d x %d cells, %zu blocks, %d streams: build %.2f s, route %.2f s, "
        "%d searches, %d not routed, checksum %016llx\n",
        side, side, d.blocks.size(), streams, buildSeconds, routeSeconds, report.searches, unrouted,
        static_cast<unsigned long long>(checksum));
    return 0;
}
