// Incremental updates against routing from nothing: random diagrams take
// random edit sequences, and after every update each route, tag anchor and
// cell must equal the plain routing of the edited drawing, and the update
// must report exactly the streams whose result changed.
//
// GRIDROUTE_DIAGRAM_SEQUENCES sets the number of edit sequences (fewer for
// slow runs under sanitizers or valgrind).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

#include "gridroute/diagram/diagram.h"
#include "testing/diagram_edits.h"
#include "testing/plain_diagram.h"
#include "testing/random_drawing.h"
#include "testing/rebuilt_diagram.h"

namespace {

using gridroute::Diagram;
using gridroute::StreamId;
using gridroute::StreamResult;
using gridroute::test::DiagramEditor;
using gridroute::test::DrawingRandom;
using gridroute::test::PlainDiagram;

// A set variable replaces the count of every shape alike: with 5, small, medium and crowded each
// run five sequences. Unset or empty, it leaves the shape's own number in force.
int Sequences(int byDefault) {
    const char* set = std::getenv("GRIDROUTE_DIAGRAM_SEQUENCES");
    if (set == nullptr || *set == '\0') return byDefault;
    return std::atoi(set);
}

bool SameResult(const StreamResult& a, const StreamResult& b) {
    return a.status == b.status && a.points == b.points && a.tagAnchor == b.tagAnchor &&
           a.fromPort == b.fromPort && a.toPort == b.toPort;
}

struct Shape {
    const char* name;
    int width;
    int height;
    int blocks;
    int streams;
    int lines;
    int sequences;
    int updates;
    int floating = 0;  // percent of the ends that float on a block
    int nesting = 0;   // percent of the edits that nest blocks
};

// GoogleTest finds this by argument-dependent lookup and prints the name for the parameter instead
// of its raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

class DiagramDifferential : public ::testing::TestWithParam<Shape> {};

// The streams whose result differs from the one before the update, in order.
std::vector<StreamId> Differing(const Diagram& diagram,
                                const std::map<std::uint32_t, StreamResult>& before) {
    std::vector<StreamId> differing;
    for (const StreamId id : diagram.Order()) {
        // A stream without an earlier entry was added since the last update and counts as changed.
        // Removed streams are no longer in the order, so they never appear here and are checked
        // separately.
        const auto old = before.find(id.value);
        if (old == before.end() || !SameResult(old->second, *diagram.GetResult(id))) {
            differing.push_back(id);
        }
    }
    return differing;
}

TEST_P(DiagramDifferential, EveryUpdateEqualsRoutingFromNothing) {
    const Shape shape = GetParam();
    int updates = 0;
    for (int sequence = 0; sequence < Sequences(shape.sequences); ++sequence) {
        DrawingRandom random(7000u + static_cast<unsigned>(sequence) * 31u +
                             static_cast<unsigned>(shape.width));
        Diagram diagram(shape.width, shape.height);
        PlainDiagram plain;
        DiagramEditor<DrawingRandom> editor(diagram, plain, random, shape.floating, shape.nesting);
        std::string history;
        for (int k = 0; k < shape.blocks; ++k)
            history += editor.Edit() + "; ";
        for (int step = 0; step < shape.updates; ++step) {
            std::map<std::uint32_t, StreamResult> before;
            for (const StreamId id : diagram.Order())
                before[id.value] = *diagram.GetResult(id);
            const int edits = step == 0 ? shape.streams + shape.lines : random.Between(1, 3);
            for (int e = 0; e < edits; ++e)
                history += editor.Edit() + "; ";
            ASSERT_EQ(editor.failure, "") << history;
            const gridroute::UpdateReport report = diagram.Update();
            ++updates;
            // Floating ports are the layer's choice: with floating ends the
            // diagram is checked against itself built from the edited drawing.
            const std::string mismatch = shape.floating > 0
                                             ? gridroute::test::CompareWithRebuilt(diagram, plain)
                                             : gridroute::test::CompareWithScratch(diagram, plain);
            ASSERT_EQ(mismatch, "")
                << shape.name << " sequence " << sequence << " after " << history;
            ASSERT_EQ(report.changed, Differing(diagram, before)) << history;
            std::vector<StreamId> removed = editor.TakeRemoved();
            ASSERT_EQ(report.removed, removed) << history;
            ASSERT_FALSE(diagram.NeedsUpdate());
            history += "update; ";
        }
    }
    RecordProperty("updates", updates);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DiagramDifferential,
    ::testing::Values(Shape{"small", 160, 120, 6, 8, 2, 60, 40},
                      Shape{"medium", 400, 300, 12, 16, 3, 40, 40},
                      Shape{"crowded", 240, 180, 14, 24, 6, 30, 30},
                      Shape{"floating", 400, 300, 12, 16, 3, 15, 30, 60},
                      Shape{"floating_crowded", 240, 180, 14, 24, 6, 8, 30, 60},
                      Shape{"nested", 400, 300, 14, 16, 3, 24, 30, 0, 30},
                      Shape{"nested_floating", 400, 300, 14, 16, 3, 10, 30, 50, 30}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
