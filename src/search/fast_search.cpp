// The search keeps its state in structures of its own, built from the area's
// lists when it begins: the closed positions in a hash set, the open paths in
// a heap of costs (OpenList), and the paths themselves as chains of shared
// nodes (RouteChains), so that a successor costs one node, one set entry and
// one heap entry instead of a deep copy of its path. Each structure takes
// memory only once the search needs it, so a search whose first pass finds no
// successor takes none. Step statistics come from whole words of the bitmap
// (MeasureStep). Every choice follows the area's own step operations: the
// neighbours of GeneratePositions2 in their order, the last neighbour
// extending the path taken off the list, straight runs merged as
// Path::AddNode merges them, the cost computed by Path::Evaluate.
#include "search/fast_search.h"

#include <optional>

#include "geometry/wrap_int.h"
#include "gridroute/constants.h"
#include "search/closed_set.h"
#include "search/goal.h"
#include "search/open_list.h"
#include "search/route_chains.h"

namespace gridroute {
namespace {

constexpr int NEIGHBOURS = 4;

bool InGrid(const GridView& g, int x, int y) {
    return x >= 0 && x < g.width && y >= 0 && y < g.height;
}

// The costs of extended paths, computed by a path of the search's own so that
// the weights of the evaluation stay Path's alone. Evaluate adds to the
// path's totals, so each call adds what brings them from the totals of the
// previous call to those of the extended path. The path is made at the first
// call.
class CostModel {
  public:
    PathCost Extend(const PathCost& parent, const StepStats& step, int newSegments, int distance) {
        if (!scratch) scratch.emplace();
        scratch->Evaluate(Delta(parent.pathLen, step.pathLen, totals.pathLen),
                          Delta(parent.nearLen, step.nearLen, totals.nearLen),
                          Delta(parent.blkXLen, step.blkXLen, totals.blkXLen),
                          Delta(parent.strCLen, step.strCLen, totals.strCLen),
                          Delta(parent.strXLen, step.strXLen, totals.strXLen),
                          Delta(parent.numNodes, newSegments, totals.numNodes), distance);
        scratch->GetParams(totals.eval, totals.pathLen, totals.nearLen, totals.blkXLen,
                           totals.strCLen, totals.strXLen, totals.numNodes, totals.distance);
        return totals;
    }

  private:
    static int Delta(int parent, int step, int current) {
        return WrapSub(WrapAdd(parent, step), current);
    }

    std::optional<Path> scratch;
    PathCost totals;
};

class Search {
  public:
    explicit Search(const SearchStart& start) : start(start), grid(start.grid) {}

    // The closed set, the open list and the costs are gone by the time the
    // result is built from the chains.
    Path* Run() {
        const int result = Expand();
        return result == NO_NODE ? nullptr : chains.ToPath(result);
    }

  private:
    // Runs the passes; returns the last node of the route found, or NO_NODE.
    int Expand() {
        ClosedSet closed(grid.width, grid.height, *start.closedArea);
        OpenList open(*start.paths);
        CostModel costs;
        int result = NO_NODE;
        for (int pass = 1; result == NO_NODE && pass <= MAX_EXPANSIONS; ++pass) {
            OpenPath path;
            Path* found = nullptr;
            if (!open.Pop(path, found)) break;
            int lastX = 0;
            int lastY = 0;
            if (!LastPosition(path, found, lastX, lastY)) continue;
            int xs[NEIGHBOURS];
            int ys[NEIGHBOURS];
            grid.area->GeneratePositions2(lastX, lastY, xs, ys);
            int successors[NEIGHBOURS];
            int count = 0;
            for (int k = 0; k < NEIGHBOURS; ++k) {
                if (InGrid(grid, xs[k], ys[k]) && closed.Close(xs[k], ys[k]))
                    successors[count++] = k;
            }
            if (count > 0 && found != nullptr) path.tail = chains.AddNodeList(found->GetNodeList());
            for (int i = 0; i < count; ++i) {
                const int k = successors[i];
                const OpenPath extended = Extend(path, xs[k], ys[k], i < count - 1, costs);
                if (ReachesGoal(grid.endMode, grid.endX, grid.endY, xs[k], ys[k])) {
                    result = extended.tail;
                } else {
                    open.Push(extended);
                }
            }
        }
        return result;
    }

    // The last position of a path taken off the open list: a path of the
    // area's list is read in place, so that it becomes a chain only when it
    // has successors.
    bool LastPosition(const OpenPath& path, Path* found, int& x, int& y) const {
        if (found != nullptr) return gridroute::LastPosition(found->GetNodeList(), x, y);
        const RouteNode& last = chains[path.tail];
        x = last.x;
        y = last.y;
        return last.position;
    }

    // The path extended to (x, y), as Path::AddNode extends it: a copy of the
    // path (every successor but the last) sees its nodes without those that
    // are not positions.
    OpenPath Extend(const OpenPath& path, int x, int y, bool copy, CostModel& costs) {
        const RouteNode last = chains[path.tail];
        const StepStats step = MeasureStep(grid, last.x, last.y, x, y);
        const int before = copy ? chains.PositionBefore(path.tail) : last.previous;
        const bool straight =
            before != NO_NODE && chains[before].position && Straight(chains[before], last, x, y);
        OpenPath extended;
        extended.tail = chains.Add(x, y, straight ? before : path.tail);
        extended.cost = costs.Extend(path.cost, step, straight ? 0 : 1,
                                     GoalDistance(grid.endMode, grid.endX, grid.endY, x, y));
        return extended;
    }

    // Path::StraightLine of the two moves a -> b -> (x, y).
    static bool Straight(const RouteNode& a, const RouteNode& b, int x, int y) {
        return WrapMul(WrapSub(b.x, a.x), WrapSub(y, b.y)) ==
               WrapMul(WrapSub(x, b.x), WrapSub(b.y, a.y));
    }

    const SearchStart& start;
    const GridView grid;
    RouteChains chains;
};

}  // namespace

Path* SearchRoute(const SearchStart& start) {
    return Search(start).Run();
}

}  // namespace gridroute
