#include "diagram/options/drawing_blocks.h"

#include <algorithm>

#include "gridroute/diagram/measures.h"

namespace gridroute {

DrawingBlocks::DrawingBlocks(const std::vector<Rect>& rects) {
    std::vector<CellBox> boxes;
    std::vector<CellBox> grown;
    for (const Rect& rect : rects) {
        boxes.push_back(BoxOf(rect));
        grown.push_back(Grown(boxes.back(), kNearBlockReach));
    }
    channels = ChannelTracks(boxes);
    blocks = BoxIndex(std::move(boxes));
    reach = BoxIndex(std::move(grown));
}

std::vector<std::size_t> DrawingBlocks::Crossed(const std::vector<Point>& route) const {
    std::vector<std::size_t> crossed;
    for (std::size_t i = 1; i < route.size(); ++i) {
        CellBox cells = SegmentBox(route[i - 1], route[i]);
        // The route's end cells are the first cell of its first segment and
        // the last of its last one.
        const auto trim = [&cells](Point end) {
            if (cells.xMin == cells.xMax) {
                if (end.y == cells.yMin) ++cells.yMin;
                if (end.y == cells.yMax) --cells.yMax;
            } else {
                if (end.x == cells.xMin) ++cells.xMin;
                if (end.x == cells.xMax) --cells.xMax;
            }
        };
        if (i == 1) trim(route.front());
        if (i + 1 == route.size()) trim(route.back());
        blocks.ForEachOverlapping(cells, [&crossed](std::size_t b) { crossed.push_back(b); });
    }
    std::sort(crossed.begin(), crossed.end());
    crossed.erase(std::unique(crossed.begin(), crossed.end()), crossed.end());
    return crossed;
}

bool DrawingBlocks::CrossesNewBlock(const std::vector<Point>& route,
                                    const std::vector<Point>& replaced) const {
    const std::vector<std::size_t> crossed = Crossed(route);
    if (crossed.empty()) return false;
    const std::vector<std::size_t> before = Crossed(replaced);
    return !std::includes(before.begin(), before.end(), crossed.begin(), crossed.end());
}

bool DrawingBlocks::Meet(const CellBox& box) const {
    return blocks.AnyOverlapping(box);
}

long long DrawingBlocks::CellsNear(const std::vector<Point>& route) const {
    return CellsInBoxes(route, reach, kNearBlockEndCells);
}

}  // namespace gridroute
