// The coordinate profiles of a search: eleven candidate coordinates about each
// end coordinate of an axis, 10 cells apart near it and the outermost one on
// each side on a multiple of 30, merged into one candidate list per axis. The
// steps along them are the lattice's (grid/lattice.cpp).
#include <cstdint>

#include "grid/lattice.h"
#include "gridroute/routing_area.h"
#include "numeric/wrap_int.h"

namespace {

using gridroute::kCoarseStep;
using gridroute::NextHigher;
using gridroute::NextLower;
using gridroute::WrapAdd;
using gridroute::WrapDiv;
using gridroute::WrapMul;
using gridroute::WrapRem;
using gridroute::WrapSub;

constexpr int kCandidateCapacity = 2 * kProfileSize;
constexpr int kFineStep = 10;
// Candidates nearer than this to an end coordinate (other than the end
// coordinates themselves) crowd it and are dropped.
constexpr int kCrowdingDistance = 10;

// The eleven candidates about `value`; every sum wraps as 32-bit arithmetic.
void BuildProfile(int value, int limit, int* p) {
    p[5] = value;
    p[4] = WrapSub(value, kFineStep);
    p[6] = WrapAdd(value, kFineStep);
    p[3] = WrapMul(WrapDiv(WrapSub(p[4], 1), kFineStep), kFineStep);
    p[7] = WrapMul(WrapDiv(WrapAdd(p[6], kFineStep), kFineStep), kFineStep);
    p[2] = WrapSub(p[3], kFineStep);
    p[1] = WrapSub(p[2], kFineStep);
    p[8] = WrapAdd(p[7], kFineStep);
    p[9] = WrapAdd(p[8], kFineStep);
    p[0] = WrapSub(p[1], WrapRem(p[1], kCoarseStep));
    p[10] = WrapSub(WrapAdd(p[9], kCoarseStep), WrapRem(p[9], kCoarseStep));

    // Values outside 1 ... limit - 1 take the nearest valid value of the profile.
    // Every valid value lies below `limit` and above 0, so the first one found
    // replaces both defaults.
    int low = limit;
    int high = 0;
    for (int i = 0; i < kProfileSize; ++i) {
        if (p[i] >= 1 && p[i] < limit) {
            if (p[i] < low) low = p[i];
            if (p[i] > high) high = p[i];
        }
    }
    for (int i = 0; i < kProfileSize; ++i) {
        if (p[i] < 1) {
            p[i] = low;
        } else if (p[i] >= limit) {
            p[i] = high;
        }
    }
}

// Merges two profiles into `merged` (22 entries): the smaller front entry
// first, the end profile's on a tie.
void MergeProfiles(const int* start, const int* end, int* merged) {
    int s = 0;
    int e = 0;
    for (int i = 0; i < kCandidateCapacity; ++i) {
        const bool takeStart = e == kProfileSize || (s < kProfileSize && start[s] < end[e]);
        merged[i] = takeStart ? start[s++] : end[e++];
    }
}

// Drops entry r when the entry at the write position equals the entry after
// r; the last entry is always kept. Returns the count left.
int ThinRepeats(int* w) {
    int k = 0;
    for (int r = 0; r < kCandidateCapacity; ++r) {
        if (r == kCandidateCapacity - 1 || w[k] != w[r + 1]) w[k++] = w[r];
    }
    return k;
}

bool Crowds(int candidate, int endCoordinate) {
    const std::int64_t distance = std::int64_t{candidate} - endCoordinate;
    return distance > -kCrowdingDistance && distance < kCrowdingDistance;
}

// Of the first `count` entries, drops those that lie within 9 of either end
// coordinate without being one, keeping the order; returns the count left.
int DropCrowding(int* w, int count, int startCoordinate, int endCoordinate) {
    int k = 0;
    for (int r = 0; r < count; ++r) {
        const int v = w[r];
        const bool isEnd = v == startCoordinate || v == endCoordinate;
        if (isEnd || !(Crowds(v, startCoordinate) || Crowds(v, endCoordinate))) w[k++] = v;
    }
    return k;
}

// The low and the high profile array of one axis. With fewer than eleven
// candidates, the high array's entries before the first candidate repeat it.
void BuildAxisProfile(int startCoordinate, int endCoordinate, int limit, int* low, int* high) {
    int startProfile[kProfileSize];
    int endProfile[kProfileSize];
    int w[kCandidateCapacity];
    BuildProfile(startCoordinate, limit, startProfile);
    BuildProfile(endCoordinate, limit, endProfile);
    MergeProfiles(startProfile, endProfile, w);
    const int thinned = ThinRepeats(w);
    const int n = DropCrowding(w, thinned, startCoordinate, endCoordinate);
    for (int i = 0; i < kProfileSize; ++i) {
        const int source = n - kProfileSize + i;
        low[i] = w[i];
        high[i] = w[source < 0 ? 0 : source];
    }
}

}  // namespace

void RoutingArea::CreateProfile(int value, int limit, int* profile) {
    if (profile != nullptr) BuildProfile(value, limit, profile);
}

void RoutingArea::CreateXProfile() {
    BuildAxisProfile(startX, endX, width, xProfileLow, xProfileHigh);
}

void RoutingArea::CreateYProfile() {
    BuildAxisProfile(startY, endY, height, yProfileLow, yProfileHigh);
}

int RoutingArea::NextHighestLocX2(int x) {
    return NextHigher(xProfileLow, xProfileHigh, x);
}

int RoutingArea::NextHighestLocY2(int y) {
    return NextHigher(yProfileLow, yProfileHigh, y);
}

int RoutingArea::NextLowestLocX2(int x) {
    return NextLower(xProfileLow, xProfileHigh, x);
}

int RoutingArea::NextLowestLocY2(int y) {
    return NextLower(yProfileLow, yProfileHigh, y);
}
