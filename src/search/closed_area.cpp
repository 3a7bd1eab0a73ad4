// The closed area: the positions a search may no longer enter, seeded with
// the start and with the lattice neighbours of each end point that do not
// lie toward its port.
#include "grid/lattice.h"
#include "gridroute/routing_area.h"

void RoutingArea::InitClosedArea() {
    if (startPoint == nullptr) return;
    closedArea.AddHead(startPoint->Copy());
    const int ends[2][2] = {{startX, startY}, {endX, endY}};
    for (const auto& end : ends) {
        const int portIndex = GetDirectionIndex(GetPortLoc(end[0], end[1]));
        if (portIndex < 0) continue;
        int xs[gridroute::kNeighbourCount];
        int ys[gridroute::kNeighbourCount];
        GeneratePositions2(end[0], end[1], xs, ys);
        for (int k = 0; k < gridroute::kNeighbourCount; ++k) {
            if (k != portIndex && OutOfBounds(xs[k], ys[k]) == 0) {
                closedArea.AddHead(new PositionLink(xs[k], ys[k]));
            }
        }
    }
}

int RoutingArea::InClosedArea5(int x, int y) {
    for (Link* node = closedArea.GetFirst(); node != nullptr; node = closedArea.GetNext(node)) {
        int cx = 0;
        int cy = 0;
        static_cast<PositionLink*>(node)->GetData(cx, cy);
        if (cx == x && cy == y) return 1;
    }
    return 0;
}
