// Steps along the lattice of candidate coordinates.
#include "grid/lattice.h"

#include <climits>
#include <cstdint>

namespace gridroute {
namespace {

// x moved by `delta`, held at the int range instead of wrapping.
int SaturatedStep(int x, int delta) {
    const std::int64_t moved = std::int64_t{x} + delta;
    if (moved > INT_MAX) return INT_MAX;
    if (moved < INT_MIN) return INT_MIN;
    return static_cast<int>(moved);
}

// The next candidate of one profile array above x, or a coarse step outside its span.
int NextHigherIn(const int* p, int x) {
    if (x < p[0] || x >= p[kProfileSize - 1]) return SaturatedStep(x, kCoarseStep);
    int i = kProfileSize - 2;
    while (p[i] > x)
        --i;
    return p[i + 1];
}

// The next candidate of one profile array below x, or a coarse step outside its span.
int NextLowerIn(const int* p, int x) {
    if (x <= p[0] || x > p[kProfileSize - 1]) return SaturatedStep(x, -kCoarseStep);
    int i = 1;
    while (p[i] < x)
        ++i;
    return p[i - 1];
}

}  // namespace

int NextHigher(const int* low, const int* high, int x) {
    const int fromLow = NextHigherIn(low, x);
    const int fromHigh = NextHigherIn(high, x);
    return fromLow < fromHigh ? fromLow : fromHigh;
}

int NextLower(const int* low, const int* high, int x) {
    const int fromLow = NextLowerIn(low, x);
    const int fromHigh = NextLowerIn(high, x);
    return fromLow > fromHigh ? fromLow : fromHigh;
}

}  // namespace gridroute
