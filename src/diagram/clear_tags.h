// Tags on clear ground: each tag, in routing order, goes to the first place
// by a fixed preference where its box (the cells TagBox gives), grown by
// TAG_CLEARANCE, lies inside the grid, holds no occupied cell (no block, no
// route, no fixed line) and meets no box of a tag placed before it. Where no
// place is clear the tag stays at the plain anchor, and its box there still
// counts for the tags after it.
//
// The preference: first the plain anchor itself; then the route's
// horizontal segments, the longest first
// (of equal ones the earlier), with places from the segment's left end
// TAG_INSET cells in and then every TAG_STEP cells rightward, at each place
// above the segment before below it; then the vertical segments, the
// longest first, with places from the segment's top end down, at each place
// right of the segment before left of it. The box keeps TAG_GAP cells from
// its segment. A segment shorter than the box takes it once, centred. Text
// reads from left to right only: the drawing file knows no other way.
#ifndef GRIDROUTE_SRC_DIAGRAM_CLEAR_TAGS_H
#define GRIDROUTE_SRC_DIAGRAM_CLEAR_TAGS_H

#include <vector>

#include "diagram/route_work.h"
#include "gridroute/routing_area.h"

namespace gridroute {

constexpr int TAG_GAP = 3;        // [cells] between a segment and the near side of its tag's box
constexpr int TAG_INSET = 10;     // [cells] from a segment's end to the first place
constexpr int TAG_STEP = 10;      // [cells] between places along a segment
constexpr int TAG_CLEARANCE = 1;  // [cells] kept free around a box

// Moves the anchors of the streams' tags onto clear ground. Every routed
// stream with a tag must have its plain anchor already; `area` holds the
// whole routed drawing and is only read.
void PlaceTagsOnClearGround(RoutingArea& area, int width, int height,
                            std::vector<PassStream>& streams);

}  // namespace gridroute

#endif
