// The lattice neighbours of a search position: the next candidate coordinate
// on either side along each axis.
#include "grid/lattice.h"
#include "gridroute/routing_area.h"

void RoutingArea::GeneratePositions2(int x, int y, int* xs, int* ys) {
    if (xs == nullptr || ys == nullptr) return;
    gridroute::LatticeNeighbours(xProfileLow, xProfileHigh, yProfileLow, yProfileHigh, x, y, xs,
                                 ys);
}
