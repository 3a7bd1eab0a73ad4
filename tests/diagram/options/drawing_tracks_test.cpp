// The tracks a drawing offers the options' lattice search: where a channel
// between facing blocks puts them, which blocks face, and the tracks of the
// ends and beside a route, each over its extent.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "diagram/options/drawing_tracks.h"

namespace {

using gridroute::Box;
using gridroute::CellBox;
using gridroute::kStubLength;
using gridroute::kTrackReach;
using gridroute::LatticeTrack;
using gridroute::LatticeTracks;
using gridroute::Point;

constexpr long long kWhole = std::numeric_limits<long long>::max();

std::vector<int> At(const std::vector<LatticeTrack>& tracks) {
    std::vector<int> at;
    for (const LatticeTrack& t : tracks)
        at.push_back(t.at);
    std::sort(at.begin(), at.end());
    return at;
}

TEST(DrawingTracks, AChannelHoldsItsMiddleAndAsManyTracksAsFitAtTheSpacing) {
    const struct {
        int lo;
        int hi;
        std::vector<int> tracks;
    } cases[] = {
        {10, 10, {10}},                  // one free column
        {10, 14, {12}},                  // narrower than the spacing: the middle
        {10, 28, {19}},                  // walls 20 apart: one track 10 from each
        {10, 48, {19, 29, 39}},          // walls 40 apart: three, the middle among them
        {10, 49, {19, 30, 40}},          // 41 apart: rounded alike
        {10, 68, {19, 29, 39, 49, 59}},  // the most a channel gets evenly spaced
        {10, 108, {19, 59, 99}},         // wider: along its walls and its middle
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridroute::ChannelTrackPositions(c.lo, c.hi), c.tracks) << c.lo << " " << c.hi;
}

TEST(DrawingTracks, ChannelsLieBetweenFacingBlocksOnly) {
    const CellBox a = Box(0, 0, 9, 9);
    const CellBox everywhere = Box(-1000, -1000, 1000, 1000);
    const struct {
        const char* name;
        std::vector<CellBox> blocks;
        std::vector<int> columns;
        std::vector<int> rows;
    } cases[] = {
        {"side_by_side", {a, Box(30, 5, 39, 14)}, {20}, {}},
        {"one_above_the_other", {a, Box(4, 30, 13, 39)}, {}, {20}},
        {"diagonal", {a, Box(30, 30, 39, 39)}, {}, {}},
        {"touching", {a, Box(10, 0, 19, 9)}, {}, {}},
        {"overlapping", {a, Box(5, 5, 14, 14)}, {}, {}},
        // A to B, and B to C (two evenly spaced and the middle); not A to C.
        {"the_nearest_only", {a, Box(20, 0, 29, 9), Box(60, 0, 69, 9)}, {15, 39, 45, 50}, {}},
    };
    for (const auto& c : cases) {
        LatticeTracks tracks;
        gridroute::ChannelTracks(c.blocks).AddIn(everywhere, tracks);
        EXPECT_EQ(At(tracks.xs), c.columns) << c.name;
        EXPECT_EQ(At(tracks.ys), c.rows) << c.name;
    }
    // A channel's tracks reach a little beyond its rows, and only a window
    // that meets the channel gets them.
    const gridroute::ChannelTracks channel({a, Box(30, 5, 39, 14)});
    LatticeTracks tracks;
    channel.AddIn(Box(0, 20, 40, 60), tracks);
    EXPECT_TRUE(tracks.xs.empty());
    channel.AddIn(Box(25, 9, 40, 60), tracks);
    ASSERT_EQ(tracks.xs.size(), 1u);
    EXPECT_EQ(tracks.xs[0].from, 5 - kTrackReach);
    EXPECT_EQ(tracks.xs[0].to, 9 + kTrackReach);
}

TEST(DrawingTracks, BesideARouteAndAlongTheEnds) {
    LatticeTracks beside;
    const std::vector<Point> route = {{0, 0}, {0, 50}, {30, 50}};
    gridroute::AddTracksBeside(route, Box(-5, 20, 5, 30), beside);  // meets the first segment only
    EXPECT_EQ(At(beside.xs), (std::vector<int>{-10, 10}));
    EXPECT_TRUE(beside.ys.empty());
    EXPECT_EQ(beside.xs[0].from, -kTrackReach);
    EXPECT_EQ(beside.xs[0].to, 50 + kTrackReach);
    LatticeTracks far;
    gridroute::AddTracksBeside(route, Box(100, 100, 200, 200), far);
    EXPECT_TRUE(far.xs.empty() && far.ys.empty());

    const CellBox window = Box(0, 0, 100, 100);
    const struct {
        const char* name;
        gridroute::SearchEnds ends;
        gridroute::EndSides sides;
        std::vector<int> columns;
        std::vector<int> rows;
    } cases[] = {
        {"left_and_right", {10, 20, 80, 70}, {DIR_NEG_X, DIR_POS_X}, {}, {20, 70}},
        {"up_and_down", {10, 20, 80, 70}, {DIR_NEG_Y, DIR_POS_Y}, {10, 80}, {}},
        {"open_every_way", {10, 20, 80, 70}, {DIR_NONE, DIR_NONE}, {10, 80}, {20, 70}},
        {"free_end", {10, FREE_COORD, 80, 70}, {DIR_NONE, DIR_POS_X}, {10}, {70}},
        {"outside_the_window", {10, 20, 180, 170}, {DIR_NONE, DIR_NONE}, {10}, {20}},
    };
    for (const auto& c : cases) {
        LatticeTracks tracks;
        gridroute::AddEndTracks(c.ends, c.sides, window, tracks);
        EXPECT_EQ(At(tracks.xs), c.columns) << c.name;
        EXPECT_EQ(At(tracks.ys), c.rows) << c.name;
        for (const LatticeTrack& t : tracks.xs) {
            if (c.ends.y1 == FREE_COORD && t.at == c.ends.x1) {
                EXPECT_EQ(t.to, kWhole) << c.name;
            }
        }
    }
}

// The turn after a port: the column (or row) kStubLength out from each end
// open one way, over the whole window; none for an end open every way or a
// free one.
TEST(DrawingTracks, StubsOutOfTheEnds) {
    const CellBox window = Box(0, 0, 100, 100);
    const struct {
        const char* name;
        gridroute::SearchEnds ends;
        gridroute::EndSides sides;
        std::vector<int> columns;
        std::vector<int> rows;
    } cases[] = {
        {"right_then_left",
         {10, 20, 80, 70},
         {DIR_POS_X, DIR_NEG_X},
         {10 + kStubLength, 80 - kStubLength},
         {}},
        {"down_then_up",
         {10, 20, 80, 70},
         {DIR_POS_Y, DIR_NEG_Y},
         {},
         {20 + kStubLength, 70 - kStubLength}},
        {"open_every_way", {10, 20, 80, 70}, {DIR_NONE, DIR_NONE}, {}, {}},
        {"free_end", {10, FREE_COORD, 80, 70}, {DIR_NONE, DIR_POS_X}, {80 + kStubLength}, {}},
        {"outside_the_window", {2, 20, 98, 70}, {DIR_NEG_X, DIR_POS_X}, {}, {}},
    };
    for (const auto& c : cases) {
        LatticeTracks tracks;
        gridroute::AddStubTracks(c.ends, c.sides, window, tracks);
        EXPECT_EQ(At(tracks.xs), c.columns) << c.name;
        EXPECT_EQ(At(tracks.ys), c.rows) << c.name;
        for (const LatticeTrack& t : tracks.xs)
            EXPECT_EQ(t.to, kWhole) << c.name;  // the run after the turn may be long
    }
}

}  // namespace
