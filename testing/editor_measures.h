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

// Measures routes given in cells, one per connection of the drawing (none:
// not routed), on the drawing's blocks in cells.
inline EditorMeasures MeasureRoutes(const std::vector<gridroute::Rect>& blocks,
                                    const std::vector<EditorConnection>& connections,
                                    const std::vector<std::vector<gridroute::Point>>& routes) {
    EditorMeasures m;
    for (std::size_t k = 0; k < routes.size(); ++k) {
        ++m.streams;
        const std::vector<gridroute::Point>& points = routes[k];
        if (points.empty()) {
            ++m.notRouted;
            continue;
        }
        const std::vector<gridroute::Point> cells = RouteCells(points);
        m.length += static_cast<long long>(cells.size()) - 1;
        gridroute::Point heading{0, 0};
        for (std::size_t c = 1; c < cells.size(); ++c) {
            const gridroute::Point step{cells[c].x - cells[c - 1].x, cells[c].y - cells[c - 1].y};
            if (heading != gridroute::Point{0, 0} && step != heading) ++m.bends;
            heading = step;
        }
        const gridroute::Point a = points.front();
        const gridroute::Point b = points.back();
        m.portDistance += std::llabs(static_cast<long long>(a.x) - b.x) +
                          std::llabs(static_cast<long long>(a.y) - b.y);
        long long through = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const int index = static_cast<int>(i);
            if (index == connections[k].from || index == connections[k].to) continue;
            for (std::size_t c = 1; c + 1 < cells.size(); ++c)
                through += InsideRect(blocks[i], cells[c]) ? 1 : 0;
        }
        if (through > 0) ++m.throughBlocks;
        m.throughCells += through;
    }
    return m;
}

// The measures of an editor drawing as a diagram routed it.
inline EditorMeasures MeasureEditorRouting(const EditorDrawing& d,
                                           const gridroute::Diagram& diagram,
                                           const std::vector<gridroute::StreamId>& streams) {
    std::vector<std::vector<gridroute::Point>> routes;
    for (const gridroute::StreamId id : streams) {
        const gridroute::StreamResult r = *diagram.GetResult(id);
        routes.push_back(r.status == gridroute::RouteStatus::Routed
                             ? r.points
                             : std::vector<gridroute::Point>{});
    }
    return MeasureRoutes(d.blocks, d.connections, routes);
}

}  // namespace gridroute::test

#endif
