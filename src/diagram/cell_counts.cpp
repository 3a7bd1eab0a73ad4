/*
 * Breaks blocks and polylines into straight runs of interior cells and raises or lowers a cover
 * count along each run. A cell's bit in the area's bitmap is set when its count leaves 0 and
 * cleared when it returns to 0. The counts do not record which object raised them, so an object
 * must be removed with exactly the geometry it was added with.
 */
#include "diagram/cell_counts.h"

#include <algorithm>

#include "grid/area_internals.h"
#include "grid/marked_cells.h"

namespace gridroute {

namespace {

constexpr std::uint8_t kCountLimit = 255;

// Rounds up: at shift 6, 64 cells need 1 chunk and 65 need 2. Subtracting 1 before the shift keeps
// the sum from overflowing for large sizes.
int ChunksAlong(int cells, int shift) {
    return cells <= 0 ? 0 : ((cells - 1) >> shift) + 1;
}

// The interior rows of a block, as the area's AddSolidRect marks them:
// calls row(y, xMin, xMax) for each [an empty cut: none].
template <typename Row>
void ForEachBlockRow(int width, int height, const Rect& rect, Row row) {
    // The last column is summed in 64 bits because x + width may exceed int. A block at x 3 of
    // width 4 covers columns 3 to 6.
    const long long xMax =
        std::min<long long>(static_cast<long long>(rect.x) + rect.width - 1, width - 1);
    const long long yMax =
        std::min<long long>(static_cast<long long>(rect.y) + rect.height - 1, height - 1);
    const int xMin = std::max(rect.x, 1);
    for (long long y = std::max(rect.y, 1); y <= yMax; ++y) {
        if (xMin <= xMax) row(static_cast<int>(y), xMin, static_cast<int>(xMax));
    }
}

}  // namespace

CellCounts::CellCounts(RoutingArea& area, int width, int height)
    : bits(RoutingAreaInternals::Bitmap(area)),
      width(width),
      height(height),
      chunkColumns(ChunksAlong(width, kChunkShift)),
      chunks(static_cast<std::size_t>(chunkColumns) *
             static_cast<std::size_t>(ChunksAlong(height, kChunkShift))) {}

void CellCounts::AddBlock(const Rect& rect) {
    ForEachBlockRow(width, height, rect,
                    [this](int y, int lo, int hi) { RaiseRun(true, y, lo, hi, true); });
}

void CellCounts::RemoveBlock(const Rect& rect) {
    ForEachBlockRow(width, height, rect,
                    [this](int y, int lo, int hi) { LowerRun(true, y, lo, hi); });
}

template <typename Run>
void CellCounts::ForEachPolylineRun(const std::vector<Point>& points, Run run) const {
    for (std::size_t k = 1; k < points.size(); ++k) {
        InteriorSegment seg;
        if (!ClampSegment(width, height, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y,
                          seg)) {
            continue;
        }
        // Neighbouring segments both contain their common corner, so it is counted twice. Removal
        // walks the same runs and lowers it twice, which keeps the count balanced.
        if (seg.y1 == seg.y2) {
            run(true, seg.y1, std::min(seg.x1, seg.x2), std::max(seg.x1, seg.x2));
        } else {
            run(false, seg.x1, std::min(seg.y1, seg.y2), std::max(seg.y1, seg.y2));
        }
    }
}

void CellCounts::AddPolyline(const std::vector<Point>& points) {
    ForEachPolylineRun(points, [this](bool horizontal, int fixed, int lo, int hi) {
        RaiseRun(horizontal, fixed, lo, hi, true);
    });
}

void CellCounts::RemovePolyline(const std::vector<Point>& points) {
    ForEachPolylineRun(points, [this](bool horizontal, int fixed, int lo, int hi) {
        LowerRun(horizontal, fixed, lo, hi);
    });
}

void CellCounts::CountMarkedPolyline(const std::vector<Point>& points) {
    // The area has already set these bits, so only the counts rise.
    ForEachPolylineRun(points, [this](bool horizontal, int fixed, int lo, int hi) {
        RaiseRun(horizontal, fixed, lo, hi, false);
    });
}

template <typename Change>
void CellCounts::ForEachCount(bool horizontal, int fixed, int lo, int hi, Change change) {
    // Within a chunk the next cell of a row is 1 byte on, the next cell of a column 64 bytes on.
    const int stride = horizontal ? 1 : kChunkSide;
    for (int at = lo; at <= hi;) {
        const int x = horizontal ? at : fixed;
        const int y = horizontal ? fixed : at;
        std::uint8_t* count = CountOf(x, y);
        // Setting the low six bits gives the chunk's last coordinate, so a run from 70 to 200 is
        // cut into 70-127, 128-191 and 192-200. The count pointer is valid only inside its chunk
        // and is fetched anew for each piece.
        const int chunkEnd = std::min(hi, at | (kChunkSide - 1));
        for (; at <= chunkEnd; ++at, count += stride)
            change(*count, horizontal ? at : fixed, horizontal ? fixed : at);
    }
}

void CellCounts::RaiseRun(bool horizontal, int fixed, int lo, int hi, bool setBits) {
    ForEachCount(horizontal, fixed, lo, hi, [this, setBits](std::uint8_t& count, int x, int y) {
        // The byte stays at 255 and the map takes the rest: 257 covers are stored as 255 plus an
        // excess of 2.
        if (count == kCountLimit) {
            ++overflow[CellKey(x, y)];
            return;
        }
        if (count++ == 0 && setBits)
            bits.bytes[CellByteIndex(x, y, bits.paddedWidth)] |= CellMask(x);
    });
}

void CellCounts::LowerRun(bool horizontal, int fixed, int lo, int hi) {
    ForEachCount(horizontal, fixed, lo, hi, [this](std::uint8_t& count, int x, int y) {
        // The excess must be used up before the byte may fall. From 257 covers, two removals empty
        // and erase the map entry, and the third lowers the byte to 254.
        if (count == kCountLimit) {
            const auto excess = overflow.find(CellKey(x, y));
            if (excess != overflow.end()) {
                if (--excess->second == 0) overflow.erase(excess);
                return;
            }
        }
        if (--count == 0) {
            bits.bytes[CellByteIndex(x, y, bits.paddedWidth)] &=
                static_cast<unsigned char>(~CellMask(x));
        }
    });
}

std::uint8_t* CellCounts::CountOf(int x, int y) {
    const std::size_t chunk = static_cast<std::size_t>(y >> kChunkShift) * chunkColumns +
                              static_cast<std::size_t>(x >> kChunkShift);
    std::unique_ptr<std::uint8_t[]>& cells = chunks[chunk];
    // The trailing parentheses zero the new chunk, so untouched cells read as uncovered.
    if (!cells) cells.reset(new std::uint8_t[kChunkSide * kChunkSide]());
    // Cell (70, 130) lies in chunk column 1, row 2, at offset 2 * 64 + 6 = 134.
    return &cells[(y & (kChunkSide - 1)) * kChunkSide + (x & (kChunkSide - 1))];
}

std::int64_t CellCounts::CellKey(int x, int y) const {
    return static_cast<std::int64_t>(y) * width + x;
}

}  // namespace gridroute
