/*
 * Judges routes against the blocks of a drawing. The constructor turns the rects into box indexes:
 * the blocks as given, the cells that count as passing through a block, and the blocks grown by
 * the near reach. Whole routes and single steps are then tested against these same indexes, the
 * const queries changing nothing. Crossing queries look at the solid cells and nearness queries at
 * the grown boxes, while the seam methods hand out the runs as rects or tracks.
 */
#include "diagram/options/drawing_blocks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "gridroute/diagram/measures.h"
#include "lists/stable_sort.h"

namespace gridroute {

DrawingBlocks::DrawingBlocks(const std::vector<Rect>& rects, bool alongSeams) {
    std::vector<CellBox> boxes;
    std::vector<CellBox> grown;
    for (const Rect& rect : rects) {
        boxes.push_back(BoxOf(rect));
        grown.push_back(Grown(boxes.back(), kNearBlockReach));
    }
    channels = ChannelTracks(boxes);
    if (alongSeams) {
        seams = Seams(boxes);
        // solid and owner stay parallel: solid box i belongs to block owner[i], so Crossed can
        // report blocks by place whichever branch filled them.
        solid = BoxIndex(seams.Solid());
        owner = seams.SolidOwner();
    } else {
        solid = BoxIndex(boxes);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            owner.push_back(i);
    }
    // The boxes are given away only here, after the channels, seams and solid index have read
    // them.
    blocks = BoxIndex(std::move(boxes));
    reach = BoxIndex(std::move(grown));
}

std::vector<std::size_t> DrawingBlocks::Crossed(const std::vector<Point>& route) const {
    std::vector<std::size_t> crossed;
    for (std::size_t i = 1; i < route.size(); ++i) {
        CellBox cells = SegmentBox(route[i - 1], route[i]);
        // The route's end cells are the first cell of its first segment and
        // the last of its last one.
        const auto trim = [&cells](Point end) {
            // Trims along the segment's own axis: a column from y 5 to y 7 that is the whole route
            // shrinks to y 6. A one-cell segment is handled as a column and ends with yMin above
            // yMax.
            if (cells.xMin == cells.xMax) {
                if (end.y == cells.yMin) ++cells.yMin;
                if (end.y == cells.yMax) --cells.yMax;
            } else {
                if (end.x == cells.xMin) ++cells.xMin;
                if (end.x == cells.xMax) --cells.xMax;
            }
        };
        if (i == 1) trim(route.front());
        if (i + 1 == route.size()) trim(route.back());
        solid.ForEachOverlapping(cells, [&](std::size_t b) { crossed.push_back(owner[b]); });
    }
    // A block can be met by several segments or through several of its solid boxes, so repeats are
    // dropped. NoWorse also depends on the increasing order.
    StableSort(crossed);
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
    return crossed;
}

// A diagonal or empty step reports no crossing, so callers must pass steps along one axis.
bool DrawingBlocks::StepCrossed(Point a, Point b, Point end1, Point end2) const {
    if ((a.x != b.x && a.y != b.y) || a == b) return false;
    const int dx = (b.x > a.x) - (b.x < a.x);
    const int dy = (b.y > a.y) - (b.y < a.y);
    // Starting one cell past a leaves a out, so steps joined end to end look at each shared cell
    // once.
    const CellBox cells = SegmentBox({a.x + dx, a.y + dy}, b);
    bool crossed = false;
    solid.ForEachOverlapping(cells, [&](std::size_t s) {
        // The cells the box holds of the step, less the end cells among them.
        CellBox held = solid[s];
        held.xMin = std::max(held.xMin, cells.xMin);
        held.yMin = std::max(held.yMin, cells.yMin);
        held.xMax = std::min(held.xMax, cells.xMax);
        held.yMax = std::min(held.yMax, cells.yMax);
        const auto holds = [&held](Point p) {
            return p.x >= held.xMin && p.x <= held.xMax && p.y >= held.yMin && p.y <= held.yMax;
        };
        // Counts the held cells and takes off the route's ends: for a step over x 1 to 5 ending at
        // end2, a box from x 5 on holds one cell, less one is none, and one from x 3 on still
        // holds two.
        long long count = (held.xMax - held.xMin + 1) * (held.yMax - held.yMin + 1);
        count -= holds(end1);
        // Equal ends are one cell and must be subtracted once only.
        if (end2 != end1) count -= holds(end2);
        crossed = crossed || count > 0;
    });
    return crossed;
}

bool DrawingBlocks::NoWorse(const std::vector<Point>& route,
                            const std::vector<Point>& replaced) const {
    const std::vector<std::size_t> crossed = Crossed(route);
    const std::vector<std::size_t> before = Crossed(replaced);
    // std::includes needs both lists sorted, as Crossed returns them. Past this test the new
    // blocks are a subset of the old, so equal sizes mean the same blocks and nearness decides.
    if (!std::includes(before.begin(), before.end(), crossed.begin(), crossed.end())) return false;
    return crossed.size() < before.size() || CellsNear(route) <= CellsNear(replaced);
}

std::vector<Rect> DrawingBlocks::SeamPieces() const {
    std::vector<Rect> pieces;
    // Each run is taken as a single row, hence height 1. A run over x 10 to 20 and a block over x
    // 5 to 14 give a piece at x 10 of width 5.
    for (const CellBox& run : seams.Runs()) {
        blocks.ForEachOverlapping(run, [&](std::size_t b) {
            // Blocks lie in the grid, so the cells' coordinates are ints.
            const long long x0 = std::max(run.xMin, blocks[b].xMin);
            const long long x1 = std::min(run.xMax, blocks[b].xMax);
            pieces.push_back({static_cast<int>(x0), static_cast<int>(run.yMin),
                              static_cast<int>(x1 - x0 + 1), 1});
        });
    }
    return pieces;
}

void DrawingBlocks::AddSeamTracks(const CellBox& window, LatticeTracks& tracks) const {
    for (const CellBox& run : seams.Runs()) {
        // A one-cell run gives no track. The window test uses the grown run because the track
        // reaches that far past the run's ends.
        if (run.xMin < run.xMax && Overlap(Grown(run, kTrackReach), window))
            tracks.ys.push_back(
                {static_cast<int>(run.yMin), run.xMin - kTrackReach, run.xMax + kTrackReach});
    }
    for (const CellBox& run : seams.ColumnRuns()) {
        if (run.yMin < run.yMax && Overlap(Grown(run, kTrackReach), window))
            tracks.xs.push_back(
                {static_cast<int>(run.xMin), run.yMin - kTrackReach, run.yMax + kTrackReach});
    }
}

bool DrawingBlocks::Meet(const CellBox& box) const {
    return blocks.AnyOverlapping(box);
}

long long DrawingBlocks::CellsNear(const std::vector<Point>& route) const {
    return CellsInBoxes(route, reach, kNearBlockEndCells);
}

long long DrawingBlocks::StepCellsNear(Point a, Point b, Point end1, Point end2) const {
    const bool horizontal = a.y == b.y;
    if (!horizontal && a.x != b.x) return 0;
    const long long from = horizontal ? a.x : a.y;
    const long long to = horizontal ? b.x : b.y;
    if (from == to) return 0;
    // The step's cells, a left out, as positions along its line.
    long long lo = from < to ? from + 1 : to;
    long long hi = from < to ? to : from - 1;
    const CellBox cells = horizontal ? Box(lo, a.y, hi, a.y) : Box(a.x, lo, a.x, hi);
    // Spares the span arithmetic for steps clear of every grown block.
    if (!reach.AnyOverlapping(cells)) return 0;
    // The cells within kNearBlockEndCells of an end form one span of the
    // line; at most two such spans cut the step into at most three pieces.
    std::array<std::pair<long long, long long>, 2> exempt;
    std::size_t spans = 0;
    for (const Point end : {end1, end2}) {
        const long long off = horizontal ? std::llabs(static_cast<long long>(end.y) - a.y)
                                         : std::llabs(static_cast<long long>(end.x) - a.x);
        if (off > kNearBlockEndCells) continue;
        const long long at = horizontal ? end.x : end.y;
        // Distance is counted along both axes together: each cell the end lies off the line
        // shortens its span by one on both sides, down to the single cell straight across.
        exempt[spans++] = {at - (kNearBlockEndCells - off), at + (kNearBlockEndCells - off)};
    }
    // The sweep below needs the spans in order of their start.
    if (spans == 2 && exempt[1] < exempt[0]) std::swap(exempt[0], exempt[1]);
    long long count = 0;
    std::vector<Point> piece = {a, a};
    const auto countPiece = [&](long long p, long long q) {
        if (p > q) return;
        if (horizontal) {
            piece = {{static_cast<int>(p), a.y}, {static_cast<int>(q), a.y}};
        } else {
            piece = {{a.x, static_cast<int>(p)}, {a.x, static_cast<int>(q)}};
        }
        // The exempt cells are already cut out, so no end distance is passed; otherwise cells
        // around each piece's own ends would be left out as well.
        count += CellsInBoxes(piece, reach, 0);
    };
    for (std::size_t k = 0; k < spans; ++k) {
        countPiece(lo, std::min(hi, exempt[k].first - 1));
        // The maximum keeps overlapping or nested spans from moving lo back. With positions 1 to
        // 20 and spans 3 to 7 and 5 to 12, the pieces counted are 1 to 2 and 13 to 20.
        lo = std::max(lo, exempt[k].second + 1);
    }
    countPiece(lo, hi);
    return count;
}

}  // namespace gridroute
