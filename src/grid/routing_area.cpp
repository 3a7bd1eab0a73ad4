// STUB: to be replaced by the real implementation.
#include "gridroute/routing_area.h"

RoutingArea::RoutingArea() : endMode(0), width(0), paddedWidth(0), height(0), bitmap(nullptr), startPoint(nullptr), endPoint(nullptr), endX(-1), endY(-1), startX(0), startY(0), xProfileLow(), yProfileLow(), xProfileHigh(), yProfileHigh(), bitmapBytes(0) {}
RoutingArea::RoutingArea(int, int) : RoutingArea() {}
RoutingArea::~RoutingArea() {}
void RoutingArea::FillInSpace(int, int) {}
void RoutingArea::ClearSpace(int, int) {}
int RoutingArea::OccupiedSpace(int, int) { return 1; }
int RoutingArea::OccupiedSpace(int*, int*) { return 1; }
int RoutingArea::OutOfBounds(int, int) { return 1; }
