// Blocks nested in blocks: the edits that nest them and what they refuse,
// and how a container routes: free ground to the streams with an end inside
// it, an obstacle to the others, a frame that keeps the streams between two
// of its ends inside, lanes whose borders bar nothing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "gridroute/diagram/diagram.h"

namespace {

using gridroute::BlockId;
using gridroute::Diagram;
using gridroute::End;
using gridroute::Point;
using gridroute::Rect;
using gridroute::RouteStatus;
using gridroute::Side;
using gridroute::Status;
using gridroute::StreamId;
using gridroute::Warning;
using gridroute::WarningKind;

bool Holds(const Rect& r, Point p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// The cells of a route, corner to corner.
std::vector<Point> Cells(const std::vector<Point>& points) {
    std::vector<Point> cells;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k == 0) {
            cells.push_back(points[0]);
            continue;
        }
        Point p = points[k - 1];
        const Point q = points[k];
        while (p != q) {
            p.x += (q.x > p.x) - (q.x < p.x);
            p.y += (q.y > p.y) - (q.y < p.y);
            cells.push_back(p);
        }
    }
    return cells;
}

// How many times the route enters the rectangle or starts in it: the runs of
// its cells inside.
int RunsInside(const std::vector<Point>& points, const Rect& r) {
    int runs = 0;
    bool inside = false;
    for (const Point& p : Cells(points)) {
        if (Holds(r, p) && !inside) ++runs;
        inside = Holds(r, p);
    }
    return runs;
}

// A pool P (two lanes L1 above L2) on a 400 x 300 grid, a task in each lane,
// a sub-process G in L2 with a start and an end event, and a block X outside
// the pool, below it.
struct Pool {
    Pool() {
        pool = diagram.AddBlock(kPool).id;
        lane1 = diagram.AddBlock({40, 40, 300, 70}, pool).id;
        lane2 = diagram.AddBlock({40, 110, 300, 90}, pool).id;
        task1 = diagram.AddBlock({70, 60, 40, 24}, lane1).id;
        task2 = diagram.AddBlock({70, 140, 40, 24}, lane2).id;
        sub = diagram.AddBlock(kSub, lane2).id;
        start = diagram.AddBlock({170, 150, 8, 8}, sub).id;
        end = diagram.AddBlock({260, 150, 8, 8}, sub).id;
        outside = diagram.AddBlock({200, 250, 40, 24}).id;
    }

    const std::vector<Point>& Route(StreamId id) {
        const auto result = diagram.GetResult(id);
        EXPECT_EQ(result->status, RouteStatus::Routed);
        return result->points;
    }

    static constexpr Rect kPool{40, 20, 300, 180};
    static constexpr Rect kSub{150, 125, 140, 60};
    Diagram diagram{400, 300};
    BlockId pool, lane1, lane2, task1, task2, sub, start, end, outside;
};

TEST(Nesting, EditsAnswerWhyANestingIsRefused) {
    Pool f;
    Diagram& d = f.diagram;
    EXPECT_EQ(d.AddBlock({0, 0, 10, 10}, BlockId{99}).status, Status::UnknownBlock);
    EXPECT_EQ(d.AddBlock({30, 30, 20, 20}, f.pool).status, Status::ParentNotContaining);
    EXPECT_EQ(d.AddBlock({390, 290, 20, 20}, f.pool).status, Status::BlockOutsideGrid);
    EXPECT_EQ(d.SetParent(f.pool, f.pool), Status::NestingCycle);
    EXPECT_EQ(d.SetParent(f.pool, f.start), Status::NestingCycle);
    EXPECT_EQ(d.SetParent(f.outside, f.pool), Status::ParentNotContaining);
    EXPECT_EQ(d.SetParent(f.task1, BlockId{99}), Status::UnknownBlock);
    EXPECT_EQ(d.GetParent(f.start), f.sub);
    EXPECT_EQ(d.GetParent(f.pool), std::nullopt);
    EXPECT_EQ(d.SetParent(f.task1, f.pool), Status::Ok);
    EXPECT_EQ(d.GetParent(f.task1), f.pool);
    EXPECT_EQ(d.SetParent(f.task1, std::nullopt), Status::Ok);
    EXPECT_EQ(d.GetParent(f.task1), std::nullopt);
}

TEST(Nesting, RemovingAContainerNestsItsChildrenInItsParent) {
    Pool f;
    ASSERT_EQ(f.diagram.RemoveBlock(f.sub), Status::Ok);
    EXPECT_EQ(f.diagram.GetParent(f.start), f.lane2);
    EXPECT_EQ(f.diagram.GetParent(f.end), f.lane2);
    ASSERT_EQ(f.diagram.RemoveBlock(f.pool), Status::Ok);
    EXPECT_EQ(f.diagram.GetParent(f.lane1), std::nullopt);
    EXPECT_EQ(f.diagram.GetParent(f.start), f.lane2);
}

TEST(Nesting, AMoveIsTakenAndANestingLeftBrokenIsAWarning) {
    Pool f;
    auto kinds = [&f] {
        std::vector<WarningKind> found;
        for (const Warning& w : f.diagram.Warnings())
            found.push_back(w.kind);
        return found;
    };
    // A child inside its parent overlaps it by design.
    EXPECT_EQ(kinds(), std::vector<WarningKind>{});
    ASSERT_EQ(f.diagram.MoveBlock(f.sub, 10, 210), Status::Ok);
    EXPECT_EQ(f.diagram.GetParent(f.sub), f.lane2);
    const std::vector<Warning> warnings = f.diagram.Warnings();
    ASSERT_EQ(kinds(), (std::vector<WarningKind>{WarningKind::ChildOutsideParent,
                                                 WarningKind::ChildOutsideParent,
                                                 WarningKind::ChildOutsideParent}));
    EXPECT_EQ(warnings[0].block, f.sub);
    EXPECT_EQ(warnings[0].otherBlock, f.lane2);
}

// One stream in the pool, as a case: its ends and what its route must do.
struct RouteCase {
    const char* name;
    std::function<StreamId(Pool&)> add;
    std::function<void(Pool&, const std::vector<Point>&)> check;
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class ContainerRoutes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(ContainerRoutes, RouteAsDrawn) {
    Pool f;
    const StreamId id = GetParam().add(f);
    f.diagram.Update();
    GetParam().check(f, f.Route(id));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContainerRoutes,
    ::testing::Values(
        RouteCase{"OutOfASubProcessCrossesEachFrameOnce",
                  [](Pool& f) {
                      return f.diagram
                          .AddStream(End::AtPort(f.start, Side::Bottom),
                                     End::AtPort(f.outside, Side::Top))
                          .id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      EXPECT_EQ(RunsInside(route, Pool::kSub), 1);
                      EXPECT_EQ(RunsInside(route, Pool::kPool), 1);
                  }},
        RouteCase{"InsideTheSubProcessStaysInsideRoundAWall",
                  [](Pool& f) {
                      // Over the top, out of the sub-process, is the short way.
                      EXPECT_EQ(f.diagram.AddBlock({215, 127, 6, 52}, f.sub).status, Status::Ok);
                      return f.diagram
                          .AddStream(End::AtPort(f.start, Side::Right),
                                     End::AtPort(f.end, Side::Left))
                          .id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      for (const Point& p : Cells(route))
                          EXPECT_TRUE(Holds(Pool::kSub, p));
                  }},
        RouteCase{"AcrossTheLanesStaysInThePoolAndGoesAroundTheSubProcess",
                  [](Pool& f) {
                      return f.diagram
                          .AddStream(End::AtPort(f.task1, Side::Right), End::AtPoint(300, 190))
                          .id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      for (const Point& p : Cells(route)) {
                          EXPECT_TRUE(Holds(Pool::kPool, p));
                          EXPECT_FALSE(Holds(Pool::kSub, p));
                      }
                  }},
        RouteCase{"IntoALaneThroughTheOtherLane",
                  [](Pool& f) {
                      return f.diagram
                          .AddStream(End::AtPort(f.outside, Side::Left),
                                     End::AtPort(f.task1, Side::Bottom))
                          .id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      // Up from below the pool, through the lower lane.
                      EXPECT_EQ(RunsInside(route, Pool::kPool), 1);
                      EXPECT_EQ(RunsInside(route, Rect{40, 110, 300, 90}), 1);
                  }},
        RouteCase{"PastAContainerGoesAround",
                  [](Pool& f) {
                      return f.diagram.AddStream(End::AtPoint(10, 100), End::AtPoint(380, 100)).id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      EXPECT_EQ(RunsInside(route, Pool::kPool), 0);
                  }},
        RouteCase{"FloatingOntoThePoolEndsOnItsFacingSide",
                  [](Pool& f) {
                      return f.diagram
                          .AddStream(End::AtPort(f.outside, Side::Top), End::Floating(f.pool))
                          .id;
                  },
                  [](Pool& f, const std::vector<Point>& route) {
                      EXPECT_EQ(f.diagram.GetResult(f.diagram.Order().back())->toPort->side,
                                Side::Bottom);
                      EXPECT_EQ(RunsInside(route, Pool::kPool), 1);
                      EXPECT_TRUE(Holds(Pool::kPool, route.back()));
                      EXPECT_EQ(route.back().y, 199);
                  }},
        // The pool and the lanes the ends lie in bar nothing when the
        // floating ends choose their sides: they face each other.
        RouteCase{"FloatingInOneLaneRunsStraight",
                  [](Pool& f) {
                      const BlockId other = f.diagram.AddBlock({230, 60, 40, 24}, f.lane1).id;
                      return f.diagram.AddStream(End::Floating(f.task1), End::Floating(other)).id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      EXPECT_EQ(route.size(), 2u);
                  }},
        RouteCase{"FloatingFromLaneToLaneRunsStraight",
                  [](Pool& f) {
                      return f.diagram.AddStream(End::Floating(f.task1), End::Floating(f.task2)).id;
                  },
                  [](Pool&, const std::vector<Point>& route) { EXPECT_EQ(route.size(), 2u); }},
        RouteCase{"ToTheSubProcessItselfEndsOnItsSide",
                  [](Pool& f) {
                      return f.diagram
                          .AddStream(End::AtPort(f.task2, Side::Right),
                                     End::AtPort(f.sub, Side::Left))
                          .id;
                  },
                  [](Pool&, const std::vector<Point>& route) {
                      EXPECT_EQ(route.back(), (Point{150, 155}));
                      const std::vector<Point> cells = Cells(route);
                      for (std::size_t k = 0; k + 1 < cells.size(); ++k)
                          EXPECT_FALSE(Holds(Pool::kSub, cells[k]));
                  }}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The same container bars a stream with no end inside it and is free ground
// to one with an end inside: that one runs straight through its frame.
TEST(ContainerRoutes, TheContainerOfAnEndIsFreeGroundAndOtherwiseABlock) {
    Diagram d(200, 120);
    const Rect box{60, 20, 80, 80};
    const BlockId container = d.AddBlock(box).id;
    ASSERT_EQ(d.AddBlock({90, 50, 20, 20}, container).status, Status::Ok);
    const StreamId past = d.AddStream(End::AtPoint(20, 60), End::AtPoint(180, 60)).id;
    const StreamId out = d.AddStream(End::AtPoint(70, 30), End::AtPoint(180, 30)).id;
    d.Update();
    EXPECT_EQ(RunsInside(d.GetResult(past)->points, box), 0);
    EXPECT_EQ(d.GetResult(out)->points, (std::vector<Point>{{70, 30}, {180, 30}}));
}

}  // namespace
