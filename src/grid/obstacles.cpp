// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::AddSolidRect(int, int, int, int) {}
void RoutingArea::ClearSolidRect(int, int, int, int) {}
int RoutingArea::OccupiedSolidRect(int, int, int, int) { return 1; }
void RoutingArea::AddOrthoLine(int, int, int, int) {}
void RoutingArea::ClearOrthoLine(int, int, int, int) {}
void RoutingArea::AddPath(int, int*, int*) {}
void RoutingArea::RemovePath(int, int*, int*) {}
void RoutingArea::RemovePath(Path*) {}
