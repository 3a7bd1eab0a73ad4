// GetSolutionPath against the reference search written step by step with the
// area's own step operations: two areas marked alike route the same streams
// one after another (each route an obstacle to the next), and after every
// route the two must agree on numPoints, on every point and on every byte
// of the bitmap.
//
// GRIDROUTE_DIFFERENTIAL_DRAWINGS sets the number of random drawings of each
// size (fewer for slow runs under sanitizers or valgrind).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/random_drawing.h"
#include "testing/reference_search.h"

namespace {

using gridroute::test::Drawing;
using gridroute::test::DrawingRecipe;
using gridroute::test::MakeRandomDrawing;
using gridroute::test::MarkDrawing;
using gridroute::test::ReferenceSolutionPath;
using gridroute::test::StreamEnds;
using A = RoutingAreaTestAccess;

// Room past the longest route, so that a longer one would show.
constexpr int kCapacity = kMaxRoutePoints + 8;
static_assert(kMaxRoutePoints == MAX_EXPANSIONS + 1, "the start, and a point per pass at most");

int DrawingsPerSize(int byDefault) {
    const char* set = std::getenv("GRIDROUTE_DIFFERENTIAL_DRAWINGS");
    if (set == nullptr || *set == '\0') return byDefault;
    return std::atoi(set);
}

struct Route {
    int numPoints = -1;
    std::vector<int> xs = std::vector<int>(kCapacity, -7);
    std::vector<int> ys = std::vector<int>(kCapacity, -7);
    std::vector<int> aux = std::vector<int>(kCapacity, -7);
};

// What a host does between InstallEndPoints and GetSolutionPath, alike on both areas.
using HostActions = std::function<void(RoutingArea&)>;

// Two areas marked alike: one routed by the reference search, one by the library.
class TwinAreas {
  public:
    TwinAreas(int width, int height) : reference(width, height), library(width, height) {}

    explicit TwinAreas(const Drawing& d) : TwinAreas(d.width, d.height) {
        MarkDrawing(reference, d);
        MarkDrawing(library, d);
    }

    void Mark(const std::function<void(RoutingArea&)>& marking) {
        marking(reference);
        marking(library);
    }

    // Routes the stream in both areas and checks that they agree, and that a
    // search from the end points alone adds at most one point per pass (so
    // that no route passes kMaxRoutePoints); returns the library's number of
    // points.
    int RouteAndCompare(const StreamEnds& e, int maxPoints = kCapacity,
                        const HostActions& host = nullptr) {
        Route expected;
        Route actual;
        reference.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
        library.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
        if (host) {
            host(reference);
            host(library);
        }
        referencePasses =
            ReferenceSolutionPath(reference, maxPoints, expected.numPoints, expected.xs.data(),
                                  expected.ys.data(), expected.aux.data());
        library.GetSolutionPath(maxPoints, actual.numPoints, actual.xs.data(), actual.ys.data(),
                                actual.aux.data());
        SCOPED_TRACE("stream (" + std::to_string(e.x1) + ", " + std::to_string(e.y1) + ") -> (" +
                     std::to_string(e.x2) + ", " + std::to_string(e.y2) + ")");
        EXPECT_EQ(actual.numPoints, expected.numPoints);
        EXPECT_EQ(actual.xs, expected.xs);
        EXPECT_EQ(actual.ys, expected.ys);
        EXPECT_EQ(actual.aux, expected.aux);
        EXPECT_TRUE(SameBitmap());
        EXPECT_TRUE(gridroute::test::IsIdle(library));
        if (!host) {
            EXPECT_LE(actual.numPoints, referencePasses + 1);
            EXPECT_LE(actual.numPoints, kMaxRoutePoints);
        }
        return actual.numPoints;
    }

    RoutingArea reference;
    RoutingArea library;
    int referencePasses = 0;  // passes of the reference search in the last route

  private:
    bool SameBitmap() {
        const int bytes = A::bitmapBytes(library);
        return bytes == A::bitmapBytes(reference) &&
               (bytes == 0 || std::memcmp(A::bitmap(library), A::bitmap(reference), bytes) == 0);
    }
};

// Routes every stream of the drawing in order; counts the routes found.
int RouteDrawing(const Drawing& d) {
    TwinAreas twins(d);
    int routed = 0;
    for (const StreamEnds& e : d.streams) {
        if (twins.RouteAndCompare(e) > 0) ++routed;
        if (::testing::Test::HasFailure()) break;
    }
    return routed;
}

struct SizeClass {
    const char* name;
    std::uint64_t seed;  // of the drawings, the same with every standard library
    int drawings;        // by default
    int minWidth, maxWidth, minHeight, maxHeight;
    int maxBlocks, maxExisting, maxStreams;
    int minBlockSide, maxBlockSide;
    int minRoutedPercent;  // of the streams, so that real routes are compared
};

// GoogleTest would otherwise print the parameter's bytes, padding included.
void PrintTo(const SizeClass& size, std::ostream* out) {
    *out << size.name;
}

class RandomDrawings : public ::testing::TestWithParam<SizeClass> {};

TEST_P(RandomDrawings, RouteAsTheReferenceSearch) {
    const SizeClass& size = GetParam();
    gridroute::test::DrawingRandom pick(size.seed);
    int routed = 0;
    int streams = 0;
    const int drawings = DrawingsPerSize(size.drawings);
    for (int i = 0; i < drawings && !HasFailure(); ++i) {
        DrawingRecipe recipe;
        recipe.seed = pick.Next();
        recipe.width = pick.Between(size.minWidth, size.maxWidth);
        recipe.height = pick.Between(size.minHeight, size.maxHeight);
        recipe.blocks = pick.Between(0, size.maxBlocks);
        recipe.existingStreams = pick.Between(0, size.maxExisting);
        recipe.streams = pick.Between(1, size.maxStreams);
        recipe.freeEndPercent = pick.Between(0, 40);
        recipe.minBlockSide = size.minBlockSide;
        recipe.maxBlockSide = size.maxBlockSide;
        SCOPED_TRACE("drawing " + std::to_string(i) + ": " + std::to_string(recipe.width) + " x " +
                     std::to_string(recipe.height) + ", seed " + std::to_string(recipe.seed));
        const Drawing d = MakeRandomDrawing(recipe);
        routed += RouteDrawing(d);
        streams += static_cast<int>(d.streams.size());
    }
    EXPECT_GE(routed * 100, streams * size.minRoutedPercent);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RandomDrawings,
    ::testing::Values(SizeClass{"tiny", 0x7411, 60, 1, 40, 1, 40, 2, 2, 4, 3, 8, 0},
                      SizeClass{"small", 0x5a11, 160, 40, 250, 30, 200, 8, 6, 6, 6, 40, 50},
                      SizeClass{"medium", 0x3ed1, 60, 250, 800, 200, 600, 20, 15, 8, 12, 80, 50},
                      SizeClass{"large", 0x1a76, 4, 1400, 1800, 900, 1100, 30, 30, 10, 20, 120,
                                50}),
    [](const ::testing::TestParamInfo<SizeClass>& info) { return std::string(info.param.name); });

// Streams with a fixed end point list, routed in order on one drawing.
struct StreamCase {
    const char* name;
    StreamEnds ends;
    int maxPoints;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

// Blocks of the drawing the stream cases are routed on: a block with a goal
// deep inside it, and a block right of a start near the left edge, whose only
// open neighbour lies outside the grid.
void MarkCaseDrawing(RoutingArea& a) {
    a.AddSolidRect(150, 330, 260, 100);
    a.AddSolidRect(4, 60, 90, 50);
    a.AddOrthoLine(100, 20, 100, 290);
}

class StreamCases : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StreamCases, RouteAsTheReferenceSearch) {
    const StreamCase& c = GetParam();
    TwinAreas twins(403, 300);
    twins.Mark(MarkCaseDrawing);
    twins.RouteAndCompare(c.ends, c.maxPoints);
    // A stream routed afterwards, around whatever the first one marked.
    twins.RouteAndCompare({20, 280, 380, 20});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamCases,
    ::testing::Values(StreamCase{"GoalEnclosedByABlock", {30, 40, 240, 180}, kCapacity},
                      StreamCase{"StartWithoutSuccessor", {3, 70, 300, 20}, kCapacity},
                      StreamCase{"StartIsTheGoal", {50, 30, 50, 30}, kCapacity},
                      StreamCase{"StartOnTheFreeGoalColumn", {70, FREE_COORD, 70, 280}, kCapacity},
                      StreamCase{"FirstEndFree", {20, FREE_COORD, 380, 280}, kCapacity},
                      StreamCase{"SecondEndFree", {20, 30, 390, FREE_COORD}, kCapacity},
                      StreamCase{"AcrossTheLine", {20, 150, 380, 30}, kCapacity},
                      StreamCase{"FewerPointsThanTheRoute", {20, 150, 380, 30}, 2},
                      StreamCase{"NoPoints", {20, 150, 380, 30}, 0},
                      StreamCase{"NegativeMaxPoints", {20, 150, 380, 30}, -3},
                      StreamCase{"BothEndsFree", {20, FREE_COORD, 380, FREE_COORD}, kCapacity},
                      StreamCase{"StartOutsideTheGrid", {-5, 10, 50, 50}, kCapacity},
                      StreamCase{"FreeGoalOutsideTheGrid", {500, FREE_COORD, 20, 20}, kCapacity},
                      StreamCase{"OnTheGridEdges", {0, 0, 402, 299}, kCapacity}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// A goal deep inside a block of a drawing whose lattice has more positions
// than the search has passes: the search runs all its passes and gives up.
TEST(DifferentialCases, GoalEnclosedByABlockUsesAllPasses) {
    TwinAreas twins(2000, 1400);
    twins.Mark([](RoutingArea& a) { a.AddSolidRect(850, 1150, 850, 550); });
    EXPECT_EQ(twins.RouteAndCompare({60, 80, 1000, 700}), 0);
    EXPECT_EQ(twins.referencePasses, MAX_EXPANSIONS);
    EXPECT_GT(twins.RouteAndCompare({60, 80, 1900, 1300}), 0);
}

// A path of the given positions, built as the search builds its paths.
Path* HostPath(RoutingArea& area, const std::vector<gridroute::test::Point>& points) {
    auto* p = new Path;
    for (const gridroute::test::Point& q : points)
        p->AddNode(new PositionLink(q.x, q.y), &area);
    return p;
}

struct HostCase {
    const char* name;
    void (*steps)(RoutingArea&);
};

void PrintTo(const HostCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case routes (20, 150) -> (380, 30) on the case drawing after the host
// has put paths into the open list or closed positions itself.
const HostCase HOST_CASES[] = {
    {"PathsHandedOver",
     [](RoutingArea& a) {
         a.AddPathToPaths(HostPath(a, {{200, 280}, {260, 280}}));
         a.AddPathToPaths(HostPath(a, {{20, 150}, {20, 120}, {60, 120}}));
     }},
    {"PathHoldingANodeThatIsNoPosition",
     [](RoutingArea& a) {
         // Its copies leave the node out: only they merge (200, 30) into a straight run.
         Path* p = HostPath(a, {{100, 30}});
         p->GetNodeList()->AddTail(new PointerLink());
         p->GetNodeList()->AddTail(new PositionLink(200, 30));
         a.AddPathToPaths(p);
         Path* q = HostPath(a, {{120, 200}});
         q->GetNodeList()->AddTail(new PointerLink());
         a.AddPathToPaths(q);
     }},
    {"EmptyPaths",
     [](RoutingArea& a) {
         a.AddPathToPaths(new Path);
         Path* p = HostPath(a, {{200, 280}});
         p->DeleteChildren();
         a.AddPathToPaths(p);
     }},
    {"CostChangedAfterHandingOver",
     [](RoutingArea& a) {
         Path* early = HostPath(a, {{390, 280}, {390, 200}});
         a.AddPathToPaths(early);
         a.AddPathToPaths(HostPath(a, {{120, 20}, {120, 60}}));
         a.AddPathToPaths(HostPath(a, {{300, 280}, {250, 280}}));
         early->Evaluate(0, 0, 0, 0, 0, 20, 0);  // now the dearest, still at the head
     }},
    {"PathAsARing",
     [](RoutingArea& a) {
         auto* p = new Path;
         p->GetNodeList()->AddTailCirc(new PositionLink(360, 280));
         p->GetNodeList()->AddTailCirc(new PositionLink(360, 260));
         a.AddPathToPaths(p);
     }},
    {"PathsEndingOutsideTheGrid",
     [](RoutingArea& a) {
         a.AddPathToPaths(HostPath(a, {{-15, 150}}));
         a.AddPathToPaths(HostPath(a, {{420, 60}}));
         a.AddPathToPaths(HostPath(a, {{200, 310}}));
     }},
    {"PathsOnTheGridEdges",
     [](RoutingArea& a) {
         a.AddPathToPaths(HostPath(a, {{210, 0}}));
         a.AddPathToPaths(HostPath(a, {{402, 150}}));
         a.AddPathToPaths(HostPath(a, {{0, 299}}));
     }},
    {"PositionsClosedByTheHost",
     [](RoutingArea& a) {
         PositionLink where(20, 150);
         PointerList children;
         a.GenerateChildren(&where, &children);
         PointerList* more = a.GenerateChildren4(&where);
         delete more;
         PositionLink elsewhere(200, 200);
         a.GenerateChildren(&elsewhere, &children);
     }},
};

class HostSteps : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostSteps, SearchStartsFromWhatTheListsHold) {
    TwinAreas twins(403, 300);
    twins.Mark(MarkCaseDrawing);
    twins.RouteAndCompare({20, 150, 380, 30}, kCapacity, GetParam().steps);
    twins.RouteAndCompare({380, 280, 20, FREE_COORD}, kCapacity, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostSteps, ::testing::ValuesIn(HOST_CASES),
                         [](const ::testing::TestParamInfo<HostCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DifferentialCases, WithoutArraysNothingIsWrittenOrMarked) {
    TwinAreas twins(200, 100);
    for (RoutingArea* a : {&twins.reference, &twins.library}) {
        a->InstallEndPoints(10, 10, 180, 90);
        int numPoints = -1;
        if (a == &twins.reference) {
            ReferenceSolutionPath(*a, kMaxRoutePoints, numPoints, nullptr, nullptr, nullptr);
        } else {
            a->GetSolutionPath(kMaxRoutePoints, numPoints, nullptr, nullptr, nullptr);
        }
        EXPECT_EQ(numPoints, 0);
    }
    twins.RouteAndCompare({10, 90, 180, 10});
}

}  // namespace
