/*
 * Prices a would-be route between two ends without searching the grid, and keeps the bucketed
 * block index those prices are read from. SketchCost tries the directions each end allows; for
 * each pair SketchWith sets out the stubs, Join adds the corners between their tips, and
 * PolylineCost sums length, bends and blocks met. BlockIndex::Take must have seen the current
 * model first, since costs rest on the blocks as it last recorded them. Its slots, buckets and
 * stamps are parallel state that Take, Insert and Erase keep in step.
 */
#include "diagram/ports/port_sketch.h"

#include <algorithm>
#include <array>
#include <limits>

#include "diagram/nesting.h"
#include "diagram/ports/side_geometry.h"

namespace gridroute {

namespace {

// Wider than Point because tips and corners are computed freely and may fall outside the grid,
// where PolylineCost charges for them instead of rejecting them.
struct Cell {
    long long x = 0;
    long long y = 0;
};

bool SameCell(Cell a, Cell b) {
    return a.x == b.x && a.y == b.y;
}

Cell Step(Cell from, Point direction, long long cells) {
    return {from.x + direction.x * cells, from.y + direction.y * cells};
}

// With a unit direction along an axis this is the signed number of cells v reaches that way,
// negative when it lies behind.
long long Dot(Cell v, Point direction) {
    return v.x * direction.x + v.y * direction.y;
}

// The direction of a segment, (0, 0) for a repeated cell.
Point Heading(Cell a, Cell b) {
    return {(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
}

// A sketch's corner cells: its two ends, its stubs' tips and at most two
// corners between them.
struct Polyline {
    // Join adds four cells and SketchWith the two ports, so six is the exact need; Add checks no
    // bound, and a longer shape needs a larger array.
    std::array<Cell, 6> cells;
    std::size_t count = 0;

    void Add(Cell c) { cells[count++] = c; }
};

// Adds the cells from the stubs' tips u to v, leaving u heading `out` and
// arriving at v heading `in`.
void Join(Polyline& line, Cell u, Point out, Cell v, Point in) {
    const Point across{-out.y, out.x};  // a quarter turn from `out`
    const Cell delta{v.x - u.x, v.y - u.y};
    // Splits the way from u to v into cells along `out` and cells across it, so one set of shapes
    // serves all four directions. Leaving (0, 0) rightward for (7, 4) gives ahead 7 and aside 4.
    const long long ahead = Dot(delta, out);
    const long long aside = Dot(delta, across);
    line.Add(u);
    if (in.x == out.x && in.y == out.y) {
        if (ahead >= 0) {  // straight on, or a Z with its middle leg half way
            // For ahead 7 and aside 4 the halving rounds down: the corners are (3, 0) and (3, 4),
            // and the last leg takes the other 4 cells. With aside 0 both corners coincide and the
            // run stays straight.
            const Cell m1 = Step(u, out, ahead / 2);
            line.Add(m1);
            line.Add(Step(m1, across, aside));
        } else {  // back past, two turns each way
            // For ahead -7 and aside 4 the corners are (0, 2) and (-7, 2), so the way back runs
            // midway between the two tips' lines.
            const Cell w1 = Step(u, across, aside / 2);
            line.Add(w1);
            line.Add(Step(w1, out, ahead));
        }
    } else if (in.x == -out.x && in.y == -out.y) {  // a U around the farther stub
        // With v ahead the turn waits until level with it; with v behind it is made at u itself,
        // and the last leg runs back to v. Either way one corner may repeat a tip.
        const Cell w1 = Step(u, out, std::max<long long>(0, ahead));
        line.Add(w1);
        line.Add(Step(w1, across, aside));
    } else {
        // An L when its corner lies ahead of u and before v; else the other corner.
        const Cell corner = Step(u, out, ahead);
        const Cell beyond{v.x - corner.x, v.y - corner.y};
        // The corner straight ahead would force a turn back if it lay behind u or past v. The
        // other corner moves across first, then along `out` by the same amounts, so both choices
        // have equal length and differ in bends and blocks met.
        line.Add(ahead >= 0 && Dot(beyond, in) >= 0 ? corner : Step(u, across, aside));
    }
    line.Add(v);
}

long long PolylineCost(const BlockIndex& index, const Polyline& line, std::uint32_t firstBlock,
                       std::uint32_t lastBlock, const std::vector<std::uint32_t>& open) {
    long long cost = 0;
    Point heading{0, 0};
    std::size_t segments = 0;
    for (std::size_t k = 1; k < line.count; ++k) {
        const Cell a = line.cells[k - 1];
        const Cell b = line.cells[k];
        // Repeated cells come from stubs of no length and from corners that coincide. Skipping
        // them leaves `heading` as it was, so a bend is judged between the real segments on either
        // side.
        if (SameCell(a, b)) continue;
        ++segments;
        cost += std::max(a.x, b.x) - std::min(a.x, b.x) + std::max(a.y, b.y) - std::min(a.y, b.y);
        const Point h = Heading(a, b);
        if (heading.x != 0 || heading.y != 0) {
            if (h.x == -heading.x && h.y == -heading.y) {
                cost += 2LL * kBendCells;
            } else if (h.x != heading.x || h.y != heading.y) {
                cost += kBendCells;
            }
        }
        heading = h;
        // The stubs leave their own ports; the rest may not pass any block.
        const std::uint32_t skip = k == 1 ? firstBlock : (k + 1 == line.count ? lastBlock : 0);
        const long long xMin = std::min(a.x, b.x), xMax = std::max(a.x, b.x);
        const long long yMin = std::min(a.y, b.y), yMax = std::max(a.y, b.y);
        // The box includes both end cells, so a block covering a corner is charged for each of the
        // two segments that share it.
        const int hits = index.CountMeeting(xMin, yMin, xMax, yMax, skip, open) +
                         (index.Outside(xMin, yMin, xMax, yMax) ? 1 : 0);
        cost += static_cast<long long>(kSketchBlockCells) * hits;
    }
    return segments == 0 ? 0 : cost;
}

long long SketchWith(const BlockIndex& index, const SketchEnd& a, Point aOut, long long aStub,
                     const SketchEnd& b, Point bOut, long long bStub,
                     const std::vector<std::uint32_t>& open) {
    const Cell pa{a.cell.x, a.cell.y};
    const Cell pb{b.cell.x, b.cell.y};
    const Cell u = Step(pa, aOut, aStub);
    const Cell v = Step(pb, bOut, bStub);
    Polyline line;
    line.Add(pa);
    // The route enters b against the direction its stub leaves by, hence the reversed bOut.
    Join(line, u, aOut, v, Point{-bOut.x, -bOut.y});
    line.Add(pb);
    return PolylineCost(index, line, a.block, b.block, open);
}

const std::array<Point, 4> kDirections = {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}};

}  // namespace

template <typename Visit>
void BlockIndex::ForEachBucketOf(const Rect& r, Visit bucket) {
    // The buckets of its cells in the grid's buckets (none for a block
    // wholly outside them).
    const long long bx0 = std::max(0, r.x) >> kBucketShift;
    const long long by0 = std::max(0, r.y) >> kBucketShift;
    // A rectangle over columns 60 to 69 falls in buckets 0 and 1. One wholly outside the grid
    // gives a first bucket beyond the last, so the loops run no times.
    const long long bx1 = std::min<long long>(columns - 1, (r.x + r.width - 1LL) >> kBucketShift);
    const long long by1 = std::min<long long>(rows - 1, (r.y + r.height - 1LL) >> kBucketShift);
    for (long long by = by0; by <= by1; ++by) {
        for (long long bx = bx0; bx <= bx1; ++bx)
            bucket(buckets[static_cast<std::size_t>(by * columns + bx)]);
    }
}

void BlockIndex::Insert(std::uint32_t slot) {
    ForEachBucketOf(blocks[slot].rect,
                    [slot](std::vector<std::uint32_t>& list) { list.push_back(slot); });
}

// Must run while the entry still holds the rectangle it was inserted with: the buckets are found
// from it, and each is expected to list the slot.
void BlockIndex::Erase(std::uint32_t slot) {
    ForEachBucketOf(blocks[slot].rect, [slot](std::vector<std::uint32_t>& list) {
        list.erase(std::find(list.begin(), list.end(), slot));
    });
}

std::vector<CellBox> BlockIndex::Take(const Model& model) {
    std::vector<CellBox> changed;
    if (model.width != width || model.height != height) {
        *this = BlockIndex();
        width = model.width;
        height = model.height;
        columns = (model.width >> kBucketShift) + 1;
        rows = (model.height >> kBucketShift) + 1;
        buckets.resize(static_cast<std::size_t>(columns) * rows);
        changed.push_back(Box(0, 0, width - 1LL, height - 1LL));
    }
    // The blocks gone, then those moved, new, or that became or stopped
    // being a lane.
    for (auto it = slots.begin(); it != slots.end();) {
        if (model.blocks.count(it->first) != 0) {
            ++it;
            continue;
        }
        changed.push_back(BoxOf(blocks[it->second].rect));
        Erase(it->second);
        blocks[it->second].id = 0;
        // Removals come first so that new blocks can take the freed slots in this same call.
        freeSlots.push_back(it->second);
        it = slots.erase(it);
    }
    for (const auto& entry : model.blocks) {
        const Rect& rect = entry.second.rect;
        const bool lane = IsLane(model, entry.second);
        const auto found = slots.find(entry.first);
        std::uint32_t slot = 0;
        if (found != slots.end()) {
            slot = found->second;
            // A changed lane flag counts as a change even on an unmoved block, because
            // CountMeeting leaves lanes out.
            if (blocks[slot].rect == rect && blocks[slot].lane == lane) continue;
            changed.push_back(BoxOf(blocks[slot].rect));
            Erase(slot);
        } else if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(blocks.size());
            blocks.push_back({});
            // Grows with `blocks`, as ForEachMeeting looks up a stamp by slot number.
            seen.push_back(0);
        }
        blocks[slot] = {entry.first, rect, lane};
        slots[entry.first] = slot;
        changed.push_back(BoxOf(rect));
        Insert(slot);
    }
    return changed;
}

// A block listed in several buckets is counted once. The stamps that ensure this are written even
// in this const method, so two queries on one index must not overlap.
int BlockIndex::CountMeeting(long long xMin, long long yMin, long long xMax, long long yMax,
                             std::uint32_t skip, const std::vector<std::uint32_t>& open) const {
    int meeting = 0;
    ForEachMeeting(xMin, yMin, xMax, yMax,
                   [skip, &open, &meeting](std::uint32_t id, const Rect&, bool lane) {
                       const bool opened = std::find(open.begin(), open.end(), id) != open.end();
                       meeting += id != skip && !lane && !opened ? 1 : 0;
                   });
    return meeting;
}

long long SketchCost(const BlockIndex& index, const SketchEnd& a, const SketchEnd& b,
                     const std::vector<std::uint32_t>& open) {
    long long best = std::numeric_limits<long long>::max();
    for (const Point aOut : kDirections) {
        // An end with a side keeps only its outward direction; a free one passes all four, giving
        // up to 16 pairs.
        if (a.side && (aOut.x != Outward(*a.side).x || aOut.y != Outward(*a.side).y)) continue;
        for (const Point bOut : kDirections) {
            if (b.side && (bOut.x != Outward(*b.side).x || bOut.y != Outward(*b.side).y)) continue;
            // Ports facing each other across a gap narrower than two stubs
            // share the gap: close neighbours still meet straight.
            long long stub = kSketchStub;
            if (bOut.x == -aOut.x && bOut.y == -aOut.y) {
                const long long ahead = (static_cast<long long>(b.cell.x) - a.cell.x) * aOut.x +
                                        (static_cast<long long>(b.cell.y) - a.cell.y) * aOut.y;
                // Ports 7 cells apart get stubs of 3, leaving the tips 1 apart and the line
                // straight. Full stubs of 10 would overshoot each other and be charged for turning
                // back.
                if (ahead >= 0) stub = std::min<long long>(stub, ahead / 2);
            }
            best = std::min(best, SketchWith(index, a, aOut, a.side ? stub : 0, b, bOut,
                                             b.side ? stub : 0, open));
        }
    }
    return best;
}

}  // namespace gridroute
