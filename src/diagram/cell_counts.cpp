#include "diagram/cell_counts.h"

#include "grid/marked_cells.h"

namespace gridroute {

namespace {

constexpr std::uint8_t COUNT_LIMIT = 255;

int ChunksAlong(int cells, int shift) {
    return cells <= 0 ? 0 : ((cells - 1) >> shift) + 1;
}

}  // namespace

CellCounts::CellCounts(RoutingArea& area, int width, int height)
    : area(area),
      width(width),
      height(height),
      chunkColumns(ChunksAlong(width, CHUNK_SHIFT)),
      chunks(static_cast<std::size_t>(chunkColumns) *
             static_cast<std::size_t>(ChunksAlong(height, CHUNK_SHIFT))) {}

void CellCounts::AddBlock(const Rect& rect) {
    const long long xMax = static_cast<long long>(rect.x) + rect.width - 1;
    const long long yMax = static_cast<long long>(rect.y) + rect.height - 1;
    ForEachInteriorCell(width, height, rect.x, static_cast<int>(xMax), static_cast<int>(yMax),
                        rect.y, [this](int x, int y) { Raise(x, y, true); });
}

void CellCounts::RemoveBlock(const Rect& rect) {
    const long long xMax = static_cast<long long>(rect.x) + rect.width - 1;
    const long long yMax = static_cast<long long>(rect.y) + rect.height - 1;
    ForEachInteriorCell(width, height, rect.x, static_cast<int>(xMax), static_cast<int>(yMax),
                        rect.y, [this](int x, int y) { Lower(x, y); });
}

template <typename Visit>
void CellCounts::ForEachPolylineCell(const std::vector<Point>& points, Visit visit) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        InteriorSegment seg;
        if (!ClampSegment(width, height, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y,
                          seg)) {
            continue;
        }
        ForEachSegmentCell(seg, visit);
    }
}

void CellCounts::AddPolyline(const std::vector<Point>& points) {
    ForEachPolylineCell(points, [this](int x, int y) { Raise(x, y, true); });
}

void CellCounts::RemovePolyline(const std::vector<Point>& points) {
    ForEachPolylineCell(points, [this](int x, int y) { Lower(x, y); });
}

void CellCounts::CountMarkedPolyline(const std::vector<Point>& points) {
    ForEachPolylineCell(points, [this](int x, int y) { Raise(x, y, false); });
}

void CellCounts::Raise(int x, int y, bool setBit) {
    std::uint8_t& count = Count(x, y);
    if (count == COUNT_LIMIT) {
        ++overflow[CellKey(x, y)];
        return;
    }
    if (count == 0 && setBit) area.FillInSpace(x, y);
    ++count;
}

void CellCounts::Lower(int x, int y) {
    std::uint8_t& count = Count(x, y);
    if (count == COUNT_LIMIT) {
        const auto excess = overflow.find(CellKey(x, y));
        if (excess != overflow.end()) {
            if (--excess->second == 0) overflow.erase(excess);
            return;
        }
    }
    if (--count == 0) area.ClearSpace(x, y);
}

std::uint8_t& CellCounts::Count(int x, int y) {
    const std::size_t chunk = static_cast<std::size_t>(y >> CHUNK_SHIFT) * chunkColumns +
                              static_cast<std::size_t>(x >> CHUNK_SHIFT);
    std::unique_ptr<std::uint8_t[]>& cells = chunks[chunk];
    if (!cells) cells.reset(new std::uint8_t[CHUNK_SIDE * CHUNK_SIDE]());
    return cells[(y & (CHUNK_SIDE - 1)) * CHUNK_SIDE + (x & (CHUNK_SIDE - 1))];
}

std::int64_t CellCounts::CellKey(int x, int y) const {
    return static_cast<std::int64_t>(y) * width + x;
}

}  // namespace gridroute
