// Step statistics from whole words of the bitmap.
//
// A step's covered cells (after its first point up to its last) are handled
// in chunks of up to kChunk cells, each chunk as a word with one bit per cell:
// - nearness: for a horizontal step, the rows d above and below the chunk are
//   read as words for d = 0, 1, ... and each cell scores 10 - d at the first
//   d where either word has its bit set; for a vertical step each cell's row
//   is read as one window of 21 bits around it and the nearest set bit gives
//   its score. Cells outside the grid read as set, as the probes treat them.
//   A row is read with one 8-byte load wherever the bitmap holds the bytes.
// - traversals: a cell is on a line or solid by its own bit and the bits of
//   its four diagonal neighbours; runs of line cells are counted as run
//   starts in the chunk's line word.
// Cells outside the grid read as OccupiedSpace reads them where the
// statistics ask for their bit, and a step with a point outside the grid is
// measured by the host, cell by cell.
#include "engine/step_stats.h"

#include <algorithm>
#include <cstdint>

#include "grid/nearness.h"
#include "gridroute/constants.h"
#include "numeric/bit_ops.h"

namespace gridroute {
namespace {

// Cells per word: a chunk together with its two diagonal neighbours must fit
// one 64-bit load at any bit offset (7 + kChunk + 2 <= 64).
constexpr int kChunk = 48;
// Width of the window around a cell of a vertical step: kNearRange each side.
constexpr int kSideWindow = 2 * kNearRange + 1;

using Word = std::uint64_t;

// How a cell outside the grid reads: as an obstacle (the nearness probes
// test the grid's bounds first), or as the area's OccupiedSpace answers it.
enum class Outside { Obstacle, AsOccupiedSpace };

Word LowBits(int count) {
    return count >= 64 ? ~Word{0} : (Word{1} << count) - 1;
}

// The `bytes` bytes from `p` as one word, the first byte lowest.
Word LoadBytes(const unsigned char* p, int bytes) {
    Word w = 0;
    for (int i = 0; i < bytes; ++i)
        w |= Word{p[i]} << (8 * i);
    return w;
}

// The eight bytes from `p` as one word, the first byte lowest.
Word LoadEightBytes(const unsigned char* p) {
    return Word{p[0]} | Word{p[1]} << 8 | Word{p[2]} << 16 | Word{p[3]} << 24 | Word{p[4]} << 32 |
           Word{p[5]} << 40 | Word{p[6]} << 48 | Word{p[7]} << 56;
}

// Reads rows of the bitmap as words: `bytes` (at most 8) from each row's
// pointer, with one 8-byte load where the bitmap holds eight bytes from the
// farthest row's pointer (the bytes past `bytes` are read too, and the
// caller masks them off).
class RowLoader {
  public:
    RowLoader(const BitmapView& cells, const unsigned char* farthest, int bytes)
        : whole(cells.bytes + cells.bitmapBytes - farthest >= 8), bytes(bytes) {}

    Word operator()(const unsigned char* p) const {
        return whole ? LoadEightBytes(p) : LoadBytes(p, bytes);
    }

  private:
    bool whole;
    int bytes;
};

// The occupancy bits of the `count` cells (x0 + i, y), bit i for cell x0 + i;
// count is at most kChunk + 2.
Word RowBits(const GridView& g, std::int64_t x0, std::int64_t y, int count, Outside outside) {
    if (y >= 0 && y < g.cells.height && x0 >= 0 && x0 + count <= g.cells.width) {
        const std::int64_t first = y * g.cells.RowBytes() + (x0 >> 3);
        const unsigned char* p = g.cells.bytes + first;
        Word w = 0;
        if (first + 8 <= g.cells.bitmapBytes) {
            w = Word{p[0]} | Word{p[1]} << 8 | Word{p[2]} << 16 | Word{p[3]} << 24 |
                Word{p[4]} << 32 | Word{p[5]} << 40 | Word{p[6]} << 48 | Word{p[7]} << 56;
        } else {
            w = LoadBytes(p, static_cast<int>(((x0 + count - 1) >> 3) - (x0 >> 3)) + 1);
        }
        return (w >> (x0 & 7)) & LowBits(count);
    }
    Word w = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = x0 + i;
        bool set;
        if (InGrid(g.cells, x, y)) {
            set = (g.cells.bytes[y * g.cells.RowBytes() + (x >> 3)] >> (x & 7)) & 1;
        } else if (outside == Outside::Obstacle) {
            set = true;
        } else {
            set = ReadOccupied(g.cells, static_cast<int>(x), static_cast<int>(y)) != 0;
        }
        if (set) w |= Word{1} << i;
    }
    return w;
}

// Nearness score of a cell from the window of its row: bit kNearRange is the
// cell itself, bit kNearRange +- d the cells d away on either side. A cell
// kNearRange away scores nothing, as does none.
int SideBySideScore(Word window) {
    if ((window >> kNearRange) & 1) return kNearRange;
    // Bit d - 1 of `right` is the cell d to the right, bit kNearRange - d of
    // `left` the cell d to the left; the bits set for distance kNearRange
    // cap the nearest at it.
    const Word right = (window >> (kNearRange + 1)) | Word{1} << (kNearRange - 1);
    const Word left = (window & LowBits(kNearRange)) | 1;
    const int nearRight = CountTrailingZeros(right) + 1;
    const int nearLeft = kNearRange - (63 - CountLeadingZeros(left));
    return kNearRange - std::min(nearRight, nearLeft);
}

// Bits of the cells within kGoalNearExemption of `goal` among the `count`
// coordinates first, first + 1, ...
Word ExemptBits(std::int64_t first, int count, std::int64_t goal) {
    const std::int64_t lo = std::max<std::int64_t>(goal - kGoalNearExemption, first);
    const std::int64_t hi = std::min<std::int64_t>(goal + kGoalNearExemption, first + count - 1);
    if (lo > hi) return 0;
    return LowBits(static_cast<int>(hi - lo + 1)) << (lo - first);
}

// Solid cells, line runs and line continuations over the chunks of a step,
// taken in increasing coordinate order. A maximal run reads the same in
// either direction, so the order of the step does not matter. The goal cell
// counts for nothing and does not break a run: it takes the line bit of the
// cell before it, which joins or keeps apart its two neighbours exactly as
// leaving it out would, and is then taken off the line count.
class TraversalCount {
  public:
    void AddChunk(Word solid, Word line, int count, int goalBit) {
        if (goalBit >= 0) {
            const Word goal = Word{1} << goalBit;
            solid &= ~goal;
            const Word before = goalBit > 0 ? (line >> (goalBit - 1)) & 1 : carry;
            line = (line & ~goal) | (before << goalBit);
            if (before != 0) --lineCells;
        }
        // Most chunks of a step cross nothing: their counts stay as they are.
        if ((solid | line) != 0) {
            solidCells += PopCount(solid);
            lineCells += PopCount(line);
            runs += PopCount(line & ~((line << 1) | carry));
        }
        carry = (line >> (count - 1)) & 1;
    }

    void WriteTo(StepStats& s) const {
        s.blkXLen = solidCells;
        s.strXLen = runs;
        s.strCLen = lineCells - runs;
    }

  private:
    Word carry = 0;
    int solidCells = 0;
    int lineCells = 0;
    int runs = 0;
};

// The solid and line bits of a chunk from its cells' bits and the bits of
// their diagonal neighbours.
void Classify(Word cells, Word diagonals, Word& solid, Word& line) {
    solid = cells & diagonals;
    line = cells & ~diagonals;
}

int GoalBit(std::int64_t goalAlong, std::int64_t first, int count, bool onGoalLine) {
    if (!onGoalLine || goalAlong < first || goalAlong >= first + count) return -1;
    return static_cast<int>(goalAlong - first);
}

// The rows of a horizontal chunk of `count` cells from (c0, y): `near[d]`
// the cells of rows y + d and y - d together as the nearness probes read
// them (d < kNearRange), `cells` the chunk's own cells, `above` and `below`
// the count + 2 cells from column c0 - 1 of rows y + 1 and y - 1 as
// OccupiedSpace reads them.
struct ChunkRows {
    Word near[kNearRange];
    Word any;  // the near rows together
    Word cells;
    Word above;
    Word below;
};

void ReadChunkRows(const GridView& g, std::int64_t c0, std::int64_t y, int count, ChunkRows& r) {
    const bool inside = c0 - 1 >= 0 && c0 + count < g.cells.width && y - (kNearRange - 1) >= 0 &&
                        y + (kNearRange - 1) < g.cells.height;
    if (!inside) {
        for (int d = 0; d < kNearRange; ++d) {
            r.near[d] = RowBits(g, c0, y + d, count, Outside::Obstacle) |
                        RowBits(g, c0, y - d, count, Outside::Obstacle);
        }
        r.cells = RowBits(g, c0, y, count, Outside::AsOccupiedSpace);
        r.above = RowBits(g, c0 - 1, y + 1, count + 2, Outside::AsOccupiedSpace);
        r.below = RowBits(g, c0 - 1, y - 1, count + 2, Outside::AsOccupiedSpace);
        r.any = 0;
        for (int d = 0; d < kNearRange; ++d)
            r.any |= r.near[d];
        return;
    }
    // Every cell lies in the grid: one read per row from column c0 - 1.
    const std::int64_t rowBytes = g.cells.RowBytes();
    const unsigned char* centre = g.cells.bytes + y * rowBytes + ((c0 - 1) >> 3);
    const int shift = static_cast<int>((c0 - 1) & 7);
    const int bytes = (shift + count + 2 + 7) / 8;
    const Word wide = LowBits(count + 2);
    const Word chunk = LowBits(count);
    const RowLoader load(g.cells, centre + (kNearRange - 1) * rowBytes, bytes);
    const auto raw = [&](std::int64_t dy) { return load(centre + dy * rowBytes); };
    // The two rows of a distance are merged before they are shifted and
    // masked: the chunk's cells start at bit shift + 1 of either load.
    r.above = (raw(1) >> shift) & wide;
    r.below = (raw(-1) >> shift) & wide;
    r.cells = (raw(0) >> (shift + 1)) & chunk;
    r.near[0] = r.cells;
    r.near[1] = ((r.above | r.below) >> 1) & chunk;
    r.any = r.near[0] | r.near[1];
    for (int d = 2; d < kNearRange; ++d) {
        r.near[d] = ((raw(d) | raw(-d)) >> (shift + 1)) & chunk;
        r.any |= r.near[d];
    }
}

void MeasureHorizontal(const GridView& g, std::int64_t lo, std::int64_t hi, std::int64_t y,
                       StepStats& s) {
    TraversalCount traversals;
    const bool onGoalRow = y == g.goal.endY;
    ChunkRows rows;
    for (std::int64_t c0 = lo; c0 <= hi; c0 += kChunk) {
        const int count = static_cast<int>(std::min<std::int64_t>(kChunk, hi - c0 + 1));
        ReadChunkRows(g, c0, y, count, rows);
        const Word scored = LowBits(count) & ~ExemptBits(c0, count, g.goal.endX);
        // In open ground no row holds a set bit: nothing scores.
        Word decided = 0;
        for (int d = 0; d < kNearRange && (rows.any & scored) != 0 && decided != scored; ++d) {
            const Word fresh = rows.near[d] & scored & ~decided;
            if (fresh == 0) continue;
            s.nearLen += PopCount(fresh) * (kNearRange - d);
            decided |= fresh;
        }
        const Word diagonals =
            (rows.above | rows.above >> 2 | rows.below | rows.below >> 2) & LowBits(count);
        Word solid, line;
        Classify(rows.cells, diagonals, solid, line);
        traversals.AddChunk(solid, line, count, GoalBit(g.goal.endX, c0, count, onGoalRow));
    }
    traversals.WriteTo(s);
}

// A vertical chunk of `count` cells from (x, first): adds the nearness of
// its cells outside `exempt` (bit i for row first + i) to `s`, and gives
// the cells' own bits and those of their diagonal neighbours. Rows first - 1
// ... first + count are read once each: as one window of kSideWindow cells
// around column x where every cell lies in the grid, the windows as the
// nearness probes read them and the three cells x - 1 ... x + 1 as
// OccupiedSpace reads them elsewhere. In `own` and `sides` bit k stands
// for row first - 1 + k: the cell of column x, and whether a cell of column
// x - 1 or x + 1 is set.
void MeasureColumnChunk(const GridView& g, std::int64_t x, std::int64_t first, int count,
                        Word exempt, StepStats& s, Word& cells, Word& diagonals) {
    const std::int64_t left = x - kNearRange;
    const bool inside = left >= 0 && x + kNearRange < g.cells.width && first - 1 >= 0 &&
                        first + count < g.cells.height;
    Word own = 0;
    Word sides = 0;
    const Word scored = (~exempt & LowBits(count)) << 1;  // bit k for row first - 1 + k
    const auto add = [&](int k, Word threeCells) {
        own |= ((threeCells >> 1) & 1) << k;
        sides |= ((threeCells | threeCells >> 2) & 1) << k;
    };
    if (inside) {
        const std::int64_t rowBytes = g.cells.RowBytes();
        const unsigned char* p = g.cells.bytes + (first - 1) * rowBytes + (left >> 3);
        const int shift = static_cast<int>(left & 7);
        const RowLoader load(g.cells, p + (count + 1) * rowBytes, (shift + kSideWindow + 7) / 8);
        const auto take = [&](int k, Word loaded) {
            const Word window = (loaded >> shift) & LowBits(kSideWindow);
            // A row with nothing near the column adds nothing.
            if (window == 0) return;
            add(k, window >> (kNearRange - 1));
            if ((scored >> k) & 1) s.nearLen += SideBySideScore(window);
        };
        // Rows are taken four at a time, and four rows with nothing near the
        // column are passed over with one test.
        const Word windowBits = LowBits(kSideWindow) << shift;
        const int rows = count + 2;
        int k = 0;
        for (; k + 4 <= rows; k += 4, p += 4 * rowBytes) {
            const Word a = load(p);
            const Word b = load(p + rowBytes);
            const Word c = load(p + 2 * rowBytes);
            const Word d = load(p + 3 * rowBytes);
            if (((a | b | c | d) & windowBits) == 0) continue;
            take(k, a);
            take(k + 1, b);
            take(k + 2, c);
            take(k + 3, d);
        }
        for (; k < rows; ++k, p += rowBytes)
            take(k, load(p));
    } else {
        for (int k = 0; k < count + 2; ++k) {
            const std::int64_t y = first - 1 + k;
            add(k, RowBits(g, x - 1, y, 3, Outside::AsOccupiedSpace));
            if ((scored >> k) & 1)
                s.nearLen += SideBySideScore(RowBits(g, left, y, kSideWindow, Outside::Obstacle));
        }
    }
    cells = (own >> 1) & LowBits(count);
    diagonals = (sides | sides >> 2) & LowBits(count);
}

void MeasureVertical(const GridView& g, std::int64_t x, std::int64_t lo, std::int64_t hi,
                     StepStats& s) {
    TraversalCount traversals;
    const bool rowExempt = g.goal.endMode == DIR_NONE;
    const bool onGoalColumn = x == g.goal.endX;
    for (std::int64_t c0 = lo; c0 <= hi; c0 += kChunk) {
        const int count = static_cast<int>(std::min<std::int64_t>(kChunk, hi - c0 + 1));
        const Word exempt = rowExempt ? ExemptBits(c0, count, g.goal.endY) : 0;
        Word cells, diagonals;
        MeasureColumnChunk(g, x, c0, count, exempt, s, cells, diagonals);
        Word solid, line;
        Classify(cells, diagonals, solid, line);
        traversals.AddChunk(solid, line, count, GoalBit(g.goal.endY, c0, count, onGoalColumn));
    }
    traversals.WriteTo(s);
}

StepStats MeasureCellwise(const GridView& g, int x1, int y1, int x2, int y2) {
    return g.host->MeasureCellwise(x1, y1, x2, y2);
}

}  // namespace

StepStats MeasureStep(const GridView& grid, int x1, int y1, int x2, int y2) {
    const bool horizontal = y1 == y2 && x1 != x2;
    const bool vertical = x1 == x2 && y1 != y2;
    if (!(horizontal || vertical) || !InGrid(grid.cells, x1, y1) || !InGrid(grid.cells, x2, y2)) {
        return MeasureCellwise(grid, x1, y1, x2, y2);
    }
    StepStats s;
    if (horizontal) {
        const std::int64_t lo = x2 > x1 ? std::int64_t{x1} + 1 : x2;
        const std::int64_t hi = x2 > x1 ? x2 : std::int64_t{x1} - 1;
        s.pathLen = static_cast<int>(hi - lo + 1);
        MeasureHorizontal(grid, lo, hi, y1, s);
    } else {
        const std::int64_t lo = y2 > y1 ? std::int64_t{y1} + 1 : y2;
        const std::int64_t hi = y2 > y1 ? y2 : std::int64_t{y1} - 1;
        s.pathLen = static_cast<int>(hi - lo + 1);
        MeasureVertical(grid, x1, lo, hi, s);
    }
    return s;
}

}  // namespace gridroute
