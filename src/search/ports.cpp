// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

int RoutingArea::GetPortLoc(int, int) { return DIR_NONE; }
int RoutingArea::GetDirectionIndex(int) { return -1; }
void RoutingArea::GeneratePositions2(int, int, int*, int*) {}
void RoutingArea::InitClosedArea() {}
int RoutingArea::InClosedArea5(int, int) { return 0; }
