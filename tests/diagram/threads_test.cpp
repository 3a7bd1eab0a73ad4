// The thread rule: separate diagrams share nothing, so each may be edited
// and updated in a thread of its own at the same time. Built with
// ThreadSanitizer, this test finds any state the diagrams share.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/diagram_edits.h"
#include "testing/plain_diagram.h"
#include "testing/random_drawing.h"

namespace {

TEST(DiagramThreads, SeparateDiagramsUpdateInSeparateThreads) {
    constexpr int threads = 4;
    std::vector<std::string> mismatches(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([t, &mismatches] {
            gridroute::test::DrawingRandom random(900u + static_cast<unsigned>(t));
            gridroute::Diagram diagram(200, 150);
            gridroute::test::PlainDiagram plain;
            gridroute::test::DiagramEditor<gridroute::test::DrawingRandom> editor(diagram, plain,
                                                                                  random);
            for (int step = 0; step < 30 && mismatches[t].empty(); ++step) {
                for (int e = 0; e < (step == 0 ? 16 : 2); ++e)
                    editor.Edit();
                diagram.Update();
                mismatches[t] =
                    editor.failure + gridroute::test::CompareWithScratch(diagram, plain);
            }
        });
    }
    for (std::thread& thread : running)
        thread.join();
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[t], "") << "thread " << t;
}

}  // namespace
