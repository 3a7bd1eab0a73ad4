// The search driver: installs the end points of a new stream, runs the
// best-first search over candidate paths, hands the route back to the host
// and marks it in the grid.
#include <algorithm>
#include <cstdint>

#include "engine/fast_search.h"
#include "grid/area_internals.h"
#include "grid/goal.h"
#include "grid/nearness.h"
#include "gridroute/path.h"
#include "gridroute/routing_area.h"
#include "search/route_search.h"

namespace {

using Internals = RoutingAreaInternals;

// A request can be searched when its start and its goal lie in the grid; a
// free goal counts by its column alone (checked on the start's row).
bool EndsLieInGrid(RoutingArea& area, int endMode, PositionLink& start, PositionLink& goal) {
    int startX = 0;
    int startY = 0;
    int goalX = 0;
    int goalY = 0;
    start.GetData(startX, startY);
    goal.GetData(goalX, goalY);
    if (area.OutOfBounds(startX, startY)) return false;
    // The start's row has already passed the check above, so with a free goal only the goal's
    // column can fail here.
    return area.OutOfBounds(goalX, endMode == DIR_NONE ? goalY : startY) == 0;
}

// The area as the search engine asks for it: the cell-by-cell step measure
// and the paths of its open list.
class AreaSearchHost final : public gridroute::SearchHost {
  public:
    explicit AreaSearchHost(RoutingArea& area) : area(area) {}

    // GetStats returns without touching its outputs when the step is empty or not straight, so s
    // then keeps the values it was constructed with.
    gridroute::StepStats MeasureCellwise(int x1, int y1, int x2, int y2) override {
        gridroute::StepStats s;
        PositionLink from(x1, y1);
        PositionLink to(x2, y2);
        area.GetStats(&from, &to, s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen);
        return s;
    }

    // The cast relies on the open list holding Path objects, as AddPathToPaths puts there. The
    // caller gets the path's own node list, not a copy, so it is valid only as long as the path.
    void ReadOpenPath(Link* link, gridroute::PathCost& c, PointerList*& nodes) override {
        auto* path = static_cast<Path*>(link);
        path->GetParams(c.eval, c.pathLen, c.nearLen, c.blkXLen, c.strCLen, c.strXLen, c.numNodes,
                        c.distance);
        nodes = path->GetNodeList();
    }

  private:
    RoutingArea& area;
};

// Tells the observer which cells the port probes of an end point in the grid
// may read; an end outside the grid (a free end) reads none.
void ReportPortProbes(RoutingArea& area, int x, int y, gridroute::SearchObserver& observer) {
    // Matches GetPortLoc, which also returns before probing when the point lies outside the grid.
    if (area.OutOfBounds(x, y)) return;
    const gridroute::BitmapView grid = Internals::Bitmap(area);
    // Clamps to 0 ... limit - 1: with a limit of 100, -3 becomes 0 and 104 becomes 99. The sums
    // are made in 64 bits so that adding the reach cannot overflow.
    const auto clip = [](std::int64_t v, int limit) {
        return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(v, 0), limit - 1));
    };
    const int reach = gridroute::kPortProbeReach;
    // The larger y is passed before the smaller one, while x goes from low to high.
    observer.CellsRead(
        clip(std::int64_t{x} - reach, grid.width), clip(std::int64_t{x} + reach, grid.width),
        clip(std::int64_t{y} + reach, grid.height), clip(std::int64_t{y} - reach, grid.height));
}

}  // namespace

void RoutingArea::InstallEndPoints(int x1, int y1, int x2, int y2) {
    const gridroute::Goal goal = gridroute::GoalOfEnds(x1, y1, x2, y2);
    const bool backward = gridroute::SearchesBackward(goal);
    endMode = goal.endMode;
    endX = goal.endX;
    endY = goal.endY;
    // A backward search starts at the second point: for (2, 5) and (9, 5) it sets out from (9, 5).
    // SolveRoute turns the finished path round again.
    startX = backward ? x2 : x1;
    startY = backward ? y2 : y1;
    delete startPoint;
    delete endPoint;
    startPoint = new PositionLink(startX, startY);
    endPoint = new PositionLink(endX, endY);
    CreateXProfile();
    CreateYProfile();
}

void RoutingArea::InstallStructs() {}

// The pointers must be nulled: SolveRoute takes null as no request, and InstallEndPoints deletes
// whatever they still hold. A new search therefore needs InstallEndPoints first.
void RoutingArea::DeleteStructs() {
    paths.DeleteAll();
    closedArea.DeleteAll();
    delete startPoint;
    startPoint = nullptr;
    delete endPoint;
    endPoint = nullptr;
}

// Keeps the open list sorted by eval, then by distance, and takes over the path. Equal paths stay
// in order of arrival: with (5, 2), (5, 4) and (7, 1) listed, a new (5, 2) goes in second place.
void RoutingArea::AddPathToPaths(Path* p) {
    if (p == nullptr) return;
    int eval = 0;
    int distance = 0;
    int unused = 0;
    p->GetParams(eval, unused, unused, unused, unused, unused, unused, distance);
    Link* before = nullptr;
    Link* node = paths.GetFirst();
    while (node != nullptr) {
        int nodeEval = 0;
        int nodeDistance = 0;
        static_cast<Path*>(node)->GetParams(nodeEval, unused, unused, unused, unused, unused,
                                            unused, nodeDistance);
        if (eval < nodeEval || (eval == nodeEval && distance < nodeDistance)) break;
        before = node;
        node = paths.GetNext(node);
    }
    if (node == nullptr) {
        paths.AddTail(p);
    } else if (before == nullptr) {
        paths.AddHead(p);
    } else {
        paths.AddAfter(before, p);
    }
}

// Only the last point is tested, against the goal set by InstallEndPoints; a path without one is
// no solution.
int RoutingArea::IsSolutionPath(Path* p) {
    if (p == nullptr) return 0;
    PositionLink* last = p->GetLastPoint();
    if (last == nullptr) return 0;
    int x = 0;
    int y = 0;
    last->GetData(x, y);
    return gridroute::ReachesGoal(endMode, endX, endY, x, y) ? 1 : 0;
}

void RoutingArea::GetSolutionPath(int maxPoints, int& numPoints, int* xs, int* ys, int* aux) {
    gridroute::SolveRoute(*this, maxPoints, numPoints, xs, ys, aux, nullptr);
}

namespace gridroute {

SearchEnd SolveRoute(RoutingArea& area, int maxPoints, int& numPoints, int* xs, int* ys, int* aux,
                     SearchObserver* observer, std::int64_t costBound) {
    PositionLink* startPoint = Internals::StartPoint(area);
    PositionLink* endPoint = Internals::EndPoint(area);
    const Goal goal = Internals::GoalOf(area);
    if (startPoint == nullptr || endPoint == nullptr) {
        numPoints = 0;
        return SearchEnd::NoSuccessor;
    }
    if (!EndsLieInGrid(area, goal.endMode, *startPoint, *endPoint)) {
        // A refused request also drops its end points, which leaves the area idle.
        area.DeleteStructs();
        numPoints = 0;
        return SearchEnd::NoSuccessor;
    }
    area.InstallStructs();
    Path* result = new Path;
    // The path needs its own copy of the start, because DeleteStructs deletes startPoint while a
    // path that is already a solution lives on.
    result->AddNode(static_cast<PositionLink*>(startPoint->Copy()), &area);
    // A start on the goal stays in result and skips the search. Otherwise the open list takes the
    // path, and the null result signals below that a search is needed.
    if (area.IsSolutionPath(result) == 0) {
        area.AddPathToPaths(result);
        result = nullptr;
    }
    if (observer != nullptr) {
        int x = 0;
        int y = 0;
        startPoint->GetData(x, y);
        ReportPortProbes(area, x, y, *observer);
        endPoint->GetData(x, y);
        ReportPortProbes(area, x, y, *observer);
    }
    area.InitClosedArea();
    SearchEnd end = SearchEnd::Found;
    if (result == nullptr) {
        AreaSearchHost host(area);
        const SearchStart start{{Internals::Bitmap(area), goal, &host},
                                Internals::LatticeOf(area),
                                &Internals::Paths(area),
                                &Internals::ClosedArea(area),
                                observer,
                                costBound};
        PointerList route;
        end = SearchRoute(start, route);
        if (end == SearchEnd::Found) {
            result = new Path;
            // The nodes are moved from route into the new path, in order, without copying.
            while (Link* node = route.PopFirst())
                result->GetNodeList()->AddTail(node);
        }
    }
    // From here on startPoint and endPoint dangle, so the code below works with goal and result
    // alone.
    area.DeleteStructs();
    if (result == nullptr) {
        numPoints = 0;
        return end;
    }
    if (gridroute::SearchesBackward(goal)) result->ReversePath();
    // If one of the arrays is missing, the path is given room for 0 points.
    const bool haveArrays = xs != nullptr && ys != nullptr && aux != nullptr;
    result->GetSolutionPath(haveArrays ? maxPoints : 0, numPoints, xs, ys, aux);
    delete result;
    // Marking uses the points written to the arrays, so the path can be deleted before it.
    area.AddPath(numPoints, xs, ys);
    return end;
}

}  // namespace gridroute
