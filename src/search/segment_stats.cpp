// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::GetStats(PositionLink*, PositionLink*, int&, int&, int&, int&, int&) {}
int RoutingArea::GetDeltasOrthogonal(int, int, int, int, int&, int&, int&, int&) { return 0; }
void RoutingArea::GetDeltas(int, int, int, int, int&, int&, int&, int&) {}
void RoutingArea::LineSegNearEval(int, int, int, int, int&) {}
int RoutingArea::NearEvalSideBySide(int, int) { return 0; }
int RoutingArea::NearEvalUpAndDown(int, int) { return 0; }
void RoutingArea::LineSegTraversals(int, int, int, int, int&, int&, int&) {}
