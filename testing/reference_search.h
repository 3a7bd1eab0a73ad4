// The route search written step by step with the area's own step operations
// (AddPathToPaths, GenerateChildren, InitClosedArea, IsSolutionPath,
// DeleteStructs and the Path operations), on the area's own open list and
// closed area. The library's GetSolutionPath must give exactly the same
// routes and leave exactly the same bitmap; the differential test and the
// benchmarks run both side by side.
#ifndef GRIDROUTE_TESTING_REFERENCE_SEARCH_H
#define GRIDROUTE_TESTING_REFERENCE_SEARCH_H

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace gridroute::test {

namespace detail {

// A request the area refuses without searching: the start outside the grid,
// or the goal outside it (a free goal by its column, on the start's row).
inline bool RefusedRequest(RoutingArea& area) {
    using A = RoutingAreaTestAccess;
    int startX = 0, startY = 0, goalX = 0, goalY = 0;
    A::startPoint(area)->GetData(startX, startY);
    A::endPoint(area)->GetData(goalX, goalY);
    if (area.OutOfBounds(startX, startY)) return true;
    return area.OutOfBounds(goalX, A::endMode(area) == DIR_NONE ? goalY : startY) != 0;
}

}  // namespace detail

// How the reference search ended without a route: no pass generated a child,
// the open list ran empty, or the passes ran out.
enum class ReferenceEnd { Found, NoChild, ListEmpty, OutOfPasses };

// Routes between the installed end points like RoutingArea::GetSolutionPath.
// Returns the number of search passes that ran (0 when none did); `end`,
// when given, learns how the search ended (a refused request: NoChild).
inline int ReferenceSolutionPath(RoutingArea& area, int maxPoints, int& numPoints, int* xs, int* ys,
                                 int* aux, ReferenceEnd* end = nullptr) {
    ReferenceEnd ended = ReferenceEnd::NoChild;
    if (end != nullptr) *end = ended;
    using A = RoutingAreaTestAccess;
    if (A::startPoint(area) == nullptr || A::endPoint(area) == nullptr) {
        numPoints = 0;
        return 0;
    }
    if (detail::RefusedRequest(area)) {
        area.DeleteStructs();
        numPoints = 0;
        return 0;
    }
    area.InstallStructs();

    Path* start = new Path;
    start->AddNode(static_cast<PositionLink*>(A::startPoint(area)->Copy()), &area);
    Path* result = nullptr;
    if (area.IsSolutionPath(start)) {
        result = start;
    } else {
        area.AddPathToPaths(start);
    }
    area.InitClosedArea();

    PointerList& paths = A::paths(area);
    PointerList children;
    PointerList copies;
    int passes = 0;
    bool anyChild = false;
    while (result == nullptr) {
        if (passes + 1 > MAX_EXPANSIONS) {
            ended = anyChild ? ReferenceEnd::OutOfPasses : ReferenceEnd::NoChild;
            break;
        }
        ++passes;
        Path* path = static_cast<Path*>(paths.PopFirst());
        if (path == nullptr) {
            ended = anyChild ? ReferenceEnd::ListEmpty : ReferenceEnd::NoChild;
            break;
        }
        area.GenerateChildren(path->GetLastPoint(), &children);
        const int k = children.NumLinks();
        anyChild = anyChild || k > 0;
        if (k == 0) {
            delete path;
            continue;
        }
        for (int i = 0; i < k - 1; ++i)
            copies.AddTail(path->Copy());
        copies.AddTail(path);
        while (Link* child = children.PopFirst()) {
            Path* extended = static_cast<Path*>(copies.PopFirst());
            extended->AddNode(static_cast<PositionLink*>(child), &area);
            if (area.IsSolutionPath(extended)) {
                delete result;
                result = extended;
            } else {
                area.AddPathToPaths(extended);
            }
        }
    }
    area.DeleteStructs();
    if (end != nullptr) *end = result != nullptr ? ReferenceEnd::Found : ended;

    if (result == nullptr) {
        numPoints = 0;
        return passes;
    }
    if (A::endMode(area) == DIR_NEG_X) result->ReversePath();
    const bool haveArrays = xs != nullptr && ys != nullptr && aux != nullptr;
    result->GetSolutionPath(haveArrays ? maxPoints : 0, numPoints, xs, ys, aux);
    delete result;
    area.AddPath(numPoints, xs, ys);
    return passes;
}

}  // namespace gridroute::test

#endif
