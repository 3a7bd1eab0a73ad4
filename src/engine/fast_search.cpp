// The search keeps its state in structures of its own, built from the area's
// lists when it begins: the closed positions in a hash set, the open paths in
// a heap of costs (OpenList), and the paths themselves as chains of shared
// nodes (RouteChains), so that a successor costs one node, one set entry and
// one heap entry instead of a deep copy of its path. Each structure takes
// memory only once the search needs it, so a search whose first pass finds no
// successor takes none. Step statistics come from whole words of the bitmap
// (MeasureStep). Every choice follows the area's own step operations: the
// lattice neighbours in their order, the last neighbour extending the path
// taken off the list, straight runs merged as a path of the search layer
// merges them, the cost computed by the one evaluation (AddStep).
#include "engine/fast_search.h"

#include "engine/closed_set.h"
#include "engine/open_list.h"
#include "engine/route_chains.h"
#include "engine/step_stats.h"
#include "grid/goal.h"
#include "grid/path_cost.h"
#include "gridroute/constants.h"
#include "numeric/wrap_int.h"

namespace gridroute {
namespace {

// The lattice steps of one axis, remembered: a search asks for the
// neighbours of the same few coordinates again and again, and each answer
// costs two scans of the profile arrays. A direct-mapped table of the last
// coordinates asked, by their low bits.
class AxisSteps {
  public:
    explicit AxisSteps(const AxisProfiles& profiles) : profiles(profiles) {
        // Slot i starts with a coordinate that does not map to it.
        for (int i = 0; i < kSlots; ++i)
            slots[i].value = i + 1;
    }

    // The next candidates below and above `value` (NextLower, NextHigher).
    void Around(int value, int& lower, int& higher) {
        Slot& slot = slots[static_cast<unsigned>(value) & (kSlots - 1)];
        if (slot.value != value) {
            slot.value = value;
            slot.lower = NextLower(profiles.low, profiles.high, value);
            slot.higher = NextHigher(profiles.low, profiles.high, value);
        }
        lower = slot.lower;
        higher = slot.higher;
    }

  private:
    static constexpr int kSlots = 64;  // a power of two
    struct Slot {
        int value;
        int lower;
        int higher;
    };
    const AxisProfiles& profiles;
    Slot slots[kSlots];
};

class Search {
  public:
    explicit Search(const SearchStart& start)
        : start(start), grid(start.grid), xSteps(start.lattice.x), ySteps(start.lattice.y) {}

    // The closed set and the open list are gone by the time the result is
    // built from the chains.
    SearchEnd Run(PointerList& route) {
        int result = kNoNode;
        const SearchEnd end = Expand(result);
        if (end == SearchEnd::Found) chains.PrependRoute(result, route);
        return end;
    }

  private:
    // Runs the passes; Found sets `result` to the last node of the route.
    SearchEnd Expand(int& result) {
        ClosedSet closed(grid.cells.width, grid.cells.height, *start.closedArea);
        OpenList open(*start.paths, *grid.host);
        bool extended = false;  // some pass extended a path
        for (int pass = 1; pass <= MAX_EXPANSIONS; ++pass) {
            OpenPath path;
            const FoundPath* found = nullptr;
            if (!open.Pop(path, found))
                return extended ? SearchEnd::Exhausted : SearchEnd::NoSuccessor;
            if (path.cost.eval >= start.costBound) return SearchEnd::CostBound;
            int lastX = 0;
            int lastY = 0;
            if (!LastPosition(path, found, lastX, lastY)) continue;
            int xs[kNeighbourCount];
            int ys[kNeighbourCount];
            Neighbours(lastX, lastY, xs, ys);
            int successors[kNeighbourCount];
            int count = 0;
            for (int k = 0; k < kNeighbourCount; ++k) {
                if (InGrid(grid.cells, xs[k], ys[k]) && closed.Close(xs[k], ys[k]))
                    successors[count++] = k;
            }
            if (count > 0 && found != nullptr) path.tail = chains.AddNodeList(found->nodes);
            extended = extended || count > 0;
            for (int i = 0; i < count; ++i) {
                const int k = successors[i];
                const OpenPath next = Extend(path, xs[k], ys[k], i < count - 1);
                if (ReachesGoal(grid.goal, xs[k], ys[k])) {
                    result = next.tail;
                } else {
                    open.Push(next);
                }
            }
            if (result != kNoNode) return SearchEnd::Found;
        }
        return extended ? SearchEnd::PassLimit : SearchEnd::NoSuccessor;
    }

    // The lattice neighbours of (x, y) in LatticeNeighbours' order.
    void Neighbours(int x, int y, int* xs, int* ys) {
        xSteps.Around(x, xs[0], xs[2]);
        ySteps.Around(y, ys[3], ys[1]);
        ys[0] = ys[2] = y;
        xs[1] = xs[3] = x;
    }

    // The last position of a path taken off the open list: a path of the
    // area's list is read in place, so that it becomes a chain only when it
    // has successors.
    bool LastPosition(const OpenPath& path, const FoundPath* found, int& x, int& y) const {
        if (found != nullptr) return gridroute::LastPosition(found->nodes, x, y);
        const RouteNode& last = chains[path.tail];
        x = last.x;
        y = last.y;
        return last.position;
    }

    // The path extended to (x, y), as a path's AddNode extends it: a copy of the
    // path (every successor but the last) sees its nodes without those that
    // are not positions.
    OpenPath Extend(const OpenPath& path, int x, int y, bool copy) {
        const RouteNode last = chains[path.tail];
        const StepStats step = MeasureStep(grid, last.x, last.y, x, y);
        if (start.observer != nullptr) start.observer->StepMeasured(last.x, last.y, x, y);
        const int before = copy ? chains.PositionBefore(path.tail) : last.previous;
        const bool straight =
            before != kNoNode && chains[before].position && Straight(chains[before], last, x, y);
        OpenPath extended;
        extended.tail = chains.Add(x, y, straight ? before : path.tail);
        extended.cost = path.cost;
        AddStep(extended.cost, step, straight ? 0 : 1, GoalDistance(grid.goal, x, y));
        return extended;
    }

    // The straight-line test of a path (StraightLine) of the two moves
    // a -> b -> (x, y).
    static bool Straight(const RouteNode& a, const RouteNode& b, int x, int y) {
        return WrapMul(WrapSub(b.x, a.x), WrapSub(y, b.y)) ==
               WrapMul(WrapSub(x, b.x), WrapSub(b.y, a.y));
    }

    const SearchStart& start;
    const GridView grid;
    AxisSteps xSteps;
    AxisSteps ySteps;
    RouteChains chains;
};

}  // namespace

SearchEnd SearchRoute(const SearchStart& start, PointerList& route) {
    return Search(start).Run(route);
}

}  // namespace gridroute
