/*
 * Works out extra columns and rows for the lattice search. Channel tracks are computed once from
 * the blocks and kept, and AddIn later picks those whose channel meets a window; the free
 * functions derive theirs on each call from a laid route or from the ends of a search. All of them
 * append to the caller's LatticeTracks without clearing it or removing duplicates, so they can be
 * called one after another on the same object.
 */
#include "diagram/options/drawing_tracks.h"

#include <algorithm>

#include "lists/stable_sort.h"

namespace gridroute {

namespace {

// Of the blocks that come next along an axis, this many at most are looked
// at for the nearest one facing a block, so that a drawing of many blocks
// costs at most that many looks a block.
constexpr std::size_t kFacingCandidates = 1024;

// A block's extent along an axis and across it [cells, bounds included].
struct Extent {
    long long lo;
    long long hi;
    long long acrossLo;
    long long acrossHi;
};

}  // namespace

std::vector<int> ChannelTrackPositions(int lo, int hi) {
    const long long wall = static_cast<long long>(lo) - 1;
    const long long span = static_cast<long long>(hi) + 1 - wall;  // wall to wall
    // Tracks that fit with a full spacing between neighbours and to both walls. A narrow channel
    // gives 0 or -1, the loop below does not run, and only the middle remains.
    const long long fits = span / kTrackSpacing - 1;
    // With lo and hi both 5 the walls are 4 and 6, the span is 2 and the middle is 5, so even a
    // one-cell channel gets a track inside it.
    std::vector<long long> at{wall + (span + 1) / 2};  // rounded as the evenly spaced ones
    if (fits > kMaxChannelTracks) {
        at.push_back(wall + kTrackSpacing);
        at.push_back(wall + span - kTrackSpacing);
    } else {
        // Were the spacing 10, lo 1 and hi 39 would give a span of 40 and tracks at 10, 20 and 30.
        // For an odd number of tracks the central one equals the middle already stored, thanks to
        // the same rounding, and is dropped as a duplicate; for an even number the middle stays as
        // an extra track.
        for (long long k = 1; k <= fits; ++k)
            at.push_back(wall + (k * span + (fits + 1) / 2) / (fits + 1));
    }
    StableSort(at);
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return std::vector<int>(at.begin(), at.end());
}

ChannelTracks::ChannelTracks(const std::vector<CellBox>& blocks) {
    // One pass for each axis: the first looks along x and yields columns, the second along y and
    // yields rows. Extent swaps the roles of the axes so that the search is written once.
    for (const bool columns : {true, false}) {
        std::vector<Extent> extents;
        for (const CellBox& b : blocks) {
            extents.push_back(columns ? Extent{b.xMin, b.xMax, b.yMin, b.yMax}
                                      : Extent{b.yMin, b.yMax, b.xMin, b.xMax});
        }
        std::sort(extents.begin(), extents.end(),
                  [](const Extent& a, const Extent& b) { return a.lo < b.lo; });
        for (const Extent& a : extents) {
            // Skips every block that starts at or before the end of a, so overlapping blocks are
            // not candidates. As the extents are sorted by lo, the first facing one found is the
            // nearest.
            auto next = std::upper_bound(extents.begin(), extents.end(), a.hi,
                                         [](long long at, const Extent& e) { return at < e.lo; });
            const std::size_t left = static_cast<std::size_t>(extents.end() - next);
            const auto last = next + static_cast<std::ptrdiff_t>(std::min(left, kFacingCandidates));
            for (; next != last; ++next) {
                if (next->acrossLo > a.acrossHi || a.acrossLo > next->acrossHi) continue;
                // A gap of at least one cell is needed: with a ending at 10, a block starting at
                // 11 leaves none, and one starting at 12 leaves the channel 11 to 11.
                if (next->lo > a.hi + 1) {
                    const long long from = std::max(a.acrossLo, next->acrossLo);
                    const long long to = std::min(a.acrossHi, next->acrossHi);
                    // Across the axis the channel covers only the stretch where both blocks face
                    // each other.
                    const CellBox channel = columns ? Box(a.hi + 1, from, next->lo - 1, to)
                                                    : Box(from, a.hi + 1, to, next->lo - 1);
                    for (const int at : ChannelTrackPositions(static_cast<int>(a.hi + 1),
                                                              static_cast<int>(next->lo - 1)))
                        tracks.push_back(
                            {channel, {at, from - kTrackReach, to + kTrackReach}, columns});
                }
                // Stops at the nearest facing block even when it touches a, since anything farther
                // lies behind it.
                break;
            }
        }
    }
}

void ChannelTracks::AddIn(const CellBox& window, LatticeTracks& out) const {
    for (const Track& track : tracks) {
        // The channel decides, not the longer track: a track whose extra reach alone enters the
        // window is left out.
        if (Overlap(track.channel, window)) (track.column ? out.xs : out.ys).push_back(track.track);
    }
}

void AddTracksBeside(const std::vector<Point>& route, const CellBox& window,
                     LatticeTracks& tracks) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        if (a.x != b.x && a.y != b.y) continue;
        // Grown by the spacing because a segment just outside the window can have its neighbouring
        // track inside.
        if (!Overlap(Grown(SegmentBox(a, b), kTrackSpacing), window)) continue;
        // The segment's extent along its own direction, in increasing order whichever way the
        // route runs. A zero-length segment passes through here but matches neither branch below.
        const long long lo = std::min(a.x == b.x ? a.y : a.x, a.x == b.x ? b.y : b.x);
        const long long hi = std::max(a.x == b.x ? a.y : a.x, a.x == b.x ? b.y : b.x);
        const long long from = lo - kTrackReach;
        const long long to = hi + kTrackReach;
        if (a.x == b.x && a.y != b.y) {
            tracks.xs.push_back({a.x - kTrackSpacing, from, to});
            tracks.xs.push_back({a.x + kTrackSpacing, from, to});
        } else if (a.y == b.y && a.x != b.x) {
            tracks.ys.push_back({a.y - kTrackSpacing, from, to});
            tracks.ys.push_back({a.y + kTrackSpacing, from, to});
        }
    }
}

void AddEndTracks(const SearchEnds& ends, const EndSides& sides, const CellBox& window,
                  LatticeTracks& tracks) {
    const auto add = [&](int x, int y, int open) {
        // An end open to one side gets one track, and an end open every way gets both. A free end
        // has no y to centre a row or a reach on, so it gets only its column, without bounds.
        const bool row = y != FREE_COORD && open != DIR_NEG_Y && open != DIR_POS_Y;
        const bool column = y == FREE_COORD || (open != DIR_NEG_X && open != DIR_POS_X);
        if (column && x >= window.xMin && x <= window.xMax) {
            tracks.xs.push_back(y == FREE_COORD
                                    ? LatticeTrack{x}
                                    : LatticeTrack{x, static_cast<long long>(y) - kTrackReach,
                                                   static_cast<long long>(y) + kTrackReach});
        }
        if (row && y >= window.yMin && y <= window.yMax) {
            // Widened before the reach is applied, so the sum is not computed in int.
            tracks.ys.push_back({y, static_cast<long long>(x) - kTrackReach,
                                 static_cast<long long>(x) + kTrackReach});
        }
    };
    add(ends.x1, ends.y1, sides.first);
    add(ends.x2, ends.y2, sides.second);
}

void AddStubTracks(const SearchEnds& ends, const EndSides& sides, const CellBox& window,
                   LatticeTracks& tracks) {
    const auto add = [&](long long x, long long y, int open) {
        // A free end has no fixed row to measure a stub from.
        if (y == FREE_COORD) return;
        const bool column = open == DIR_NEG_X || open == DIR_POS_X;
        const bool row = open == DIR_NEG_Y || open == DIR_POS_Y;
        if (column) {
            // An end at x 50 open to the right gives the column 50 + kStubLength, and open to the
            // left 50 - kStubLength. An end open every way matches neither branch and adds
            // nothing.
            const long long at = x + (open == DIR_POS_X ? kStubLength : -kStubLength);
            // The narrowing to int comes after the window test, which also drops stubs that fall
            // outside the searched cells.
            if (at >= window.xMin && at <= window.xMax) tracks.xs.push_back({static_cast<int>(at)});
        } else if (row) {
            const long long at = y + (open == DIR_POS_Y ? kStubLength : -kStubLength);
            if (at >= window.yMin && at <= window.yMax) tracks.ys.push_back({static_cast<int>(at)});
        }
    };
    add(ends.x1, ends.y1, sides.first);
    add(ends.x2, ends.y2, sides.second);
}

}  // namespace gridroute
