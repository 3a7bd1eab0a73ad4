// What a diagram holds: its objects by handle, the routing order, the results
// of the last update, and what was removed since then. Diagram's edits change
// it; the update walks it.
#ifndef GRIDROUTE_SRC_DIAGRAM_MODEL_H
#define GRIDROUTE_SRC_DIAGRAM_MODEL_H

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "diagram/ends.h"
#include "diagram/tiles.h"
#include "gridroute/diagram/types.h"

namespace gridroute {

struct BlockRecord {
    Rect rect;
    std::optional<Rect> counted;  // the rectangle marked at the last update
    Shape shape = Shape::Rectangle;
    std::uint32_t parent = 0;  // the block it is nested in [0: none]
    int children = 0;          // the blocks nested in it
};

struct LineRecord {
    std::vector<Point> points;
    bool counted = false;  // marked at the last update
};

struct StreamRecord {
    StreamSpec spec;
    StreamResult result;                  // as of the last update; its points are marked
    bool searched = false;                // `request` and `footprint` are those of the last search
    SearchRequest request;                // what the last search (or refusal) was asked
    Footprint footprint;                  // what the last search read
    std::vector<TilePatches> routeTiles;  // the patches of the cells its route marks
    bool moved = false;                   // moved in the order since the last update
    bool tagChanged = false;              // tag set since the last update
    // With tags on clear ground and no option that walks every stream: the
    // tag's anchor before it was moved onto clear ground.
    std::optional<Point> plainTagAnchor;
    Footprint tagRead;  // and what placing it there read
};

// Handles are kept as their values; the maps keep the order of adding.
struct Model {
    int width = 0;
    int height = 0;
    std::map<std::uint32_t, BlockRecord> blocks;
    std::map<std::uint32_t, LineRecord> lines;
    std::map<std::uint32_t, StreamRecord> streams;
    std::vector<StreamId> order;
    std::uint32_t lastBlock = 0;
    std::uint32_t lastLine = 0;
    std::uint32_t lastStream = 0;

    // Removed since the last update, with what they had marked.
    std::vector<Rect> removedBlocks;
    std::vector<std::vector<Point>> removedLines;
    std::vector<std::vector<Point>> removedRoutes;
    std::vector<StreamId> removedStreams;
    bool edited = false;  // any edit since the last update

    const Rect* FindBlock(BlockId id) const;
    // The shape of a block [unknown: a rectangle].
    Shape ShapeOf(std::uint32_t block) const;
    StreamRecord* FindStream(StreamId id);
    const StreamRecord* FindStream(StreamId id) const;
    // The cell of a port end [other kinds: (0, 0)].
    Point PortOf(const End& end) const;
    // The search request of a stream's spec as the model stands.
    SearchRequest RequestOf(const StreamSpec& spec) const;
};

}  // namespace gridroute

#endif
