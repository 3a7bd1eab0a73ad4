// Successors of a search position: its lattice neighbours inside the grid
// that are not closed yet. Each successor handed out is closed at once, so
// no position is generated twice in one search.
#include "grid/lattice.h"
#include "gridroute/routing_area.h"

using gridroute::kNeighbourCount;

void RoutingArea::GenerateChildren(PositionLink* position, PointerList* children) {
    if (position == nullptr || children == nullptr) return;
    int x = 0;
    int y = 0;
    position->GetData(x, y);
    int xs[kNeighbourCount];
    int ys[kNeighbourCount];
    GeneratePositions2(x, y, xs, ys);
    for (int k = 0; k < kNeighbourCount; ++k) {
        if (OutOfBounds(xs[k], ys[k]) || InClosedArea5(xs[k], ys[k])) continue;
        closedArea.AddHead(new PositionLink(xs[k], ys[k]));
        children->AddTail(new PositionLink(xs[k], ys[k]));
    }
}

PointerList* RoutingArea::GenerateChildren4(PositionLink* position) {
    PointerList found;
    GenerateChildren(position, &found);
    if (found.NumLinks() == 0) return nullptr;
    auto* children = new PointerList;
    while (Link* child = found.PopFirst())
        children->AddTail(child);
    return children;
}
