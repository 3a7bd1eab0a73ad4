// The step statistics, measured cell by cell by the area's GetStats and word
// by word by the engine's MeasureStep: one case table for both, and the two
// side by side on random bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/step_stats.h"
#include "grid/area_internals.h"
#include "gridroute/gridroute.h"
#include "testing/random_drawing.h"
#include "testing/step_cases.h"

namespace {

using gridroute::test::Measure;
using gridroute::test::Stats;

// Measures steps with a point outside the grid as the search layer does.
class CellwiseHost final : public gridroute::SearchHost {
  public:
    explicit CellwiseHost(RoutingArea& area) : area(area) {}
    gridroute::StepStats MeasureCellwise(int x1, int y1, int x2, int y2) override {
        ++calls;
        const Stats s = Measure(area, x1, y1, x2, y2);
        return {s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen};
    }
    void ReadOpenPath(Link*, gridroute::PathCost&, PointerList*& nodes) override {
        nodes = nullptr;
    }

    int calls = 0;

  private:
    RoutingArea& area;
};

Stats ByEngine(RoutingArea& area, int x1, int y1, int x2, int y2) {
    CellwiseHost host(area);
    const gridroute::GridView grid{RoutingAreaInternals::Bitmap(area),
                                   RoutingAreaInternals::GoalOf(area), &host};
    const gridroute::StepStats s = gridroute::MeasureStep(grid, x1, y1, x2, y2);
    return {s.pathLen, s.nearLen, s.blkXLen, s.strCLen, s.strXLen};
}

Stats ByArea(RoutingArea& area, int x1, int y1, int x2, int y2) {
    return Measure(area, x1, y1, x2, y2);
}

struct StepMeasure {
    const char* name;
    Stats (*measure)(RoutingArea&, int, int, int, int);
};

// GoogleTest would otherwise print the case's bytes, padding included.
void PrintTo(const StepMeasure& c, std::ostream* os) {
    *os << c.name;
}

class StepStatsTable : public ::testing::TestWithParam<StepMeasure> {};

TEST_P(StepStatsTable, MeasuresEachCase) {
    for (const gridroute::test::StatsCase& c : gridroute::test::StepCases()) {
        RoutingArea area(gridroute::test::kStepCaseSize, gridroute::test::kStepCaseSize);
        c.setup(area);
        gridroute::test::SetGoal(area, c.endMode, c.endX, c.endY);
        EXPECT_EQ(GetParam().measure(area, c.x1, c.y1, c.x2, c.y2), c.expected) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Measures, StepStatsTable,
                         ::testing::Values(StepMeasure{"GetStats", ByArea},
                                           StepMeasure{"MeasureStep", ByEngine}),
                         [](const ::testing::TestParamInfo<StepMeasure>& info) {
                             return std::string(info.param.name);
                         });

// A random goal and random axis-parallel steps anywhere in the grid of
// `area`, chunk-long ones included: the engine measures every step itself,
// exactly as the area does.
void ExpectRandomStepsAgree(gridroute::test::DrawingRandom& pick, RoutingArea& area, int width,
                            int height) {
    const int endMode = pick.Percent(30) ? DIR_POS_X : DIR_NONE;
    gridroute::test::SetGoal(area, endMode, pick.Between(-3, width + 3),
                             endMode == DIR_NONE ? pick.Between(-3, height + 3) : FREE_COORD);
    CellwiseHost host(area);
    for (int step = 0; step < 40; ++step) {
        const int x1 = pick.Between(0, width - 1);
        const int y1 = pick.Between(0, height - 1);
        const bool horizontal = pick.Percent(50);
        const int x2 = horizontal ? pick.Between(0, width - 1) : x1;
        const int y2 = horizontal ? y1 : pick.Between(0, height - 1);
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", step (" +
                     std::to_string(x1) + ", " + std::to_string(y1) + ") -> (" +
                     std::to_string(x2) + ", " + std::to_string(y2) + ")");
        ASSERT_EQ(ByEngine(area, x1, y1, x2, y2), ByArea(area, x1, y1, x2, y2));
    }
}

// Random bitmaps of widths around whole bytes and words.
TEST(StepStatsRandom, EngineAgreesWithTheArea) {
    gridroute::test::DrawingRandom pick(0x5eed);
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        const int width = pick.Between(1, 140);
        const int height = pick.Between(1, 140);
        RoutingArea area(width, height);
        const int density = pick.Between(0, 60);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pick.Percent(density)) area.FillInSpace(x, y);
            }
        }
        ExpectRandomStepsAgree(pick, area, width, height);
    }
}

// Open ground with a few obstacles: a vertical step passes over runs of rows
// with nothing near its column, broken where an obstacle comes near.
TEST(StepStatsRandom, EngineAgreesInOpenGround) {
    gridroute::test::DrawingRandom pick(0x0be2);
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        const int width = pick.Between(1, 140);
        const int height = pick.Between(1, 140);
        RoutingArea area(width, height);
        const int obstacles = pick.Between(1, 40);
        for (int i = 0; i < obstacles; ++i)
            area.FillInSpace(pick.Between(0, width - 1), pick.Between(0, height - 1));
        ExpectRandomStepsAgree(pick, area, width, height);
    }
}

// Steps the engine does not measure itself go to the host, cell by cell.
TEST(StepStatsRandom, StepsLeavingTheGridGoToTheHost) {
    RoutingArea area(50, 40);
    area.AddSolidRect(10, 20, 30, 10);
    gridroute::test::SetGoal(area, DIR_NONE, 45, 35);
    CellwiseHost host(area);
    const gridroute::GridView grid{RoutingAreaInternals::Bitmap(area),
                                   RoutingAreaInternals::GoalOf(area), &host};
    const struct {
        int x1, y1, x2, y2;
    } steps[] = {{-5, 20, 30, 20}, {30, 20, 30, 70}, {3, 3, 9, 9}, {7, 7, 7, 7}};
    for (const auto& s : steps) {
        const int before = host.calls;
        const gridroute::StepStats m = gridroute::MeasureStep(grid, s.x1, s.y1, s.x2, s.y2);
        EXPECT_EQ(host.calls, before + 1);
        EXPECT_EQ((Stats{m.pathLen, m.nearLen, m.blkXLen, m.strCLen, m.strXLen}),
                  ByArea(area, s.x1, s.y1, s.x2, s.y2));
    }
}

}  // namespace
