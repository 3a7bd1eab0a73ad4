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

#include <cstdint>
#include <optional>
#include <vector>

#include "diagram/model.h"
#include "grid/path_cost.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// [cells] a bend weighs as much as this length, as in the search
constexpr int kBendCells = kWeightSegment / kWeightLength;
constexpr int kSketchStub = 10;  // [cells]
constexpr int kSketchBlockCells = 1000;

// The blocks of a model, bucketed for the question which blocks a box meets.
class BlockIndex {
  public:
    explicit BlockIndex(const Model& model);

    // The number of blocks other than `skip` (a handle value, 0 for none)
    // and those in `open` (handle values) that the box of cells xMin ...
    // xMax by yMin ... yMax meets; lanes, which bar no stream, left out.
    int CountMeeting(long long xMin, long long yMin, long long xMax, long long yMax,
                     std::uint32_t skip, const std::vector<std::uint32_t>& open = {}) const;
    // True when the box reaches outside the grid.
    bool Outside(long long xMin, long long yMin, long long xMax, long long yMax) const {
        return xMin < 0 || yMin < 0 || xMax >= width || yMax >= height;
    }

  private:
    static constexpr int kBucketShift = 6;

    struct Entry {
        std::uint32_t id;
        Rect rect;
        bool lane;
    };
    std::vector<Entry> blocks;
    int width = 0;
    int height = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::uint32_t>> buckets;  // indices into `blocks`, row by row
    mutable std::vector<std::uint32_t> seen;          // the query that last met each block
    mutable std::uint32_t query = 0;
};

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
