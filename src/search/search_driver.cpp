// The search driver: installs the end points of a new stream, runs the
// best-first search over candidate paths, hands the route back to the host
// and marks it in the grid.
#include "gridroute/routing_area.h"

#include "search/fast_search.h"
#include "search/goal.h"

namespace {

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
    return area.OutOfBounds(goalX, endMode == DIR_NONE ? goalY : startY) == 0;
}

}  // namespace

void RoutingArea::InstallEndPoints(int x1, int y1, int x2, int y2) {
    if (y1 == FREE_COORD) {
        endMode = DIR_NEG_X;
        startX = x2;
        startY = y2;
        endX = x1;
        endY = FREE_COORD;
    } else if (y2 == FREE_COORD) {
        endMode = DIR_POS_X;
        startX = x1;
        startY = y1;
        endX = x2;
        endY = FREE_COORD;
    } else {
        endMode = DIR_NONE;
        startX = x1;
        startY = y1;
        endX = x2;
        endY = y2;
    }
    delete startPoint;
    delete endPoint;
    startPoint = new PositionLink(startX, startY);
    endPoint = new PositionLink(endX, endY);
    CreateXProfile();
    CreateYProfile();
}

void RoutingArea::InstallStructs() {}

void RoutingArea::DeleteStructs() {
    paths.DeleteAll();
    closedArea.DeleteAll();
    delete startPoint;
    startPoint = nullptr;
    delete endPoint;
    endPoint = nullptr;
}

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
    if (startPoint == nullptr || endPoint == nullptr) {
        numPoints = 0;
        return;
    }
    if (!EndsLieInGrid(*this, endMode, *startPoint, *endPoint)) {
        DeleteStructs();
        numPoints = 0;
        return;
    }
    InstallStructs();
    Path* result = new Path;
    result->AddNode(static_cast<PositionLink*>(startPoint->Copy()), this);
    if (IsSolutionPath(result) == 0) {
        AddPathToPaths(result);
        result = nullptr;
    }
    InitClosedArea();
    if (result == nullptr) {
        const gridroute::GridView grid{this,        bitmap,  width, height, paddedWidth,
                                       bitmapBytes, endMode, endX,  endY};
        result = gridroute::SearchRoute({grid, &paths, &closedArea});
    }
    DeleteStructs();
    if (result == nullptr) {
        numPoints = 0;
        return;
    }
    if (endMode == DIR_NEG_X) result->ReversePath();
    const bool haveArrays = xs != nullptr && ys != nullptr && aux != nullptr;
    result->GetSolutionPath(haveArrays ? maxPoints : 0, numPoints, xs, ys, aux);
    delete result;
    AddPath(numPoints, xs, ys);
}
