/*
 * Checks Path on its own: how added positions become corner nodes and running statistics, and how
 * paths are read out, reversed, copied and emptied. Tests that measure steps first set a goal in
 * the fixture's area, then add positions, because each AddNode measures its step and the distance
 * left against the goal of that moment. NodesOf and ParamsOf then turn the path into plain values
 * that can be compared, also after the path itself has changed or been deleted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/area_access.h"

namespace {

using Access = RoutingAreaTestAccess;
using Points = std::vector<std::pair<int, int>>;

// The fields stand in the order GetParams and Evaluate use, so the brace lists in the tests read
// as eval, three lengths, two line counts, nodes, distance.
struct Params {
    int eval, pathLen, nearLen, blkXLen, strCLen, strXLen, numNodes, distance;
    bool operator==(const Params& o) const {
        return eval == o.eval && pathLen == o.pathLen && nearLen == o.nearLen &&
               blkXLen == o.blkXLen && strCLen == o.strCLen && strXLen == o.strXLen &&
               numNodes == o.numNodes && distance == o.distance;
    }
};

Params ParamsOf(Path& p) {
    Params r{};
    p.GetParams(r.eval, r.pathLen, r.nearLen, r.blkXLen, r.strCLen, r.strXLen, r.numNodes,
                r.distance);
    return r;
}

// Needs a path that still has its list: after DeleteChildren GetNodeList returns null, and this
// loop would use it.
Points NodesOf(Path& p) {
    Points points;
    PointerList* list = p.GetNodeList();
    for (Link* n = list->GetFirst(); n != nullptr; n = list->GetNext(n)) {
        int x, y;
        // The cast holds because the tests put nothing but PositionLink objects into a path.
        static_cast<PositionLink*>(n)->GetData(x, y);
        points.emplace_back(x, y);
    }
    return points;
}

// An empty 100 x 100 area whose goal the test chooses. Routes are kept off
// the grid's edge, so that every step has nearness 0 and no traversals.
class PathTest : public ::testing::Test {
  protected:
    RoutingArea area{100, 100};
    // Writes the goal fields directly, without installing end points. It has to come before the
    // positions are added, since statistics already taken are not measured again.
    void SetGoal(int endMode, int endX, int endY) {
        Access::endMode(area) = endMode;
        Access::endX(area) = endX;
        Access::endY(area) = endY;
    }
    // The path takes over each new node, so the tests delete none that it accepted.
    void Build(Path& p, const Points& points) {
        for (const auto& pt : points)
            p.AddNode(new PositionLink(pt.first, pt.second), &area);
    }
};

// State after one AddNode. The four statistics left out are expected to be 0.
struct Expected {
    Points nodes;
    int pathLen, numNodes, distance, eval;
};

// The worked example (0, 0), (10, 0), (15, 0), (15, 5) toward (20, 5),
// shifted by (20, 20) away from the grid's edge.
TEST_F(PathTest, AddNodeMergesStraightRunsAndEvaluates) {
    struct ModeCase {
        int endMode, endY;
        Expected steps[3];
    };
    // The first three corners lie on one row, so the third replaces the second as the end of the
    // run, and only the fourth adds a node.
    const Points corners = {{20, 20}, {30, 20}, {35, 20}, {35, 25}};
    // With the goal at (40, 25), the step to (30, 20) has length 10 and leaves 10 + 5 = 15, so
    // eval is 2 * (10 + 15) + 300 = 350. With a free row only the 10 columns count, giving 2 * (10
    // + 10) + 300 = 340.
    const ModeCase cases[] = {
        {DIR_NONE,
         25,
         {{{{20, 20}, {30, 20}}, 10, 1, 15, 350},
          {{{20, 20}, {35, 20}}, 15, 1, 10, 350},
          {{{20, 20}, {35, 20}, {35, 25}}, 20, 2, 5, 650}}},
        {DIR_POS_X,
         FREE_COORD,
         {{{{20, 20}, {30, 20}}, 10, 1, 10, 340},
          {{{20, 20}, {35, 20}}, 15, 1, 5, 340},
          {{{20, 20}, {35, 20}, {35, 25}}, 20, 2, 5, 650}}},
    };
    for (const ModeCase& c : cases) {
        SetGoal(c.endMode, 40, c.endY);
        Path path;
        path.AddNode(new PositionLink(corners[0].first, corners[0].second), &area);
        // A single position makes no step yet, so even the distance to the goal is still 0.
        EXPECT_EQ(ParamsOf(path), (Params{0, 0, 0, 0, 0, 0, 0, 0}));
        for (int k = 0; k < 3; ++k) {
            const Expected& e = c.steps[k];
            path.AddNode(new PositionLink(corners[k + 1].first, corners[k + 1].second), &area);
            EXPECT_EQ(NodesOf(path), e.nodes) << "mode " << c.endMode << " step " << k;
            EXPECT_EQ(ParamsOf(path),
                      (Params{e.eval, e.pathLen, 0, 0, 0, 0, e.numNodes, e.distance}))
                << "mode " << c.endMode << " step " << k;
        }
    }
}

TEST_F(PathTest, AddNodeAddsTheMeasuredStatistics) {
    // A crossed line and a run along another: nearness and both line counts.
    area.AddOrthoLine(25, 10, 25, 30);
    // On row 20 the path meets line cells at column 25 and at columns 31 to 33: two runs, the
    // second continued by two more cells.
    area.AddOrthoLine(31, 20, 33, 20);
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    Build(path, {{20, 20}, {35, 20}});
    // 4 line cells at 10 each; runs 2; continuations 2.
    const int eval = 2 * (15 + 105) + 5 * 40 + 150 * 2 + 10 * 2 + 300 * 1;
    // From (35, 20) to the goal 45 columns and 60 rows remain, hence 105. The cost is 240 + 200 +
    // 300 + 20 + 300 = 1060.
    EXPECT_EQ(ParamsOf(path), (Params{eval, 15, 40, 0, 2, 2, 1, 105}));
}

TEST_F(PathTest, AddNodeMergesAStepStraightBack) {
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    // The middle node disappears, but the length keeps both steps as walked: 10 out and 5 back
    // make 15, although the nodes left are only 5 apart.
    Build(path, {{20, 20}, {30, 20}, {25, 20}});
    EXPECT_EQ(NodesOf(path), (Points{{20, 20}, {25, 20}}));
    const Params p = ParamsOf(path);
    EXPECT_EQ(p.pathLen, 15);
    EXPECT_EQ(p.numNodes, 1);
}

TEST_F(PathTest, AddNodeWithNullArguments) {
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    path.AddNode(nullptr, &area);
    EXPECT_EQ(path.GetNodeList()->NumLinks(), 0);

    // Without an area positions are appended as they come, without statistics.
    path.AddNode(new PositionLink(20, 20), nullptr);
    // These three lie on one row and would merge if an area were given.
    path.AddNode(new PositionLink(30, 20), nullptr);
    path.AddNode(new PositionLink(40, 20), nullptr);
    EXPECT_EQ(NodesOf(path), (Points{{20, 20}, {30, 20}, {40, 20}}));
    EXPECT_EQ(ParamsOf(path), (Params{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PathEvaluateTest, AddsIncrementsAndReplacesTheDistance) {
    Path path;
    path.Evaluate(1, 2, 3, 4, 5, 6, 7);
    // The cost is 2 * (length + distance) + 5 * nearness + 1000 * solid + 150 and 10 for the two
    // line counts + 300 * nodes: 16 + 10 + 3000 + 600 + 50 + 1800 = 5476.
    EXPECT_EQ(ParamsOf(path), (Params{5476, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(path.GetEvaluation(), 5476);
    // An increment may be negative. Length falls to 0 and distance is replaced by 0, not added to,
    // so the 16 they contributed goes away: 5476 - 16 = 5460.
    path.Evaluate(-1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ParamsOf(path), (Params{5460, 0, 2, 3, 4, 5, 6, 0}));
}

TEST(PathEvaluateTest, WrapsOnOverflow) {
    Path path;
    path.Evaluate(INT_MAX, 0, INT_MAX, 0, 0, 0, INT_MAX);
    const auto wrapped = static_cast<std::uint32_t>(INT_MAX);
    // Worked out in unsigned arithmetic, where wrapping is defined; signed overflow here would be
    // undefined. The result is -1004.
    const int eval = static_cast<int>(2u * (wrapped + wrapped) + 1000u * wrapped);
    EXPECT_EQ(path.GetEvaluation(), eval);
    path.Evaluate(1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ParamsOf(path).pathLen, INT_MIN);
}

TEST(PathStraightLineTest, Cases) {
    struct Case {
        int x1, y1, x2, y2, x3, y3, straight;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 3, 0, 1},    // turns straight back
        {0, 0, 5, 0, 5, 3, 0},    // a bend
        {0, 0, 5, 0, 9, 0, 1},    // straight on
        {2, 2, 2, 2, 7, 4, 1},    // coinciding points
        {0, 0, 2, 1, 4, 2, 1},    // slanted, collinear
        {0, 0, 2, 1, 4, 3, 0},    // slanted, not collinear
        {0, 7, 0, -8, 0, 90, 1},  // vertical
    };
    // The path stays empty, as the answer depends on the three points alone.
    Path path;
    for (const Case& c : cases) {
        PositionLink p1(c.x1, c.y1), p2(c.x2, c.y2), p3(c.x3, c.y3);
        EXPECT_EQ(path.StraightLine(&p1, &p2, &p3), c.straight)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.x3 << "," << c.y3;
    }
    PositionLink p(0, 0);
    // A missing point counts as not straight.
    EXPECT_EQ(path.StraightLine(nullptr, &p, &p), 0);
    EXPECT_EQ(path.StraightLine(&p, nullptr, &p), 0);
    EXPECT_EQ(path.StraightLine(&p, &p, nullptr), 0);
}

TEST_F(PathTest, GetSolutionPath) {
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    Build(path, {{20, 20}, {35, 20}, {35, 25}});
    struct Case {
        int maxPoints, numPoints;
    };
    // The count is the smaller of maxPoints and the three nodes, so 2 cuts off the end of the
    // path. A negative maxPoints comes back unchanged and nothing is written.
    const Case cases[] = {{5, 3}, {3, 3}, {2, 2}, {0, 0}, {-1, -1}};
    const int xsAll[] = {20, 35, 35};
    const int ysAll[] = {20, 20, 25};
    for (const Case& c : cases) {
        // The filler -9 is no coordinate of the path, so a write past the reported count shows up.
        int xs[5] = {-9, -9, -9, -9, -9}, ys[5] = {-9, -9, -9, -9, -9},
            aux[5] = {-9, -9, -9, -9, -9};
        int numPoints = 99;
        path.GetSolutionPath(c.maxPoints, numPoints, xs, ys, aux);
        EXPECT_EQ(numPoints, c.numPoints) << "maxPoints " << c.maxPoints;
        for (int i = 0; i < 5; ++i) {
            const bool written = i < c.numPoints;
            EXPECT_EQ(xs[i], written ? xsAll[i] : -9) << "maxPoints " << c.maxPoints << " i " << i;
            EXPECT_EQ(ys[i], written ? ysAll[i] : -9) << "maxPoints " << c.maxPoints << " i " << i;
            EXPECT_EQ(aux[i], written ? 0 : -9) << "maxPoints " << c.maxPoints << " i " << i;
        }
    }

    int xs[3] = {-9, -9, -9}, ys[3] = {-9, -9, -9};
    int numPoints = 99;
    path.GetSolutionPath(3, numPoints, xs, ys, nullptr);
    EXPECT_EQ(numPoints, 0);
    EXPECT_EQ(xs[0], -9);
    // A negative maxPoints takes precedence over a null array: the count is -2, not 0.
    path.GetSolutionPath(-2, numPoints, nullptr, ys, xs);
    EXPECT_EQ(numPoints, -2);
}

TEST_F(PathTest, EmptyPath) {
    Path path;
    PositionLink p(0, 0);
    EXPECT_EQ(path.GetLastPoint(), nullptr);
    EXPECT_EQ(path.IsSolutionPath(&p), 0);
    int xs[2], ys[2], aux[2];
    int numPoints = 99;
    path.GetSolutionPath(2, numPoints, xs, ys, aux);
    EXPECT_EQ(numPoints, 0);
    path.ReversePath();
    EXPECT_EQ(path.GetNodeList()->NumLinks(), 0);
    EXPECT_EQ(path.GetBlock(), nullptr);
}

TEST_F(PathTest, IsSolutionPathComparesTheLastPosition) {
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    Build(path, {{20, 20}, {35, 20}});
    // Separate objects, so a match can come only from equal coordinates, not from the same
    // pointer.
    PositionLink last(35, 20), first(20, 20), other(35, 21);
    EXPECT_EQ(path.IsSolutionPath(&last), 1);
    EXPECT_EQ(path.IsSolutionPath(&first), 0);
    EXPECT_EQ(path.IsSolutionPath(&other), 0);
    EXPECT_EQ(path.IsSolutionPath(nullptr), 0);
    EXPECT_EQ(path.GetLastPoint(), path.GetNodeList()->GetLast());
}

TEST_F(PathTest, ReversePathKeepsTheStatistics) {
    SetGoal(DIR_NONE, 80, 80);
    Path single;
    Build(single, {{20, 20}});
    single.ReversePath();
    EXPECT_EQ(NodesOf(single), (Points{{20, 20}}));

    Path path;
    Build(path, {{20, 20}, {35, 20}, {35, 25}});
    const Params before = ParamsOf(path);
    path.ReversePath();
    EXPECT_EQ(NodesOf(path), (Points{{35, 25}, {35, 20}, {20, 20}}));
    // The distance is not measured again: it stays at the 100 from (35, 25) to the goal, although
    // the path now ends at (20, 20), which is 120 away.
    EXPECT_EQ(ParamsOf(path), before);
    EXPECT_EQ(path.GetNodeList()->NumLinks(), 3);
    PositionLink first(20, 20);
    EXPECT_EQ(path.IsSolutionPath(&first), 1);
}

TEST_F(PathTest, CopiesAreIndependent) {
    SetGoal(DIR_NONE, 80, 80);
    // On the heap, so that source and copy can be deleted before the remaining paths are checked.
    auto* source = new Path();
    Build(*source, {{20, 20}, {35, 20}});
    const Params sourceParams = ParamsOf(*source);

    Path* copy = static_cast<Path*>(source->Copy());
    EXPECT_EQ(ParamsOf(*copy), sourceParams);
    EXPECT_NE(copy->GetNodeList(), source->GetNodeList());
    EXPECT_NE(copy->GetLastPoint(), source->GetLastPoint());
    copy->AddNode(new PositionLink(35, 30), &area);
    EXPECT_EQ(NodesOf(*source), (Points{{20, 20}, {35, 20}}));
    EXPECT_EQ(ParamsOf(*source), sourceParams);

    Path constructed(*source);
    Path assigned;
    // The old nodes must be replaced by the assignment, not extended.
    Build(assigned, {{50, 50}, {50, 60}});
    assigned = *copy;
    // Any node still shared with the constructed or assigned path would be gone when the checks
    // below read it.
    delete copy;
    delete source;
    EXPECT_EQ(NodesOf(constructed), (Points{{20, 20}, {35, 20}}));
    EXPECT_EQ(ParamsOf(constructed), sourceParams);
    EXPECT_EQ(NodesOf(assigned), (Points{{20, 20}, {35, 20}, {35, 30}}));

    const Params assignedParams = ParamsOf(assigned);
    Path& self = assigned;
    // Self-assignment must not clear the nodes before they have been copied.
    assigned = self;
    EXPECT_EQ(NodesOf(assigned), (Points{{20, 20}, {35, 20}, {35, 30}}));
    EXPECT_EQ(ParamsOf(assigned), assignedParams);
}

TEST_F(PathTest, CopyInAListKeepsTheListIntact) {
    SetGoal(DIR_NONE, 80, 80);
    PointerList paths;
    auto* first = new Path();
    auto* second = new Path();
    paths.AddTail(first);
    paths.AddTail(second);
    Path other;
    Build(other, {{20, 20}, {35, 20}});
    *first = other;  // the target keeps its successor in the list
    EXPECT_EQ(paths.GetNext(first), second);

    Path* copy = static_cast<Path*>(first->Copy());
    // The copy takes the contents but not the place in the list, so it has no successor.
    EXPECT_EQ(paths.GetNext(copy), nullptr);
    delete copy;
}

TEST_F(PathTest, PathAfterDeleteChildrenBehavesAsEmpty) {
    SetGoal(DIR_NONE, 80, 80);
    Path path;
    Build(path, {{20, 20}, {35, 20}, {35, 25}});
    const Params params = ParamsOf(path);
    path.DeleteChildren();
    // A second call finds no list and must do nothing.
    path.DeleteChildren();

    EXPECT_EQ(path.GetNodeList(), nullptr);
    EXPECT_EQ(path.GetLastPoint(), nullptr);
    PositionLink p(35, 25);
    EXPECT_EQ(path.IsSolutionPath(&p), 0);
    int xs[3], ys[3], aux[3];
    int numPoints = 99;
    path.GetSolutionPath(3, numPoints, xs, ys, aux);
    EXPECT_EQ(numPoints, 0);
    path.GetSolutionPath(-3, numPoints, xs, ys, aux);
    EXPECT_EQ(numPoints, -3);
    path.ReversePath();
    EXPECT_EQ(path.GetNodeList(), nullptr);

    auto* node = new PositionLink(40, 25);
    path.AddNode(node, &area);  // refused: the node stays ours
    // The statistics outlive the nodes, and the refused node adds nothing to them.
    EXPECT_EQ(ParamsOf(path), params);
    delete node;

    Path* copy = static_cast<Path*>(path.Copy());
    EXPECT_EQ(ParamsOf(*copy), params);
    // Copying gives a new empty list instead of the null one, so the copy accepts nodes again
    // while keeping the old statistics. The check stops the test before a null list is used.
    ASSERT_NE(copy->GetNodeList(), nullptr);
    EXPECT_EQ(copy->GetNodeList()->NumLinks(), 0);
    copy->AddNode(new PositionLink(20, 20), &area);
    EXPECT_EQ(copy->GetNodeList()->NumLinks(), 1);
    delete copy;

    Path assigned;
    Build(assigned, {{50, 50}});
    // Assignment follows the same rule: the node at (50, 50) goes, and an empty list with the
    // source's statistics remains.
    assigned = path;
    ASSERT_NE(assigned.GetNodeList(), nullptr);
    EXPECT_EQ(assigned.GetNodeList()->NumLinks(), 0);
    EXPECT_EQ(ParamsOf(assigned), params);
}

}  // namespace
