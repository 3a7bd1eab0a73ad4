// The measures of an editor-like drawing routed with floating ends: streams
// not routed, routes through blocks that are not their ends, bends, and
// length against the Manhattan distance between the ports chosen.
#ifndef GRIDROUTE_TESTING_EDITOR_MEASURES_H
#define GRIDROUTE_TESTING_EDITOR_MEASURES_H

#include <cstdlib>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "testing/editor_drawing.h"
#include "testing/route_cells.h"

namespace gridroute::test {

struct EditorMeasures {
    int streams = 0;
    int notRouted = 0;
    int throughBlocks = 0;       // routes with a cell inside a block not one of their ends
    long long throughCells = 0;  // those cells
    long long bends = 0;         // over the routed streams
    long long length = 0;        // [cells] over the routed streams
    long long portDistance = 0;  // [cells] Manhattan between the chosen ports, routed streams
};

inline EditorMeasures MeasureEditorRouting(const EditorDrawing& d,
                                           const gridroute::Diagram& diagram,
                                           const std::vector<gridroute::StreamId>& streams) {
    EditorMeasures m;
    for (std::size_t k = 0; k < streams.size(); ++k) {
        ++m.streams;
        const gridroute::StreamResult r = *diagram.GetResult(streams[k]);
        if (r.status != gridroute::RouteStatus::Routed) {
            ++m.notRouted;
            continue;
        }
        m.bends += r.bends;
        m.length += r.length;
        const gridroute::Point a = r.points.front();
        const gridroute::Point b = r.points.back();
        m.portDistance += std::llabs(static_cast<long long>(a.x) - b.x) +
                          std::llabs(static_cast<long long>(a.y) - b.y);
        const std::vector<gridroute::Point> cells = RouteCells(r.points);
        long long through = 0;
        for (std::size_t i = 0; i < d.blocks.size(); ++i) {
            const int index = static_cast<int>(i);
            if (index == d.connections[k].from || index == d.connections[k].to) continue;
            for (std::size_t c = 1; c + 1 < cells.size(); ++c)
                through += InsideRect(d.blocks[i], cells[c]) ? 1 : 0;
        }
        if (through > 0) ++m.throughBlocks;
        m.throughCells += through;
    }
    return m;
}

}  // namespace gridroute::test

#endif
