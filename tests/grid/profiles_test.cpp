/*
 * Checks the candidate coordinates a RoutingArea proposes around the two ends of a route, and the
 * steps taken along them. CreateProfile gives eleven candidates about one value. CreateXProfile
 * and CreateYProfile merge those of both ends into a low and a high array, which the NextHighest
 * and NextLowest calls then walk. The ends must therefore be set before a profile is built, and
 * the profile built before a step is meaningful. The same cases run along both axes where the
 * behaviour must match.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace {

using Profile = std::array<int, 11>;

using Access = RoutingAreaTestAccess;

// Copies eleven values out of a plain array, so that EXPECT_EQ compares and prints the whole
// profile; p must point to at least that many.
Profile ReadProfile(const int* p) {
    Profile result;
    for (int i = 0; i < 11; ++i)
        result[i] = p[i];
    return result;
}

struct ProfileCase {
    int value, limit;
    Profile expected;
};

TEST(CreateProfile, GivesTheCandidatesAboutAValue) {
    // Entry 5 is the value, entries 4 and 6 lie 10 away. Those 15, 25 and 35 away are rounded to
    // tens and those 45 away to thirties, ties going away from the value: 100 - 15 = 85 gives 80,
    // 100 + 45 = 145 gives 150. Entries outside 1 ... limit - 1 repeat the nearest valid one, so 5
    // fills the lower half for value 5 and 495 the upper half for value 495. With 1000 in 500 no
    // entry is valid and all are 0.
    const ProfileCase cases[] = {
        {100, 500, {60, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}},
        {105, 500, {60, 70, 80, 90, 95, 105, 115, 120, 130, 140, 150}},
        {5, 500, {5, 5, 5, 5, 5, 5, 15, 20, 30, 40, 60}},
        {0, 500, {10, 10, 10, 10, 10, 10, 10, 20, 30, 40, 60}},
        {495, 500, {450, 460, 470, 480, 485, 495, 495, 495, 495, 495, 495}},
        {1000, 500, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {FREE_COORD, 31, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {FREE_COORD, 500, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {FREE_COORD, 30, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 0}},
        // No value is valid in a grid of no cells along the axis.
        {5, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    RoutingArea area;
    for (const ProfileCase& c : cases) {
        int profile[11];
        area.CreateProfile(c.value, c.limit, profile);
        EXPECT_EQ(ReadProfile(profile), c.expected) << c.value << " in " << c.limit;
    }
}

TEST(CreateProfile, ValueInsideTheGridStaysInItsValidProfile) {
    const int limit = INT_MAX;
    // With a limit of INT_MAX, adding up to 45 to the last three values reaches or passes the end
    // of int; such entries must fall back to a valid one and not wrap to a negative.
    const int values[] = {1, 7, 250, INT_MAX - 45, INT_MAX - 15, INT_MAX - 1};
    RoutingArea area;
    for (int value : values) {
        int profile[11];
        area.CreateProfile(value, limit, profile);
        EXPECT_EQ(profile[5], value);
        for (int v : profile) {
            EXPECT_GE(v, 1) << value;
            EXPECT_LT(v, limit) << value;
        }
    }
}

TEST(CreateProfile, ExtremeValuesAndNullProfile) {
    RoutingArea area;
    const int values[] = {INT_MIN, INT_MIN + 5, INT_MAX, INT_MAX - 5};
    for (int value : values) {
        int profile[11];
        area.CreateProfile(value, 500, profile);
        // Only the range is checked here, and 0 is allowed because it stands in an array without a
        // valid entry.
        for (int v : profile) {
            EXPECT_GE(v, 0) << value;
            EXPECT_LE(v, 500) << value;
        }
    }
    area.CreateProfile(100, 500, nullptr);
}

enum class Axis { X, Y };

// An area whose profile along `axis` has been built from `start` and `end`,
// `limit` cells long along that axis (and 10 across it).
std::unique_ptr<RoutingArea> AreaWithProfile(Axis axis, int start, int end, int limit) {
    const bool alongX = axis == Axis::X;
    auto area = std::make_unique<RoutingArea>(alongX ? limit : 10, alongX ? 10 : limit);
    if (alongX) {
        Access::startX(*area) = start;
        Access::endX(*area) = end;
        area->CreateXProfile();
    } else {
        Access::startY(*area) = start;
        Access::endY(*area) = end;
        area->CreateYProfile();
    }
    return area;
}

struct AxisCase {
    const char* name;
    // The limit is the grid's length along the tested axis, so valid candidates run from 1 to
    // limit - 1.
    int start, end, limit;
    Profile low, high;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

std::string AxisCaseName(const ::testing::TestParamInfo<AxisCase>& info) {
    return info.param.name;
}

class AxisProfile : public ::testing::TestWithParam<AxisCase> {};

// Runs one case along x and along y against the same expected arrays, so the two builds cannot
// drift apart.
TEST_P(AxisProfile, MergesThinsAndFiltersBothEnds) {
    const AxisCase& c = GetParam();
    auto x = AreaWithProfile(Axis::X, c.start, c.end, c.limit);
    EXPECT_EQ(ReadProfile(Access::xProfileLow(*x)), c.low);
    EXPECT_EQ(ReadProfile(Access::xProfileHigh(*x)), c.high);
    auto y = AreaWithProfile(Axis::Y, c.start, c.end, c.limit);
    EXPECT_EQ(ReadProfile(Access::yProfileLow(*y)), c.low);
    EXPECT_EQ(ReadProfile(Access::yProfileHigh(*y)), c.high);
}

// The candidates of both ends are sorted and thinned; low takes the first eleven and high the last
// eleven, so they overlap when fewer than 22 remain. For 100 and 300 the double 60 loses one copy,
// 21 remain, and 240 stands in both arrays. For 250 and 255 the candidates 245 and 260 are dropped
// as too close, while the two ends stay although only 5 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisProfile,
    ::testing::Values(AxisCase{"FarApartOneRepeatDropped",
                               100,
                               300,
                               500,
                               {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 240},
                               {240, 260, 270, 280, 290, 300, 310, 320, 330, 340, 360}},
                      AxisCase{"EndsSwappedGiveTheSame",
                               300,
                               100,
                               500,
                               {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 240},
                               {240, 260, 270, 280, 290, 300, 310, 320, 330, 340, 360}},
                      AxisCase{"FarApartNothingDropped",
                               105,
                               315,
                               500,
                               {60, 70, 80, 90, 95, 105, 115, 120, 130, 140, 150},
                               {270, 280, 290, 300, 305, 315, 325, 330, 340, 350, 360}},
                      AxisCase{"EqualEndsKeepRepeats",
                               250,
                               250,
                               500,
                               {210, 220, 220, 230, 230, 240, 240, 250, 250, 260, 260},
                               {250, 260, 260, 270, 270, 280, 280, 290, 290, 300, 300}},
                      AxisCase{"CrowdingCandidatesDropped",
                               250,
                               255,
                               500,
                               {210, 220, 220, 230, 230, 240, 240, 250, 255, 265, 270},
                               {250, 255, 265, 270, 270, 280, 280, 290, 290, 300, 300}},
                      AxisCase{"FreeEndGivesOneCandidate",
                               100,
                               FREE_COORD,
                               300,
                               {30, 60, 60, 70, 80, 90, 100, 110, 120, 130, 140},
                               {60, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}},
                      AxisCase{"ElevenCandidates",
                               5,
                               20,
                               500,
                               {5, 20, 20, 30, 30, 40, 40, 50, 60, 60, 90},
                               {5, 20, 20, 30, 30, 40, 40, 50, 60, 60, 90}},
                      // Ten candidates: the low array ends in a leftover of the passes, and
                      // the high array's entry before the first candidate repeats it.
                      AxisCase{"TenCandidates",
                               1,
                               12,
                               500,
                               {1, 12, 22, 30, 30, 40, 40, 50, 60, 60, 30},
                               {1, 1, 12, 22, 30, 30, 40, 40, 50, 60, 60}}),
    AxisCaseName);

enum class Step { Higher, Lower };

// The first two fields are the ends the profile is built from; from and to are the coordinates
// before and after one step.
struct StepCase {
    int start, end;
    Step step;
    int from, to;
};

int TakeStep(RoutingArea& area, Axis axis, Step step, int from) {
    if (axis == Axis::X) {
        return step == Step::Higher ? area.NextHighestLocX2(from) : area.NextLowestLocX2(from);
    }
    return step == Step::Higher ? area.NextHighestLocY2(from) : area.NextLowestLocY2(from);
}

TEST(ProfileSteps, MoveToTheNextCandidateOrThirtyCells) {
    // A candidate nearer than 30 cells is taken, otherwise the step is 30. From 150 the next one,
    // 240, is 90 away, so the step gives 180; from 240 it is 260. Starting below the lowest
    // candidate uses the plain 30 even if that passes one: 209 goes to 239, not 210.
    const StepCase cases[] = {
        {100, 300, Step::Higher, 100, 110}, {100, 300, Step::Higher, 150, 180},
        {100, 300, Step::Higher, 180, 210}, {100, 300, Step::Higher, 210, 240},
        {100, 300, Step::Higher, 240, 260}, {100, 300, Step::Higher, 360, 390},
        {100, 300, Step::Higher, 30, 60},   {100, 300, Step::Higher, 0, 30},
        {100, 300, Step::Lower, 60, 30},    {100, 300, Step::Lower, 240, 210},
        {100, 300, Step::Lower, 250, 240},  {100, 300, Step::Lower, 100, 90},
        {100, 300, Step::Lower, 360, 340},  {100, 300, Step::Lower, 390, 360},
        {100, 300, Step::Lower, 500, 470},  {105, 315, Step::Higher, 150, 180},
        {105, 315, Step::Higher, 180, 210}, {105, 315, Step::Higher, 210, 240},
        {105, 315, Step::Higher, 240, 270}, {105, 315, Step::Lower, 270, 240},
        {250, 250, Step::Higher, 250, 260}, {250, 250, Step::Higher, 209, 239},
        {250, 250, Step::Lower, 210, 180},  {250, 250, Step::Lower, 211, 210},
    };
    for (Axis axis : {Axis::X, Axis::Y}) {
        for (const StepCase& c : cases) {
            auto area = AreaWithProfile(axis, c.start, c.end, 500);
            EXPECT_EQ(TakeStep(*area, axis, c.step, c.from), c.to)
                << (axis == Axis::X ? "x " : "y ") << c.start << "/" << c.end << " from " << c.from
                << (c.step == Step::Higher ? " up" : " down");
        }
    }
}

TEST(ProfileSteps, AlwaysMoveInTheAskedDirection) {
    // Arrays as no build leaves them: descending, constant, zig-zag.
    const Profile contents[] = {
        {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0},
        {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
        {0, 100, 10, 90, 20, 80, 30, 70, 40, 60, 50},
    };
    // Pairs each array with each, itself included, so the low and high halves may contradict each
    // other as well as be unsorted.
    for (const Profile& low : contents) {
        for (const Profile& high : contents) {
            RoutingArea area(10, 10);
            for (int i = 0; i < 11; ++i) {
                Access::xProfileLow(area)[i] = low[i];
                Access::xProfileHigh(area)[i] = high[i];
            }
            // The range reaches 40 beyond the stored values 0 ... 100 on both sides. Strict
            // progress matters to a search that repeats the step: a step returning its own start
            // would never end.
            for (int x = -40; x <= 140; ++x) {
                EXPECT_GT(area.NextHighestLocX2(x), x);
                EXPECT_LT(area.NextLowestLocX2(x), x);
            }
        }
    }
}

TEST(ProfileSteps, CoarseStepStopsAtTheIntRange) {
    auto area = AreaWithProfile(Axis::X, 100, 300, 500);
    // INT_MAX - 30 lands exactly on the limit and INT_MAX - 10 is cut short there. At the limit
    // itself the step returns its argument, so this is where strict progress ends.
    EXPECT_EQ(area->NextHighestLocX2(INT_MAX - 30), INT_MAX);
    EXPECT_EQ(area->NextHighestLocX2(INT_MAX - 10), INT_MAX);
    EXPECT_EQ(area->NextHighestLocX2(INT_MAX), INT_MAX);
    EXPECT_EQ(area->NextLowestLocX2(INT_MIN + 30), INT_MIN);
    EXPECT_EQ(area->NextLowestLocX2(INT_MIN + 10), INT_MIN);
    EXPECT_EQ(area->NextLowestLocX2(INT_MIN), INT_MIN);
}

}  // namespace
