/*
 * Pins the anchor point that PlaceTag computes for a tag beside a route, which it receives as
 * parallel x and y arrays and a count. The short form is tested from the points alone; the long
 * form also takes two sizes and two rule flags, and for a vertical route of two points its answer
 * depends on which cells of the area are occupied. Tables of cases feed the parameterized tests,
 * and a separate test covers null arrays in both forms.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <utility>
#include <vector>

#include "gridroute/gridroute.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Splits the readable point pairs into the two arrays PlaceTag takes. The vectors own the storage,
// so a Route must outlive the call that gets their data() pointers. With no points those pointers
// may be null.
struct Route {
    explicit Route(const Points& points) {
        for (const auto& p : points) {
            xs.push_back(p.first);
            ys.push_back(p.second);
        }
    }
    int size() const { return static_cast<int>(xs.size()); }
    std::vector<int> xs;
    std::vector<int> ys;
};

// No case expects this value, so an output that PlaceTag leaves untouched fails the comparison.
constexpr int kUnwritten = 12345;

struct ShortCase {
    const char* name;
    Points points;
    int numPoints;  // passed as given, so that 0 and negative counts can be tried
    int tagX, tagY;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceTagShort : public ::testing::TestWithParam<ShortCase> {};

TEST_P(PlaceTagShort, GivesAnchor) {
    const ShortCase& c = GetParam();
    Route route(c.points);
    // A default-constructed area is enough here, since the expected anchors follow from the points
    // alone.
    RoutingArea area;
    int tagX = kUnwritten, tagY = kUnwritten;
    area.PlaceTag(c.numPoints, route.xs.data(), route.ys.data(), tagX, tagY);
    EXPECT_EQ(tagX, c.tagX);
    EXPECT_EQ(tagY, c.tagY);
}

// The expected anchor is 10 right of the smaller x and 8 above the segment with the largest x
// extent, the earliest winning a tie. LaterLongerWins has extents 10, 0 and 40, so it gives (10 +
// 10, 5 - 8) = (20, -3). Two points on a vertical give x + 10 and the halved sum of the y values,
// (10 + 51) / 2 = 30. Sums wrap at 32 bits, but extents are compared exactly: INT_MAX to INT_MIN
// must not shrink to -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTagShort,
    ::testing::Values(
        ShortCase{"OneHorizontal", {{0, 50}, {100, 50}}, 2, 10, 42},
        ShortCase{"LeftwardSegmentUsesSmallerX", {{100, 50}, {0, 50}}, 2, 10, 42},
        ShortCase{"EarliestOfEqualExtents", {{0, 0}, {20, 0}, {20, 30}, {0, 30}}, 4, 10, -8},
        ShortCase{"LaterLongerWins", {{0, 0}, {10, 0}, {10, 5}, {50, 5}}, 4, 20, -3},
        ShortCase{"OnlyXExtentCounts", {{0, 0}, {5, 500}, {25, 500}}, 3, 15, 492},
        ShortCase{"VerticalThreePoints", {{5, 0}, {5, 40}, {5, 80}}, 3, 0, 0},
        ShortCase{"RepeatedPointNeverChosen", {{3, 3}, {3, 3}, {3, 3}}, 3, 0, 0},
        ShortCase{"VerticalTwoPoints", {{5, 10}, {5, 51}}, 2, 15, 30},
        ShortCase{"HalvingTruncatesTowardZero", {{5, -3}, {5, -4}}, 2, 15, -3},
        ShortCase{"SinglePoint", {{7, 9}}, 1, 17, 1}, ShortCase{"NoPoints", {}, 0, 0, 0},
        ShortCase{"NegativeCount", {{7, 9}}, -1, 0, 0},
        ShortCase{"ExtentExactBeyond32Bits",
                  {{INT_MAX, 1}, {INT_MIN, 1}, {-1000, 2}},
                  3,
                  INT_MIN + 10,
                  -7},
        ShortCase{"LeftPlusGapWraps", {{INT_MAX, 0}, {INT_MAX - 5, 0}}, 2, INT_MIN + 4, -8},
        ShortCase{"LiftWraps", {{0, INT_MIN}, {1, INT_MIN}}, 2, 10, INT_MAX - 7},
        ShortCase{"HalvingSumWraps", {{5, INT_MAX}, {5, INT_MAX}}, 2, 15, -1}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return info.param.name; });

struct RuleCase {
    const char* name;
    Points points;
    int tagSizeA, tagSizeB;
    bool leftwardRule, rightwardRule;
    int tagX, tagY;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceTagRules : public ::testing::TestWithParam<RuleCase> {};

// Where the tag fits, x is the left end of the longest segment plus 40. Otherwise it is that left
// end plus the signed run of the route's last segment, minus 40 and the tag's width: for 0 to 50
// and width 30, 0 + 50 - 70 = -20. A run of 70 just fits, and 69 gives -1.
TEST_P(PlaceTagRules, GivesAnchor) {
    const RuleCase& c = GetParam();
    Route route(c.points);
    RoutingArea area(200, 200);
    int tagX = kUnwritten, tagY = kUnwritten;
    // The flags decide when the second formula applies. With the leftward rule alone it shows for
    // last runs of zero or less: -100 gives -170 and 0 gives -70. With the rightward rule alone it
    // shows for short positive runs, even when the longest segment is an earlier one: a last run
    // of 30 gives -40.
    area.PlaceTag(route.size(), route.xs.data(), route.ys.data(), c.tagSizeA, c.tagSizeB, tagX,
                  tagY, c.leftwardRule, c.rightwardRule);
    EXPECT_EQ(tagX, c.tagX);
    EXPECT_EQ(tagY, c.tagY);
}

// Sizes 10 and 5 give a tag 30 cells wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTagRules,
    ::testing::Values(
        RuleCase{"FitsBothFalse", {{0, 50}, {100, 50}}, 10, 5, false, false, 40, 40},
        RuleCase{"FitsBothTrue", {{0, 50}, {100, 50}}, 10, 5, true, true, 40, 40},
        RuleCase{"FitsExactly", {{0, 50}, {70, 50}}, 10, 5, false, false, 40, 40},
        RuleCase{"OneShortOfFitting", {{0, 50}, {69, 50}}, 10, 5, false, false, -1, 40},
        RuleCase{"TightBothFalse", {{0, 50}, {50, 50}}, 10, 5, false, false, -20, 40},
        RuleCase{"TightBothTrue", {{0, 50}, {50, 50}}, 10, 5, true, true, -20, 40},
        RuleCase{"TightRightwardAlone", {{0, 50}, {50, 50}}, 10, 5, false, true, -20, 40},
        RuleCase{"RightRunLeftwardAlone", {{0, 50}, {50, 50}}, 10, 5, true, false, 40, 40},
        RuleCase{"LeftRunBothFalse", {{100, 50}, {0, 50}}, 10, 5, false, false, 40, 40},
        RuleCase{"LeftRunLeftwardAlone", {{100, 50}, {0, 50}}, 10, 5, true, false, -170, 40},
        RuleCase{"LeftRunRightwardAlone", {{100, 50}, {0, 50}}, 10, 5, false, true, 40, 40},
        RuleCase{"NotLastBothFalse", {{0, 50}, {100, 50}, {100, 90}}, 10, 5, false, false, 40, 40},
        RuleCase{
            "ZeroRunRightwardAlone", {{0, 50}, {100, 50}, {100, 90}}, 10, 5, false, true, 40, 40},
        RuleCase{
            "ZeroRunLeftwardAlone", {{0, 50}, {100, 50}, {100, 90}}, 10, 5, true, false, -70, 40},
        RuleCase{"SlantedLastBothFalse", {{0, 50}, {50, 60}}, 10, 5, false, false, 40, 40},
        RuleCase{"SlantedLastRightwardAlone", {{0, 50}, {50, 60}}, 10, 5, false, true, -20, 40},
        RuleCase{"RightwardTightOnEarlierSegment",
                 {{0, 50}, {100, 50}, {100, 60}, {130, 60}},
                 10,
                 5,
                 false,
                 true,
                 -40,
                 40},
        RuleCase{"EarlierSegmentBothFalse",
                 {{0, 50}, {100, 50}, {100, 60}, {130, 60}},
                 10,
                 5,
                 false,
                 false,
                 40,
                 40},
        RuleCase{"WidthTruncatesTowardZero", {{0, 50}, {39, 50}}, -1, 1, false, false, -1, 40},
        RuleCase{"VerticalThreePoints", {{5, 0}, {5, 40}, {5, 80}}, 10, 5, false, false, 15, 40},
        RuleCase{"SinglePoint", {{7, 9}}, 10, 5, false, false, 17, 1},
        RuleCase{"NoPoints", {}, 10, 5, false, false, 0, 0},
        RuleCase{"WidthProductWraps", {{0, 50}, {40, 50}}, 65536, 65536, false, false, 40, 40},
        RuleCase{"LastRunAndOffsetWrap",
                 {{INT_MAX, 50}, {INT_MIN, 50}},
                 10,
                 5,
                 false,
                 false,
                 INT_MAX - 68,
                 40}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

struct VerticalPairCase {
    const char* name;
    Points points;
    Points occupied;
    int tagY;
};

void PrintTo(const VerticalPairCase& c, std::ostream* os) {
    *os << c.name;
}

class PlaceTagVerticalPair : public ::testing::TestWithParam<VerticalPairCase> {};

TEST_P(PlaceTagVerticalPair, ReadsBitmap) {
    const VerticalPairCase& c = GetParam();
    Route route(c.points);
    // The grid is small enough for the cases with y = 500 or x = -5 to lie outside it.
    RoutingArea area(100, 100);
    for (const auto& cell : c.occupied)
        area.FillInSpace(cell.first, cell.second);
    int tagX = kUnwritten, tagY = kUnwritten;
    area.PlaceTag(2, route.xs.data(), route.ys.data(), 10, 5, tagX, tagY, false, false);
    EXPECT_EQ(tagX, route.xs[0] + 10);
    EXPECT_EQ(tagY, c.tagY);
}

// The tag takes the second point's y unless that cell is blocked and the first is free; then it
// takes the halved sum, (10 + 51) / 2 = 30. A cell outside the grid counts as blocked, so y = 500
// gives (10 + 500) / 2 = 255, and both points outside give the second y again.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceTagVerticalPair,
    ::testing::Values(VerticalPairCase{"BothFree", {{5, 10}, {5, 51}}, {}, 51},
                      VerticalPairCase{"SecondOccupied", {{5, 10}, {5, 51}}, {{5, 51}}, 30},
                      VerticalPairCase{"FirstOccupied", {{5, 10}, {5, 51}}, {{5, 10}}, 51},
                      VerticalPairCase{"BothOccupied", {{5, 10}, {5, 51}}, {{5, 10}, {5, 51}}, 51},
                      VerticalPairCase{"SecondOutsideGrid", {{5, 10}, {5, 500}}, {}, 255},
                      VerticalPairCase{"FirstOutsideGrid", {{-5, 10}, {-5, 51}}, {}, 51},
                      VerticalPairCase{"HalvingTruncates", {{5, 10}, {5, -11}}, {}, 0}),
    [](const ::testing::TestParamInfo<VerticalPairCase>& info) { return info.param.name; });

TEST(PlaceTagNullArrays, GiveOriginInBothForms) {
    int coords[] = {0, 100};
    int* nullArray = nullptr;
    const std::pair<int*, int*> arrays[] = {{nullArray, coords}, {coords, nullArray}};
    RoutingArea area(200, 200);
    for (const auto& a : arrays) {
        int tagX = kUnwritten, tagY = kUnwritten;
        area.PlaceTag(2, a.first, a.second, tagX, tagY);
        EXPECT_EQ(tagX, 0);
        EXPECT_EQ(tagY, 0);
        // Reset, so that the long form cannot pass on the zeros the short form just wrote.
        tagX = tagY = kUnwritten;
        area.PlaceTag(2, a.first, a.second, 10, 5, tagX, tagY, false, true);
        EXPECT_EQ(tagX, 0);
        EXPECT_EQ(tagY, 0);
    }
}

}  // namespace
