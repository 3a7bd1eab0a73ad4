// The measures of a drawing. Lines are cut into horizontal and vertical
// segments; crossings pair every horizontal segment with the vertical ones
// in its span of columns, shared cells sweep the segments of each row and
// column, and nearness to blocks reads a bitmap of the blocks grown by the
// reach. Everything is exact in 64 bits.
#include "gridroute/diagram/measures.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "diagram/cell_geometry.h"
#include "diagram/route_shape.h"

namespace gridroute {

namespace {

// The height of a tag drawn without a size of its own [cells].
constexpr int DEFAULT_TAG_SIZE = 10;

// The blocks grown by NEAR_BLOCK_REACH, as one bit per grid cell.
class NearBlockCells {
  public:
    NearBlockCells(int width, int height, const std::vector<Rect>& blocks)
        : width(width > 0 ? width : 0), height(height > 0 ? height : 0) {
        bits.assign(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height),
                    false);
        for (const Rect& block : blocks) {
            const CellBox box =
                ClippedToGrid(Grown(BoxOf(block), NEAR_BLOCK_REACH), this->width, this->height);
            for (long long y = box.yMin; y <= box.yMax; ++y) {
                for (long long x = box.xMin; x <= box.xMax; ++x)
                    bits[Index(x, y)] = true;
            }
        }
    }

    bool Near(long long x, long long y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return bits[Index(x, y)];
    }

    // The steps k of a walk from `start` by `step` (-1 or +1) whose cell lies
    // in 0 ... limit - 1, as the range [first, last].
    static void StepsInside(long long start, int step, long long limit, long long& first,
                            long long& last) {
        first = step > 0 ? -start : start - (limit - 1);
        last = step > 0 ? limit - 1 - start : start;
    }

    int Width() const { return width; }
    int Height() const { return height; }

  private:
    std::size_t Index(long long x, long long y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    }

    int width;
    int height;
    std::vector<bool> bits;
};

// The route cells near a block, skipping the first and the last
// NEAR_BLOCK_END_CELLS cells along the route. Each corner is one cell; only
// the part of a segment inside the grid is walked.
long long CellsNearBlocks(const std::vector<Point>& route, const NearBlockCells& near) {
    const long long total = PolylineLength(route);
    long long along = 0;  // cells along the route before the segment's first point
    long long count = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        const long long length = std::llabs(static_cast<long long>(b.x) - a.x) +
                                 std::llabs(static_cast<long long>(b.y) - a.y);
        if (a.x == b.x || a.y == b.y) {
            const int dx = (b.x > a.x) - (b.x < a.x);
            const int dy = (b.y > a.y) - (b.y < a.y);
            // The segment's cell k lies along + k cells from the route's first end.
            long long first = std::max<long long>(i > 1 ? 1 : 0, NEAR_BLOCK_END_CELLS - along);
            long long last = std::min(length, total - NEAR_BLOCK_END_CELLS - along);
            long long inFirst = 0;
            long long inLast = 0;
            if (dx != 0) {
                NearBlockCells::StepsInside(a.x, dx, near.Width(), inFirst, inLast);
            } else if (dy != 0) {
                NearBlockCells::StepsInside(a.y, dy, near.Height(), inFirst, inLast);
            }
            first = std::max(first, inFirst);
            last = std::min(last, inLast);
            for (long long k = first; k <= last; ++k) {
                if (near.Near(a.x + k * dx, a.y + k * dy)) ++count;
            }
        }
        along += length;
    }
    return count;
}

}  // namespace

DrawingMeasures MeasureDrawing(int width, int height, const std::vector<Rect>& blocks,
                               const std::vector<std::vector<Point>>& fixedLines,
                               const std::vector<MeasuredStream>& streams) {
    DrawingMeasures m;
    m.streams = static_cast<int>(streams.size());
    LineSegments segments;
    for (const std::vector<Point>& line : fixedLines)
        segments.AddLine(line);
    const NearBlockCells near(width, height, blocks);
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
        segments.AddLine(route);
        const long long length = PolylineLength(route);
        m.length += length;
        m.bends += PolylineBends(route);
        m.cellsNearBlocks += CellsNearBlocks(route, near);
        if (!route.empty()) {
            const Point a = route.front();
            const Point b = route.back();
            long long distance = std::llabs(static_cast<long long>(a.x) - b.x);
            if (!stream.freeEnd) distance += std::llabs(static_cast<long long>(a.y) - b.y);
            const long long detour = length - distance;
            m.detour += detour;
            if (detour >= LONG_DETOUR) ++m.longDetours;
        }
    }
    m.crossings = segments.Crossings();
    m.sharedCells = segments.SharedCells();

    std::vector<CellBox> tagBoxes;
    for (const MeasuredStream& stream : streams) {
        if (stream.tagBox) tagBoxes.push_back(BoxOf(*stream.tagBox));
    }
    std::vector<CellBox> blockBoxes;
    for (const Rect& block : blocks)
        blockBoxes.push_back(BoxOf(block));
    m.tags = static_cast<int>(tagBoxes.size());
    for (std::size_t i = 0; i < tagBoxes.size(); ++i) {
        const CellBox& tag = tagBoxes[i];
        if (segments.AnyCellIn(tag)) ++m.tagsCrossed;
        if (std::any_of(blockBoxes.begin(), blockBoxes.end(),
                        [&](const CellBox& block) { return Overlap(tag, block); })) {
            ++m.tagsOnBlock;
        }
        for (std::size_t j = 0; j < tagBoxes.size(); ++j) {
            if (j != i && Overlap(tag, tagBoxes[j])) {
                ++m.tagsOnTag;
                break;
            }
        }
    }
    return m;
}

std::optional<Rect> TagBox(Point anchor, const Tag& tag) {
    const long long size = tag.size ? *tag.size : DEFAULT_TAG_SIZE;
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
