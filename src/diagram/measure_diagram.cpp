// The measures of a diagram as of its last update.
#include "gridroute/diagram/measures.h"

#include <algorithm>

#include "gridroute/diagram/diagram.h"

namespace gridroute {

// Copies the diagram into plain lists and hands them to MeasureDrawing. Edits not yet followed by
// an Update show in the blocks and lines but not in the routes.
DrawingMeasures MeasureDiagram(const Diagram& diagram) {
    std::vector<Rect> blocks;
    std::vector<int> parents;
    const std::vector<BlockId> ids = diagram.Blocks();
    for (const BlockId id : ids) {
        // The handles were just listed by the same diagram, so the lookups here and below cannot
        // come back empty.
        blocks.push_back(*diagram.GetBlock(id));
        const std::optional<BlockId> parent = diagram.GetParent(id);
        // Turns the parent's handle into its index in `blocks`, -1 for none: with handles 2, 5, 9,
        // parent 5 gives 1. The binary search relies on ascending handles.
        parents.push_back(
            parent
                ? static_cast<int>(std::lower_bound(ids.begin(), ids.end(), *parent) - ids.begin())
                : -1);
    }
    std::vector<std::vector<Point>> lines;
    for (const LineId id : diagram.FixedLines())
        lines.push_back(*diagram.GetFixedLine(id));
    std::vector<MeasuredStream> streams;
    for (const StreamId id : diagram.Order()) {
        const StreamSpec spec = *diagram.GetStream(id);
        const StreamResult result = *diagram.GetResult(id);
        MeasuredStream stream;
        stream.status = result.status;
        stream.points = result.points;
        stream.freeEnd = spec.from.kind == EndKind::Column || spec.to.kind == EndKind::Column;
        if (spec.tag && result.tagAnchor) stream.tagBox = TagBox(*result.tagAnchor, *spec.tag);
        streams.push_back(std::move(stream));
    }
    return MeasureDrawing(diagram.Width(), diagram.Height(), blocks, parents, lines, streams);
}

}  // namespace gridroute
