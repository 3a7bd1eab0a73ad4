// The search keeps its state in structures of its own, built from the area's
// lists when it begins: the closed positions in a hash set, the open paths in
// a heap of costs (OpenList), and the paths themselves as chains of shared
// nodes (RouteChains), so that a successor costs one node, one set entry and
// one heap entry instead of a deep copy of its path. Step statistics come
// from whole words of the bitmap (MeasureStep). Every choice follows the
// area's own step operations: the neighbours of GeneratePositions2 in their
// order, the last neighbour extending the path taken off the list, straight
// runs merged as Path::AddNode merges them, the cost computed by
// Path::Evaluate.
#include "search/fast_search.h"

#include <vector>

#include "geometry/wrap_int.h"
#include "gridroute/constants.h"
#include "search/closed_set.h"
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
// previous call to those of the extended path.
class CostModel {
  public:
    PathCost Extend(const PathCost& parent, const StepStats& step, int newSegments, int distance) {
        scratch.Evaluate(Delta(parent.pathLen, step.pathLen, totals.pathLen),
                         Delta(parent.nearLen, step.nearLen, totals.nearLen),
                         Delta(parent.blkXLen, step.blkXLen, totals.blkXLen),
                         Delta(parent.strCLen, step.strCLen, totals.strCLen),
                         Delta(parent.strXLen, step.strXLen, totals.strXLen),
                         Delta(parent.numNodes, newSegments, totals.numNodes), distance);
        scratch.GetParams(totals.eval, totals.pathLen, totals.nearLen, totals.blkXLen,
                          totals.strCLen, totals.strXLen, totals.numNodes, totals.distance);
        return totals;
    }

  private:
    static int Delta(int parent, int step, int current) {
        return WrapSub(WrapAdd(parent, step), current);
    }

    Path scratch;
    PathCost totals;
};

class Search {
  public:
    explicit Search(const SearchStart& start)
        : grid(start.grid), closed(grid.width, grid.height), open(FoundPaths(*start.paths)) {
        for (Link* link = start.closedArea->GetFirst(); link != nullptr;
             link = start.closedArea->GetNext(link)) {
            int x = 0;
            int y = 0;
            static_cast<PositionLink*>(link)->GetData(x, y);
            if (InGrid(grid, x, y)) closed.Close(x, y);
        }
    }

    Path* Run() {
        int result = NO_NODE;
        for (int pass = 1; result == NO_NODE && pass <= MAX_EXPANSIONS; ++pass) {
            OpenPath path;
            if (!open.Pop(path)) break;
            if (path.tail == NO_NODE || !chains[path.tail].position) continue;  // no last point
            const RouteNode last = chains[path.tail];
            int xs[NEIGHBOURS];
            int ys[NEIGHBOURS];
            grid.area->GeneratePositions2(last.x, last.y, xs, ys);
            int successors[NEIGHBOURS];
            int count = 0;
            for (int k = 0; k < NEIGHBOURS; ++k) {
                if (InGrid(grid, xs[k], ys[k]) && closed.Close(xs[k], ys[k]))
                    successors[count++] = k;
            }
            for (int i = 0; i < count; ++i) {
                const int k = successors[i];
                const OpenPath extended = Extend(path, xs[k], ys[k], i < count - 1);
                if (ReachesGoal(xs[k], ys[k])) {
                    result = extended.tail;
                } else {
                    open.Push(extended);
                }
            }
        }
        return result == NO_NODE ? nullptr : chains.ToPath(result);
    }

  private:
    std::vector<OpenPath> FoundPaths(PointerList& paths) {
        std::vector<OpenPath> found;
        for (Link* link = paths.GetFirst(); link != nullptr; link = paths.GetNext(link)) {
            auto* p = static_cast<Path*>(link);
            OpenPath entry{};
            PathCost& c = entry.cost;
            p->GetParams(c.eval, c.pathLen, c.nearLen, c.blkXLen, c.strCLen, c.strXLen, c.numNodes,
                         c.distance);
            entry.tail = chains.AddNodeList(p->GetNodeList());
            found.push_back(entry);
        }
        return found;
    }

    // The path extended to (x, y), as Path::AddNode extends it: a copy of the
    // path (every successor but the last) sees its nodes without those that
    // are not positions.
    OpenPath Extend(const OpenPath& path, int x, int y, bool copy) {
        const RouteNode last = chains[path.tail];
        const StepStats step = MeasureStep(grid, last.x, last.y, x, y);
        const int before = copy ? chains.PositionBefore(path.tail) : last.previous;
        const bool straight =
            before != NO_NODE && chains[before].position && Straight(chains[before], last, x, y);
        OpenPath extended;
        extended.tail = chains.Add(x, y, straight ? before : path.tail);
        extended.cost = costs.Extend(path.cost, step, straight ? 0 : 1, DistanceToGoal(x, y));
        return extended;
    }

    // Path::StraightLine of the two moves a -> b -> (x, y).
    static bool Straight(const RouteNode& a, const RouteNode& b, int x, int y) {
        return WrapMul(WrapSub(b.x, a.x), WrapSub(y, b.y)) ==
               WrapMul(WrapSub(x, b.x), WrapSub(b.y, a.y));
    }

    int DistanceToGoal(int x, int y) const {
        const int across = WrapAbs(WrapSub(x, grid.endX));
        if (grid.endMode != DIR_NONE) return across;
        return WrapAdd(across, WrapAbs(WrapSub(y, grid.endY)));
    }

    bool ReachesGoal(int x, int y) const {
        return x == grid.endX && (grid.endMode != DIR_NONE || y == grid.endY);
    }

    const GridView grid;
    RouteChains chains;
    ClosedSet closed;
    OpenList open;
    CostModel costs;
};

}  // namespace

Path* SearchRoute(const SearchStart& start) {
    return Search(start).Run();
}

}  // namespace gridroute
