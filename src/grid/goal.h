// The goal of a route search: how far a position lies from it and whether a
// position reaches it. A goal without a row of its own (an end mode other
// than DIR_NONE) is reached anywhere in its column, and its distance counts
// columns only.
#ifndef GRIDROUTE_SRC_GRID_GOAL_H
#define GRIDROUTE_SRC_GRID_GOAL_H

#include "gridroute/constants.h"
#include "numeric/wrap_int.h"

namespace gridroute {

// The goal as the area installs it: its end mode and its cell (endY is
// FREE_COORD for a free end).
struct Goal {
    int endMode;
    int endX;
    int endY;
};

// The distance term of a path's cost, wrapped to 32 bits.
inline int GoalDistance(int endMode, int endX, int endY, int x, int y) {
    const int across = WrapAbs(WrapSub(x, endX));
    if (endMode != DIR_NONE) return across;
    return WrapAdd(across, WrapAbs(WrapSub(y, endY)));
}

inline bool ReachesGoal(int endMode, int endX, int endY, int x, int y) {
    return x == endX && (endMode != DIR_NONE || y == endY);
}

// The end mode rule of InstallEndPoints for the ends (x1, y1) and (x2, y2), a
// y of FREE_COORD for an end free in y: a free first end is the goal, reached
// from the second end (DIR_NEG_X); else a free second end is the goal
// (DIR_POS_X); else the second end's cell is (DIR_NONE). Both free: the
// first rule.
inline Goal GoalOfEnds(int x1, int y1, int x2, int y2) {
    if (y1 == FREE_COORD) return {DIR_NEG_X, x1, FREE_COORD};
    if (y2 == FREE_COORD) return {DIR_POS_X, x2, FREE_COORD};
    return {DIR_NONE, x2, y2};
}

// True when the search of a goal runs from the second end to the first, so
// that its route comes out reversed.
inline bool SearchesBackward(const Goal& goal) {
    return goal.endMode == DIR_NEG_X;
}

inline int GoalDistance(const Goal& goal, int x, int y) {
    return GoalDistance(goal.endMode, goal.endX, goal.endY, x, y);
}

inline bool ReachesGoal(const Goal& goal, int x, int y) {
    return ReachesGoal(goal.endMode, goal.endX, goal.endY, x, y);
}

}  // namespace gridroute

#endif
