// Clearing the route of a Path from the grid.
#include "gridroute/routing_area.h"
#include "gridroute/path.h"
#include "lists/list_walk.h"

// Clears the leg between two neighbouring positions of the path at a time. A node of another type
// is skipped and does not break the chain; fewer than two positions clear nothing.
void RoutingArea::RemovePath(Path* path) {
    if (path == nullptr) return;
    PositionLink* previous = nullptr;
    gridroute::ForEachNode(path->GetNodeList(), [&](Link* node) {
        auto* position = dynamic_cast<PositionLink*>(node);
        if (position == nullptr) return;
        if (previous != nullptr) {
            int x1, y1, x2, y2;
            previous->GetData(x1, y1);
            position->GetData(x2, y2);
            ClearOrthoLine(x1, y1, x2, y2);
        }
        previous = position;
    });
}
