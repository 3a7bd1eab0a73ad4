// Small geometry of blocks and their sides for the choice of floating ports,
// in doubled coordinates so that the centre of a block of even size is
// whole: cell x has the centre 2x, the columns x ... x + w - 1 the centre
// 2x + w - 1.
#ifndef GRIDROUTE_SRC_DIAGRAM_SIDE_GEOMETRY_H
#define GRIDROUTE_SRC_DIAGRAM_SIDE_GEOMETRY_H

#include "gridroute/diagram/types.h"

namespace gridroute {

struct Doubled {
    long long x = 0;
    long long y = 0;
};

inline Doubled Centre(const Rect& r) {
    return {2LL * r.x + r.width - 1, 2LL * r.y + r.height - 1};
}

inline Doubled DoubledCell(Point p) {
    return {2LL * p.x, 2LL * p.y};
}

inline Side Opposite(Side side) {
    switch (side) {
        case Side::Left:
            return Side::Right;
        case Side::Right:
            return Side::Left;
        case Side::Top:
            return Side::Bottom;
        case Side::Bottom:
            break;
    }
    return Side::Top;
}

// Left and right sides run up and down.
inline bool Upright(Side side) {
    return side == Side::Left || side == Side::Right;
}

inline int SideIndex(Side side) {
    return static_cast<int>(side);
}

// The unit step out of the block through the side.
inline Point Outward(Side side) {
    switch (side) {
        case Side::Left:
            return {-1, 0};
        case Side::Right:
            return {1, 0};
        case Side::Top:
            return {0, -1};
        case Side::Bottom:
            break;
    }
    return {0, 1};
}

}  // namespace gridroute

#endif
