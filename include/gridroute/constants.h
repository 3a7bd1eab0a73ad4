// Shared codes of the router: direction codes, the free-end marker, the space
// classes of a cell, the bounds of one search and the sizes a host's arrays
// need. All are plain ints.
#ifndef GRIDROUTE_CONSTANTS_H
#define GRIDROUTE_CONSTANTS_H

// A direction code names a side of a point: as a port direction, the side on
// which the free space lies; as an area's end mode, which end is free in y.
using DirectionCode = int;

constexpr int DIR_NEG_X = -70;  // toward decreasing x; end mode: first end free in y
constexpr int DIR_POS_Y = -71;  // toward increasing y
constexpr int DIR_POS_X = -72;  // toward increasing x; end mode: second end free in y
constexpr int DIR_NEG_Y = -73;  // toward decreasing y
constexpr int DIR_NONE = -74;   // none or undetermined; end mode: both ends fixed

// The y a host passes for an end point that is free in y (only its column counts).
constexpr int FREE_COORD = -61;

// Classes of a cell, as RoutingArea::SpaceType tells them apart.
constexpr int SPACE_FREE = 0;
constexpr int SPACE_SOLID = -50;  // inside a block
constexpr int SPACE_LINE = -51;   // on a stream

// The number of passes after which a search gives up.
constexpr int MAX_EXPANSIONS = 3000;

// The most corner points GetSolutionPath can return for a search from the
// installed end points: the start, and one point for each pass at most.
// Arrays of this many ints always hold the whole route. (Paths a host adds
// to the open list itself may be longer.)
constexpr int kMaxRoutePoints = MAX_EXPANSIONS + 1;

// The number of candidate coordinates in one coordinate profile
// (RoutingArea::CreateProfile writes this many ints).
constexpr int kProfileSize = 11;

#endif
