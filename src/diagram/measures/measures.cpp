// The measures of a drawing. Lines are cut into horizontal and vertical
// segments; crossings pair every horizontal segment with the vertical ones
// that an index of their cells finds on it, shared cells sweep the segments
// of each row and column, and nearness to blocks and the tags' questions
// read indexes of the boxes concerned, so that the measures take time about
// linear in the size of the drawing. Everything is exact in 64 bits.
#include "gridroute/diagram/measures.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "diagram/cell_geometry.h"
#include "diagram/nesting.h"
#include "diagram/options/seams.h"
#include "diagram/route_shape.h"

namespace gridroute {

namespace {

// The height of a tag drawn without a size of its own [cells].
constexpr int kDefaultTagSize = 10;

// The runs of a route's cells inside the rectangle: how many times it starts
// in it or enters it. Each segment's cells inside form one interval, so the
// count takes time in the number of segments, however long they are; a
// slanted segment counts as outside.
int RunsInside(const std::vector<Point>& route, const Rect& r) {
    const long long x0 = r.x, x1 = static_cast<long long>(r.x) + r.width - 1;
    const long long y0 = r.y, y1 = static_cast<long long>(r.y) + r.height - 1;
    int runs = 0;
    bool inside = false;  // the last cell looked at
    for (std::size_t k = 0; k < route.size(); ++k) {
        const Point a = k == 0 ? route[0] : route[k - 1];
        const Point b = route[k];
        const long long first = k == 0 ? 0 : 1;  // the steps along the segment looked at
        const bool across = a.y == b.y;
        if (!across && a.x != b.x) {
            inside = false;
            continue;
        }
        const long long from = across ? a.x : a.y, to = across ? b.x : b.y;
        const long long fixed = across ? a.y : a.x;
        const long long lo = across ? x0 : y0, hi = across ? x1 : y1;
        const long long steps = to >= from ? to - from : from - to;
        if (steps < first) continue;
        long long tLo = 0, tHi = -1;  // the steps inside
        if (fixed >= (across ? y0 : x0) && fixed <= (across ? y1 : x1)) {
            tLo = std::max(first, to >= from ? lo - from : from - hi);
            tHi = std::min(steps, to >= from ? hi - from : from - lo);
        }
        if (tLo > tHi) {
            inside = false;
            continue;
        }
        if (!(inside && tLo == first)) ++runs;
        inside = tHi == steps;
    }
    return runs;
}

}  // namespace

DrawingMeasures MeasureDrawing(int width, int height, const std::vector<Rect>& blocks,
                               const std::vector<std::vector<Point>>& fixedLines,
                               const std::vector<MeasuredStream>& streams) {
    return MeasureDrawing(width, height, blocks, {}, fixedLines, streams);
}

DrawingMeasures MeasureDrawing(int width, int height, const std::vector<Rect>& allBlocks,
                               const std::vector<int>& parents,
                               const std::vector<std::vector<Point>>& fixedLines,
                               const std::vector<MeasuredStream>& streams) {
    // The blocks that count as blocks, and the containers of the faults.
    const std::size_t count = allBlocks.size();
    std::vector<bool> lane(count, false);
    std::vector<bool> holdsChild(count, false);
    for (std::size_t i = 0; i < count && i < parents.size(); ++i) {
        if (parents[i] < 0 || static_cast<std::size_t>(parents[i]) >= count) continue;
        const std::size_t parent = static_cast<std::size_t>(parents[i]);
        holdsChild[parent] = true;
        lane[i] = ReachesAcross(allBlocks[i], allBlocks[parent]);
    }
    std::vector<Rect> blocks;
    std::vector<Rect> containers;
    for (std::size_t i = 0; i < count; ++i) {
        if (!holdsChild[i] && !lane[i]) blocks.push_back(allBlocks[i]);
        if (holdsChild[i] && !lane[i]) containers.push_back(allBlocks[i]);
    }
    DrawingMeasures m;
    m.streams = static_cast<int>(streams.size());
    LineSegments segments;
    for (const std::vector<Point>& line : fixedLines)
        segments.AddLine(line, false);
    std::vector<CellBox> boxes;
    std::vector<CellBox> reach;
    for (const Rect& block : blocks) {
        boxes.push_back(BoxOf(block));
        reach.push_back(ClippedToGrid(Grown(BoxOf(block), kNearBlockReach), width, height));
    }
    // A route's cells on a seam, where blocks touch, are in no block. The
    // seams are found on the blocks cut one cell beyond the grid, which
    // leaves every seam in the grid as it is and bounds the work by the
    // grid; what the cut leaves out of a block is solid.
    std::vector<CellBox> cut;
    for (const CellBox& box : boxes) {
        cut.push_back(Box(std::max<long long>(box.xMin, -1), std::max<long long>(box.yMin, -1),
                          std::min<long long>(box.xMax, width),
                          std::min<long long>(box.yMax, height)));
    }
    std::vector<CellBox> solid = Seams(cut).Solid();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CellBox& b = boxes[i];
        const CellBox& c = cut[i];
        if (b.xMin > b.xMax || b.yMin > b.yMax) continue;
        solid.push_back(Box(b.xMin, b.yMin, std::min(b.xMax, c.xMin - 1), b.yMax));
        solid.push_back(Box(std::max(b.xMin, c.xMax + 1), b.yMin, b.xMax, b.yMax));
        solid.push_back(Box(b.xMin, b.yMin, b.xMax, std::min(b.yMax, c.yMin - 1)));
        solid.push_back(Box(b.xMin, std::max(b.yMin, c.yMax + 1), b.xMax, b.yMax));
    }
    solid.erase(std::remove_if(
                    solid.begin(), solid.end(),
                    [](const CellBox& box) { return box.xMin > box.xMax || box.yMin > box.yMax; }),
                solid.end());
    const BoxIndex solidCells(std::move(solid));
    const BoxIndex blockBoxes(std::move(boxes));
    const BoxIndex nearBlocks(std::move(reach));
    for (const MeasuredStream& stream : streams) {
        switch (stream.status) {
            case RouteStatus::Routed:
                break;
            case RouteStatus::Pending:
                ++m.pending;
                break;
            case RouteStatus::EndOutsideGrid:
            case RouteStatus::BothEndsFree:
                ++m.refused;
                break;
            case RouteStatus::NoWayOut:
                ++m.noWayOut;
                break;
            case RouteStatus::NoRoute:
                ++m.noRoute;
                break;
            case RouteStatus::GaveUp:
                ++m.gaveUp;
                break;
        }
        if (stream.status != RouteStatus::Routed) {
            ++m.failed;
            continue;
        }
        ++m.routed;
        const std::vector<Point>& route = stream.points;
        segments.AddLine(route, true);
        const long long length = PolylineLength(route);
        m.length += length;
        m.bends += PolylineBends(route);
        m.cellsNearBlocks += CellsInBoxes(route, nearBlocks, kNearBlockEndCells);
        // A port is a cell of its block: the end cells are the route's own.
        const long long inBlocks = CellsInBoxes(route, solidCells, 1);
        m.cellsInBlocks += inBlocks;
        if (inBlocks > 0) ++m.routesThroughBlocks;
        if (!route.empty()) {
            const Point a = route.front();
            const Point b = route.back();
            long long distance = std::llabs(static_cast<long long>(a.x) - b.x);
            if (!stream.freeEnd) distance += std::llabs(static_cast<long long>(a.y) - b.y);
            const long long detour = length - distance;
            m.detour += detour;
            if (detour >= kLongDetour) ++m.longDetours;
            for (const Rect& box : containers) {
                const bool endInside = RectHolds(box, a) || RectHolds(box, b);
                const int runs = RunsInside(route, box);
                if (endInside && runs > 1) ++m.containerReentries;
                if (!endInside && runs > 0) ++m.containersCrossed;
            }
        }
    }
    m.crossings = segments.Crossings();
    m.sharedCells = segments.SharedCells();

    std::vector<CellBox> tagBoxes;
    for (const MeasuredStream& stream : streams) {
        if (stream.tagBox) tagBoxes.push_back(BoxOf(*stream.tagBox));
    }
    const BoxIndex lineCells = segments.Cells();
    m.tags = static_cast<int>(tagBoxes.size());
    const BoxIndex tagIndex(tagBoxes);
    for (std::size_t i = 0; i < tagBoxes.size(); ++i) {
        const CellBox& tag = tagBoxes[i];
        if (lineCells.AnyOverlapping(tag)) ++m.tagsCrossed;
        if (blockBoxes.AnyOverlapping(tag)) ++m.tagsOnBlock;
        bool onTag = false;
        tagIndex.ForEachOverlapping(tag, [&](std::size_t j) { onTag = onTag || j != i; });
        if (onTag) ++m.tagsOnTag;
    }
    return m;
}

std::optional<Rect> TagBox(Point anchor, const Tag& tag) {
    const long long size = tag.size ? *tag.size : kDefaultTagSize;
    if (size < 1) return std::nullopt;
    // (characters x size x 3) / 5, without passing 64 bits on the way.
    const long long area = static_cast<long long>(CharacterCount(tag.text)) * size;
    const long long width = area / 5 * 3 + area % 5 * 3 / 5;
    if (width < 1) return std::nullopt;
    const long long top = static_cast<long long>(anchor.y) - size + 1;
    if (top < INT_MIN) return std::nullopt;
    Rect box;
    box.x = anchor.x;
    box.y = static_cast<int>(top);
    box.width = static_cast<int>(std::min<long long>(width, INT_MAX));
    box.height = static_cast<int>(size);
    return box;
}

}  // namespace gridroute
