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

class Search {
  public:
    explicit Search(const SearchStart& start) : start(start), grid(start.grid) {}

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
            int lastX = 0;
            int lastY = 0;
            if (!LastPosition(path, found, lastX, lastY)) continue;
            int xs[kNeighbourCount];
            int ys[kNeighbourCount];
            LatticeNeighbours(start.lattice, lastX, lastY, xs, ys);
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
    RouteChains chains;
};

}  // namespace

SearchEnd SearchRoute(const SearchStart& start, PointerList& route) {
    return Search(start).Run(route);
}

}  // namespace gridroute
