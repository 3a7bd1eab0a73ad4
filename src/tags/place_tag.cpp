// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

void RoutingArea::PlaceTag(int, int*, int*, int& tagX, int& tagY) { tagX = 0; tagY = 0; }
void RoutingArea::PlaceTag(int, int*, int*, int, int, int& tagX, int& tagY, bool, bool) { tagX = 0; tagY = 0; }
