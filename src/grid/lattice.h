// The lattice of candidate coordinates of one search, as values: for each
// axis the low and the high profile array the area builds from the installed
// end points, and the steps from a coordinate to the next candidate above or
// below it. The area's own lattice operations and the search engine both use
// these functions, so that they step alike.
#ifndef GRIDROUTE_SRC_GRID_LATTICE_H
#define GRIDROUTE_SRC_GRID_LATTICE_H

#include "gridroute/constants.h"

namespace gridroute {

// The outermost candidates of a profile lie on multiples of this; outside
// the span of a profile array, a step moves this far [cells].
constexpr int kCoarseStep = 30;

// A position has this many lattice neighbours: toward -x, +y, +x, -y.
constexpr int kNeighbourCount = 4;

struct AxisProfiles {
    int low[kProfileSize];
    int high[kProfileSize];
};

struct Lattice {
    AxisProfiles x;
    AxisProfiles y;
};

// The next candidate above / below `value` of one axis [always beyond it,
// except that INT_MAX above (INT_MIN below) is given back].
int NextHigher(const int* low, const int* high, int value);
int NextLower(const int* low, const int* high, int value);

// The four lattice neighbours of (x, y) toward -x, +y, +x, -y.
inline void LatticeNeighbours(const int* xLow, const int* xHigh, const int* yLow, const int* yHigh,
                              int x, int y, int* xs, int* ys) {
    xs[0] = NextLower(xLow, xHigh, x);
    ys[0] = y;
    xs[1] = x;
    ys[1] = NextHigher(yLow, yHigh, y);
    xs[2] = NextHigher(xLow, xHigh, x);
    ys[2] = y;
    xs[3] = x;
    ys[3] = NextLower(yLow, yHigh, y);
}

inline void LatticeNeighbours(const Lattice& lattice, int x, int y, int* xs, int* ys) {
    LatticeNeighbours(lattice.x.low, lattice.x.high, lattice.y.low, lattice.y.high, x, y, xs, ys);
}

}  // namespace gridroute

#endif
