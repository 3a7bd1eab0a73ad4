// The successor index of a direction code: the four lattice neighbours of a
// position are taken toward -x, +y, +x, -y, as indices 0 ... 3.
#ifndef GRIDROUTE_SRC_GRID_DIRECTIONS_H
#define GRIDROUTE_SRC_GRID_DIRECTIONS_H

#include "gridroute/constants.h"

namespace gridroute {

constexpr int kNoDirectionIndex = -1;

// 0 ... 3 for DIR_NEG_X, DIR_POS_Y, DIR_POS_X, DIR_NEG_Y [any other value: kNoDirectionIndex].
inline int DirectionIndex(int code) {
    switch (code) {
        case DIR_NEG_X:
            return 0;
        case DIR_POS_Y:
            return 1;
        case DIR_POS_X:
            return 2;
        case DIR_NEG_Y:
            return 3;
        default:
            return kNoDirectionIndex;
    }
}

}  // namespace gridroute

#endif
