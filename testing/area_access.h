// Test-only access to a RoutingArea's private state: the end points, the
// profiles and the two search lists. It adds nothing to the area itself.
// Tests, benchmarks and fuzzers share it.
#ifndef GRIDROUTE_TESTING_AREA_ACCESS_H
#define GRIDROUTE_TESTING_AREA_ACCESS_H

#include "gridroute/gridroute.h"

struct RoutingAreaTestAccess {
    static int& endMode(RoutingArea& a) { return a.endMode; }
    static int width(RoutingArea& a) { return a.width; }
    static int paddedWidth(RoutingArea& a) { return a.paddedWidth; }
    static int height(RoutingArea& a) { return a.height; }
    static unsigned char* bitmap(RoutingArea& a) { return a.bitmap; }
    static int bitmapBytes(RoutingArea& a) { return a.bitmapBytes; }
    static PointerList& closedArea(RoutingArea& a) { return a.closedArea; }
    static PointerList& paths(RoutingArea& a) { return a.paths; }
    static PositionLink*& startPoint(RoutingArea& a) { return a.startPoint; }
    static PositionLink*& endPoint(RoutingArea& a) { return a.endPoint; }
    static int& startX(RoutingArea& a) { return a.startX; }
    static int& startY(RoutingArea& a) { return a.startY; }
    static int& endX(RoutingArea& a) { return a.endX; }
    static int& endY(RoutingArea& a) { return a.endY; }
    static int* xProfileLow(RoutingArea& a) { return a.xProfileLow; }
    static int* yProfileLow(RoutingArea& a) { return a.yProfileLow; }
    static int* xProfileHigh(RoutingArea& a) { return a.xProfileHigh; }
    static int* yProfileHigh(RoutingArea& a) { return a.yProfileHigh; }
};

namespace gridroute::test {

// True when the area holds no search state: no end points, an empty open
// list and an empty closed area.
inline bool IsIdle(RoutingArea& area) {
    using A = RoutingAreaTestAccess;
    return A::startPoint(area) == nullptr && A::endPoint(area) == nullptr &&
           A::paths(area).NumLinks() == 0 && A::closedArea(area).NumLinks() == 0;
}

}  // namespace gridroute::test

#endif
