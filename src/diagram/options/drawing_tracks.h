// Where a drawing offers routes their tracks, for the options' lattice
// search beside its evenly spaced columns and rows: the channels between
// facing blocks (their middles, and as many evenly spaced tracks as a
// channel holds at the spacing routes keep), the rows and columns that
// routes leave their ports along, and the tracks beside routes already laid,
// so that a bundle can run side by side. Values the caller owns; every
// coordinate in cells.
#ifndef GRIDROUTE_SRC_DIAGRAM_DRAWING_TRACKS_H
#define GRIDROUTE_SRC_DIAGRAM_DRAWING_TRACKS_H

#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/ends.h"
#include "diagram/options/lattice_search.h"
#include "grid/nearness.h"
#include "gridroute/diagram/measures.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

// Routes this far apart, or this far from a block, pay no nearness: the
// spacing of the tracks in a channel and beside a route [cells].
constexpr int kTrackSpacing = kNearRange;
// A channel that would hold more tracks than this at kTrackSpacing is wide
// enough for the lattice's own columns or rows: it gets only the tracks
// along its two walls and its middle.
constexpr int kMaxChannelTracks = 5;
// A track has nodes along what it follows (a channel, a route's segment, an
// end) and this much beyond, so that it meets the lattice's own columns or
// rows at either end [cells].
constexpr int kTrackReach = 10 * kLatticeStep;

// The tracks of a channel of free cells lo ... hi (lo <= hi) between walls
// at lo - 1 and hi + 1, in increasing order: the middle, and as many
// evenly spaced as fit at least kTrackSpacing from each other and from the
// walls; where more than kMaxChannelTracks would fit, only the two
// kTrackSpacing from the walls.
std::vector<int> ChannelTrackPositions(int lo, int hi);

// The channels between facing blocks: for each block, the free cells up to
// the nearest block right of it whose rows overlap its rows, and up to the
// nearest below it whose columns overlap its columns. Blocks that touch or
// overlap leave no channel.
class ChannelTracks {
  public:
    ChannelTracks() = default;
    explicit ChannelTracks(const std::vector<CellBox>& blocks);

    // Adds the tracks of the channels that meet `window`: columns to
    // tracks.xs, rows to tracks.ys.
    void AddIn(const CellBox& window, LatticeTracks& tracks) const;

  private:
    struct Track {
        CellBox channel;  // the free cells between the two blocks
        LatticeTrack track;
        bool column;  // a channel between left and right: the track is a column
    };
    std::vector<Track> tracks;
};

// Adds the tracks kTrackSpacing to either side of each of the route's
// segments that come within that of `window`.
void AddTracksBeside(const std::vector<Point>& route, const CellBox& window, LatticeTracks& tracks);

// Adds the rows and columns that routes leave the ends along, where they
// lie in `window`, to kTrackReach of the end: a row for an end open to the
// left or right, a column for one open upward or downward, both for one
// open every way (a free end: its column, all along).
void AddEndTracks(const SearchEnds& ends, const EndSides& sides, const CellBox& window,
                  LatticeTracks& tracks);

// How far out from an end the tracks search offers a route its first turn:
// just beyond a block's near reach [cells].
constexpr int kStubLength = kNearBlockReach + 1;

// Adds, for each end open one way, the column (for an end open to the left
// or right) or the row (open upward or downward) kStubLength from it that
// way, over the whole window: where a route turns right after leaving a
// port, for the run that follows, however long.
void AddStubTracks(const SearchEnds& ends, const EndSides& sides, const CellBox& window,
                   LatticeTracks& tracks);

}  // namespace gridroute

#endif
