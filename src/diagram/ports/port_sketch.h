// Sketches of routes from the blocks alone, by which floating ends choose
// their sides before the search routes them for real.
//
// The sketch between two ends leaves each port straight out of its side for
// kSketchStub cells (half the gap between two ports that face each other
// across fewer than two stubs) and joins the two stubs with as few bends as their
// directions allow: a straight run, an L, a Z, or a U around the farther
// stub; an end that a route may leave in any direction (a free point) takes
// the best of the four. Its cost [cells] is its length, plus kBendCells per
// bend (a turn back counts two), plus kSketchBlockCells for each block that
// one of its segments passes through (the stub out of a block's own port, the
// lanes and the containers open to the stream not counted) and for each
// segment that leaves the grid.
#ifndef GRIDROUTE_SRC_DIAGRAM_PORT_SKETCH_H
#define GRIDROUTE_SRC_DIAGRAM_PORT_SKETCH_H

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/model.h"
#include "grid/path_cost.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// [cells] a bend weighs as much as this length, as in the search
constexpr int kBendCells = kWeightSegment / kWeightLength;
constexpr int kSketchStub = 10;  // [cells]
constexpr int kSketchBlockCells = 1000;

// The blocks of a model, bucketed for the question which blocks a box meets.
// The index can follow a model from one update to the next, bucketing again
// only the blocks that changed.
class BlockIndex {
  public:
    BlockIndex() = default;
    explicit BlockIndex(const Model& model) { Take(model); }

    // Brings the index to the model's blocks as they now stand and gives the
    // rectangles of the blocks added, removed, moved or that became or
    // stopped being a lane since (the old and the new one of a moved block)
    // [a new grid size: everything again, with the grid's box].
    std::vector<CellBox> Take(const Model& model);
    // The number of blocks other than `skip` (a handle value, 0 for none)
    // and those in `open` (handle values) that the box of cells xMin ...
    // xMax by yMin ... yMax meets; lanes, which bar no stream, left out.
    int CountMeeting(long long xMin, long long yMin, long long xMax, long long yMax,
                     std::uint32_t skip, const std::vector<std::uint32_t>& open = {}) const;
    // Calls visit(id, rect, lane) once for each block that the box meets,
    // lanes among them, in no particular order.
    template <typename Visit>
    void ForEachMeeting(long long xMin, long long yMin, long long xMax, long long yMax,
                        Visit visit) const;
    // True when the box reaches outside the grid.
    bool Outside(long long xMin, long long yMin, long long xMax, long long yMax) const {
        return xMin < 0 || yMin < 0 || xMax >= width || yMax >= height;
    }

  private:
    static constexpr int kBucketShift = 6;

    struct Entry {
        std::uint32_t id;  // 0: a free slot
        Rect rect;
        bool lane;
    };
    // Calls bucket(list) for each bucket of the rectangle.
    template <typename Visit>
    void ForEachBucketOf(const Rect& r, Visit bucket);
    void Insert(std::uint32_t slot);
    void Erase(std::uint32_t slot);
    int BucketAt(long long v, int count) const {
        return static_cast<int>(std::max(0LL, std::min<long long>(count - 1, v >> kBucketShift)));
    }

    std::vector<Entry> blocks;
    std::unordered_map<std::uint32_t, std::uint32_t> slots;  // by handle value
    std::vector<std::uint32_t> freeSlots;
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::uint32_t>> buckets;  // slots, row by row
    mutable std::vector<std::uint32_t> seen;          // the query that last met each slot
    mutable std::uint32_t query = 0;
};

template <typename Visit>
void BlockIndex::ForEachMeeting(long long xMin, long long yMin, long long xMax, long long yMax,
                                Visit visit) const {
    if (++query == 0) {  // the stamps wrapped: start them over
        std::fill(seen.begin(), seen.end(), 0);
        query = 1;
    }
    for (int by = BucketAt(yMin, rows); by <= BucketAt(yMax, rows); ++by) {
        for (int bx = BucketAt(xMin, columns); bx <= BucketAt(xMax, columns); ++bx) {
            for (const std::uint32_t i : buckets[static_cast<std::size_t>(by) * columns + bx]) {
                if (seen[i] == query) continue;
                seen[i] = query;
                const Entry& e = blocks[i];
                const Rect& r = e.rect;
                if (xMax >= r.x && xMin <= r.x + r.width - 1LL && yMax >= r.y &&
                    yMin <= r.y + r.height - 1LL) {
                    visit(e.id, r, e.lane);
                }
            }
        }
    }
}

// An end of a sketch: its cell, the side it leaves by (none: a free point),
// and its block (a handle value, 0 for none).
struct SketchEnd {
    Point cell;
    std::optional<Side> side;
    std::uint32_t block = 0;
};

// The cost of the sketch between the two ends [cells]; the containers in
// `open` (handle values: those open to the stream) are free ground to it.
long long SketchCost(const BlockIndex& index, const SketchEnd& a, const SketchEnd& b,
                     const std::vector<std::uint32_t>& open = {});

}  // namespace gridroute

#endif
