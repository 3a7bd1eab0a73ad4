// The engine's open list against the area's own: paths pushed and taken in a
// random order must come out of both in the same order, ties and a host's
// unsorted list included.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/open_list.h"
#include "gridroute/gridroute.h"
#include "testing/area_access.h"
#include "testing/random_drawing.h"

namespace {

// Reads the paths of the area's list as the search layer does.
class PathReader final : public gridroute::SearchHost {
  public:
    gridroute::StepStats MeasureCellwise(int, int, int, int) override { return {}; }
    void ReadOpenPath(Link* link, gridroute::PathCost& c, PointerList*& nodes) override {
        auto* path = static_cast<Path*>(link);
        path->GetParams(c.eval, c.pathLen, c.nearLen, c.blkXLen, c.strCLen, c.strXLen, c.numNodes,
                        c.distance);
        nodes = path->GetNodeList();
    }
};

// A path whose Eval is 2 (length + distance): small ranges make many ties.
Path* PathOfCost(int length, int distance) {
    auto* p = new Path;
    p->Evaluate(length, 0, 0, 0, 0, 0, distance);
    return p;
}

gridroute::PathCost CostOf(Path* p) {
    gridroute::PathCost c;
    p->GetParams(c.eval, c.pathLen, c.nearLen, c.blkXLen, c.strCLen, c.strXLen, c.numNodes,
                 c.distance);
    return c;
}

TEST(OpenList, TakesPathsInTheAreasOrder) {
    gridroute::test::DrawingRandom pick(77);
    PathReader reader;
    for (int round = 0; round < 400 && !HasFailure(); ++round) {
        RoutingArea area(10, 10);
        PointerList& list = RoutingAreaTestAccess::paths(area);
        std::map<const void*, int> ids;  // a found path's node list, or a pushed path, to its id
        int next = 0;
        const int found = pick.Between(0, 5);
        for (int i = 0; i < found; ++i) {
            Path* p = PathOfCost(pick.Between(0, 3), pick.Between(0, 2));
            ids[p->GetNodeList()] = next++;
            area.AddPathToPaths(p);
        }
        // A host may change the cost of a path already in the list: then the
        // list the search starts from is not sorted.
        if (found > 1 && pick.Percent(50)) {
            auto* p = static_cast<Path*>(list.GetFromBack(pick.Between(1, found)));
            p->Evaluate(-pick.Between(1, 4), 0, 0, 0, 0, 0, 0);
        }
        gridroute::OpenList open(list, reader);
        std::string expected;
        std::string actual;
        for (int op = 0; op < 30; ++op) {
            if (pick.Percent(55)) {
                Path* p = PathOfCost(pick.Between(0, 3), pick.Between(0, 2));
                ids[p] = next;
                open.Push({CostOf(p), next++});
                area.AddPathToPaths(p);
                continue;
            }
            Link* head = list.PopFirst();
            gridroute::OpenPath taken;
            const gridroute::FoundPath* foundPath = nullptr;
            const bool took = open.Pop(taken, foundPath);
            ASSERT_EQ(took, head != nullptr);
            if (head == nullptr) continue;
            auto* path = static_cast<Path*>(head);
            expected +=
                std::to_string(ids.count(path) ? ids[path] : ids[path->GetNodeList()]) + " ";
            actual +=
                std::to_string(foundPath != nullptr ? ids[foundPath->nodes] : taken.tail) + " ";
            delete path;
        }
        EXPECT_EQ(actual, expected) << "round " << round;
    }
}

}  // namespace
