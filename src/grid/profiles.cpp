// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::CreateProfile(int, int, int*) {}
void RoutingArea::CreateXProfile() {}
void RoutingArea::CreateYProfile() {}
int RoutingArea::NextHighestLocX2(int x) { return x + 30; }
int RoutingArea::NextHighestLocY2(int y) { return y + 30; }
int RoutingArea::NextLowestLocX2(int x) { return x - 30; }
int RoutingArea::NextLowestLocY2(int y) { return y - 30; }
