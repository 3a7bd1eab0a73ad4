// The goal of a route search: how far a position lies from it and whether a
// position reaches it. A goal without a row of its own (an end mode other
// than DIR_NONE) is reached anywhere in its column, and its distance counts
// columns only.
#ifndef GRIDROUTE_SRC_SEARCH_GOAL_H
#define GRIDROUTE_SRC_SEARCH_GOAL_H

#include "geometry/wrap_int.h"
#include "gridroute/constants.h"

namespace gridroute {

// The distance term of a path's cost, wrapped to 32 bits.
inline int GoalDistance(int endMode, int endX, int endY, int x, int y) {
    const int across = WrapAbs(WrapSub(x, endX));
    if (endMode != DIR_NONE) return across;
    return WrapAdd(across, WrapAbs(WrapSub(y, endY)));
}

inline bool ReachesGoal(int endMode, int endX, int endY, int x, int y) {
    return x == endX && (endMode != DIR_NONE || y == endY);
}

}  // namespace gridroute

#endif
