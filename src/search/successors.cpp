// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::GenerateChildren(PositionLink*, PointerList*) {}
PointerList* RoutingArea::GenerateChildren4(PositionLink*) { return nullptr; }
