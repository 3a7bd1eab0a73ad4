// What a search tells its observer: the same route with or without one, and
// a route that no change of unreported cells can alter.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/search_observer.h"
#include "grid/area_internals.h"
#include "gridroute/gridroute.h"
#include "search/route_search.h"
#include "testing/random_drawing.h"

namespace {

struct Box {
    int xMin, xMax, yMax, yMin;
};

class Recorder final : public gridroute::SearchObserver {
  public:
    void StepMeasured(int x1, int y1, int x2, int y2) override {
        steps.push_back({x1, y1, x2, y2});
    }
    void CellsRead(int xMin, int xMax, int yMax, int yMin) override {
        boxes.push_back({xMin, xMax, yMax, yMin});
    }

    // True when a change of the cell could change what the search read.
    bool MayRead(const gridroute::BitmapView& grid, int x, int y) const {
        for (const gridroute::test::Segment& s : steps) {
            if (gridroute::StepMayRead(grid, s.x1, s.y1, s.x2, s.y2, x, y)) return true;
        }
        for (const Box& b : boxes) {
            if (x >= b.xMin && x <= b.xMax && y >= b.yMin && y <= b.yMax) return true;
        }
        return false;
    }

    std::vector<gridroute::test::Segment> steps;
    std::vector<Box> boxes;
};

struct Route {
    int numPoints = 0;
    std::vector<int> xs = std::vector<int>(kMaxRoutePoints);
    std::vector<int> ys = std::vector<int>(kMaxRoutePoints);
    std::vector<int> aux = std::vector<int>(kMaxRoutePoints);
    bool operator==(const Route& o) const {
        return numPoints == o.numPoints && xs == o.xs && ys == o.ys;
    }
};

Route Solve(RoutingArea& area, const gridroute::test::StreamEnds& e,
            gridroute::SearchObserver* observer) {
    Route r;
    area.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
    gridroute::SolveRoute(area, kMaxRoutePoints, r.numPoints, r.xs.data(), r.ys.data(),
                          r.aux.data(), observer);
    return r;
}

std::vector<unsigned char> Cells(RoutingArea& area) {
    const gridroute::BitmapView v = RoutingAreaInternals::Bitmap(area);
    return std::vector<unsigned char>(v.bytes, v.bytes + v.bitmapBytes);
}

void Restore(RoutingArea& area, const std::vector<unsigned char>& cells) {
    if (!cells.empty())
        std::memcpy(RoutingAreaInternals::Bitmap(area).bytes, cells.data(), cells.size());
}

// Cells just outside a reported region, where a reach too short would show.
std::vector<gridroute::test::Point> CellsAround(const Recorder& seen, int width, int height,
                                                gridroute::test::DrawingRandom& pick) {
    std::vector<Box> regions = seen.boxes;
    for (const gridroute::test::Segment& s : seen.steps) {
        const gridroute::CellBox b = gridroute::StepReadBox(s.x1, s.y1, s.x2, s.y2);
        regions.push_back({static_cast<int>(b.xMin), static_cast<int>(b.xMax),
                           static_cast<int>(b.yMax), static_cast<int>(b.yMin)});
    }
    std::vector<gridroute::test::Point> cells;
    for (const Box& b : regions) {
        for (int i = 0; i < 12; ++i) {
            const int x = pick.Between(b.xMin - 3, b.xMax + 3);
            const int y = pick.Between(b.yMin - 3, b.yMax + 3);
            if (x >= 0 && x < width && y >= 0 && y < height) cells.push_back({x, y});
        }
    }
    return cells;
}

// Each stream of random drawings is routed with an observer, on the drawing
// as it is and again with cells just outside the reported regions filled,
// those the reports may read left alone: the route must not change. Widths
// that are whole bytes make the last column's neighbours read the next row.
TEST(SearchObserver, UnreportedCellsDoNotChangeTheRoute) {
    gridroute::test::DrawingRandom pick(2024);
    int filled = 0;
    for (int d = 0; d < 24 && !HasFailure(); ++d) {
        gridroute::test::DrawingRecipe recipe;
        recipe.seed = pick.Next();
        recipe.width = pick.Percent(50) ? 8 * pick.Between(8, 40) : pick.Between(60, 320);
        recipe.height = pick.Between(50, 240);
        recipe.blocks = pick.Between(0, 8);
        recipe.existingStreams = pick.Between(0, 6);
        recipe.streams = pick.Between(1, 5);
        const gridroute::test::Drawing drawing = gridroute::test::MakeRandomDrawing(recipe);
        RoutingArea area(drawing.width, drawing.height);
        RoutingArea changed(drawing.width, drawing.height);
        gridroute::test::MarkDrawing(area, drawing);
        const gridroute::BitmapView grid = RoutingAreaInternals::Bitmap(area);
        for (const gridroute::test::StreamEnds& e : drawing.streams) {
            std::vector<unsigned char> altered = Cells(area);
            Recorder seen;
            const Route route = Solve(area, e, &seen);
            for (const gridroute::test::Point& c :
                 CellsAround(seen, drawing.width, drawing.height, pick)) {
                if (seen.MayRead(grid, c.x, c.y)) continue;
                altered[gridroute::CellByteIndex(c.x, c.y, grid.paddedWidth)] |=
                    gridroute::CellMask(c.x);
                ++filled;
            }
            Restore(changed, altered);
            SCOPED_TRACE("drawing " + std::to_string(d) + ", stream (" + std::to_string(e.x1) +
                         ", " + std::to_string(e.y1) + ") -> (" + std::to_string(e.x2) + ", " +
                         std::to_string(e.y2) + ")");
            EXPECT_TRUE(Solve(changed, e, nullptr) == route);
        }
    }
    EXPECT_GT(filled, 0);
}

// The observer watches and changes nothing: routes, bitmaps and the idle
// area after the search are those of GetSolutionPath.
TEST(SearchObserver, SearchRunsTheSameWithAnObserver) {
    const gridroute::test::Drawing drawing = gridroute::test::MakeRandomDrawing({});
    RoutingArea watched(drawing.width, drawing.height);
    RoutingArea plain(drawing.width, drawing.height);
    gridroute::test::MarkDrawing(watched, drawing);
    gridroute::test::MarkDrawing(plain, drawing);
    for (const gridroute::test::StreamEnds& e : drawing.streams) {
        Recorder seen;
        const Route withObserver = Solve(watched, e, &seen);
        Route without;
        plain.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
        plain.GetSolutionPath(kMaxRoutePoints, without.numPoints, without.xs.data(),
                              without.ys.data(), without.aux.data());
        EXPECT_TRUE(withObserver == without);
        EXPECT_EQ(Cells(watched), Cells(plain));
        if (withObserver.numPoints > 1) {
            EXPECT_FALSE(seen.steps.empty());
        }
    }
}

// An end point whose port only the farthest probes find: every cell around
// it is solid but two diagonal cells kPortProbeReach away. The reported box
// holds them.
TEST(SearchObserver, ReportsTheFarthestPortProbes) {
    RoutingArea area(100, 100);
    area.AddSolidRect(30, 70, 70, 30);
    const int reach = gridroute::kPortProbeReach;
    area.ClearSpace(50 + reach, 50 + reach);
    area.ClearSpace(50 + reach, 50 - reach);
    ASSERT_EQ(area.GetPortLoc(50, 50), DIR_POS_X);
    Recorder seen;
    Solve(area, {50, 50, 90, 90}, &seen);
    bool covered = false;
    for (const Box& b : seen.boxes) {
        covered = covered || (b.xMax >= 50 + reach && b.yMax >= 50 + reach && b.yMin <= 50 - reach);
    }
    EXPECT_TRUE(covered);
}

struct ReadCase {
    const char* name;
    int width;
    gridroute::test::Segment step;
    int x, y;
    bool mayRead;
};

// GoogleTest would otherwise print the case's bytes, padding included.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class StepReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(StepReads, CoverTheReachOfTheMeasure) {
    const ReadCase& c = GetParam();
    RoutingArea area(c.width, 50);
    EXPECT_EQ(gridroute::StepMayRead(RoutingAreaInternals::Bitmap(area), c.step.x1, c.step.y1,
                                     c.step.x2, c.step.y2, c.x, c.y),
              c.mayRead);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepReads,
    ::testing::Values(ReadCase{"Across", 60, {10, 20, 30, 20}, 20, 29, true},
                      ReadCase{"PastTheReachAcross", 60, {10, 20, 30, 20}, 20, 30, false},
                      ReadCase{"OneBeyondTheEnd", 60, {10, 20, 30, 20}, 31, 21, true},
                      ReadCase{"TwoBeyondTheEnd", 60, {10, 20, 30, 20}, 32, 20, false},
                      ReadCase{"VerticalAcross", 60, {10, 20, 10, 30}, 1, 25, true},
                      ReadCase{"VerticalAlong", 60, {10, 20, 10, 30}, 10, 32, false},
                      // Column 64 of row 20 is bit 0 of row 21 when rows are 64 bits.
                      ReadCase{"LastColumnReadsTheNextRow", 64, {63, 20, 63, 30}, 0, 32, true},
                      ReadCase{
                          "PaddedRowsDoNotReachTheNextRow", 60, {59, 20, 59, 30}, 0, 32, false}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
