// Hosts route separate drawings on separate threads, one area each. Every
// thread must get the routes and tags that one thread routing the drawings in
// turn gets, and the run must be free of data races: CI runs this test under
// ThreadSanitizer (.ci/tsan).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gridroute/gridroute.h"
#include "testing/random_drawing.h"

namespace {

using gridroute::test::Drawing;
using gridroute::test::DrawingRecipe;
using gridroute::test::MakeRandomDrawing;
using gridroute::test::MarkDrawing;
using gridroute::test::StreamEnds;

constexpr int kThreads = 4;
constexpr int kDrawings = 6;
constexpr int kMaxPoints = 256;

// Each stream's point count, points and tag anchor, in routing order.
std::vector<int> RouteAll(const Drawing& d) {
    RoutingArea area(d.width, d.height);
    MarkDrawing(area, d);
    std::vector<int> out;
    for (const StreamEnds& e : d.streams) {
        int xs[kMaxPoints], ys[kMaxPoints], aux[kMaxPoints], numPoints = 0;
        area.InstallEndPoints(e.x1, e.y1, e.x2, e.y2);
        area.GetSolutionPath(kMaxPoints, numPoints, xs, ys, aux);
        int tagX = 0, tagY = 0;
        area.PlaceTag(numPoints, xs, ys, tagX, tagY);
        out.push_back(numPoints);
        for (int k = 0; k < numPoints; ++k) {
            out.push_back(xs[k]);
            out.push_back(ys[k]);
        }
        out.push_back(tagX);
        out.push_back(tagY);
        // The shared generator: seeded once whichever thread calls first.
        out.push_back(CRouteUtil::randnum(1));
    }
    return out;
}

TEST(ConcurrentRoutingTest, ThreadsRouteAsOneThreadDoes) {
    std::vector<Drawing> drawings;
    for (int i = 0; i < kDrawings; ++i) {
        DrawingRecipe recipe;
        recipe.seed = 1400 + i;
        recipe.existingStreams = 3;
        drawings.push_back(MakeRandomDrawing(recipe));
    }
    // Each thread routes every drawing, starting from a different one.
    std::vector<std::vector<std::vector<int>>> byThread(kThreads,
                                                        std::vector<std::vector<int>>(kDrawings));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int k = 0; k < kDrawings; ++k) {
                const int i = (t + k) % kDrawings;
                byThread[t][i] = RouteAll(drawings[i]);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    int routed = 0;
    for (int i = 0; i < kDrawings; ++i) {
        const std::vector<int> alone = RouteAll(drawings[i]);
        routed += alone.front() > 0 ? 1 : 0;
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(byThread[t][i], alone) << "drawing " << i << ", thread " << t;
    }
    EXPECT_GT(routed, 0);
}

}  // namespace
