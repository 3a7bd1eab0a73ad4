// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

int RoutingArea::SpaceType(int, int) { return SPACE_FREE; }
int RoutingArea::RectOutOfBounds(int, int, int, int, int) { return 1; }
int RoutingArea::AreaFreeOfRects(int, int, int, int, int) { return 0; }
int RoutingArea::AvailableRectArea(int, int, int, int) { return 0; }
