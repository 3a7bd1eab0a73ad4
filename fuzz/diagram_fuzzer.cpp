// libFuzzer entry point of the edit fuzzer: the input chooses a grid, the
// routing options and a sequence of edits on a diagram, with an update after
// every few and now and then a second update with no edit; after each update
// every route, tag anchor and cell must equal routing the edited drawing from
// nothing, and every edit must answer the status it expects. A second update
// changes nothing. On grids of an odd width half the ends float on their
// blocks; then, and with any option on, the diagram must equal itself built
// from the edited drawing with the same options. On grids of an odd height
// a fifth of the edits nest blocks: children, lanes, and new parents.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "gridroute/diagram/diagram.h"
#include "testing/diagram_edits.h"
#include "testing/plain_diagram.h"
#include "testing/rebuilt_diagram.h"

namespace {

constexpr int kMaxUpdates = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gridroute::fuzz;
    FuzzInput in(data, size);
    gridroute::Diagram diagram(in.Between(0, 160), in.Between(0, 120));
    const int floating = diagram.Width() % 2 == 1 ? 50 : 0;
    gridroute::RoutingOptions options;
    if (in.Bool()) {
        const int bits = in.Between(1, 15);
        options.routeEveryStream = (bits & 1) != 0;
        options.improveDrawing = (bits & 2) != 0;
        options.removeJogs = (bits & 4) != 0;
        options.tagsOnClearGround = (bits & 8) != 0;
    }
    diagram.SetOptions(options);
    const bool plainRule = floating == 0 && options == gridroute::RoutingOptions{};
    gridroute::test::PlainDiagram plain;
    const int nesting = diagram.Height() % 2 == 1 ? 20 : 0;
    gridroute::test::DiagramEditor<FuzzInput> editor(diagram, plain, in, floating, nesting);
    const auto equalsFromNothing = [&] {
        return plainRule ? gridroute::test::CompareWithScratch(diagram, plain).empty()
                         : gridroute::test::CompareWithRebuilt(diagram, plain, options).empty();
    };
    for (int update = 0; update < kMaxUpdates && !in.Empty(); ++update) {
        const int edits = in.Between(1, 8);
        for (int e = 0; e < edits; ++e)
            editor.Edit();
        Require(editor.failure.empty());
        const gridroute::UpdateReport report = diagram.Update();
        Require(!diagram.NeedsUpdate());
        Require(report.removed == editor.TakeRemoved());
        Require(equalsFromNothing());
        if (in.Bool()) {
            const gridroute::UpdateReport again = diagram.Update();
            Require(again.changed.empty() && again.removed.empty());
            Require(equalsFromNothing());
        }
    }
    return 0;
}
