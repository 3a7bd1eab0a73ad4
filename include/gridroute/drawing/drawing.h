// A drawing as a drawing file describes it: the grid, the blocks, the
// streams already drawn, and the streams to route in order. Every end of a
// stream to route is resolved to a grid cell, and a port end also says which
// port of which block it is.
#ifndef GRIDROUTE_DRAWING_DRAWING_H
#define GRIDROUTE_DRAWING_DRAWING_H

#include <optional>
#include <string>
#include <vector>

#include "gridroute/diagram/types.h"

namespace gridroute::drawing {

// The largest grid the command accepts: 100 000 cells on a side and
// 100 million cells in all (a 12.5 MB occupancy bitmap).
constexpr int kMaxGridSide = 100000;
constexpr long long kMaxGridCells = 100000000;

// The largest tag size (the height of its characters, in cells).
constexpr int kMaxTagSize = 1000;

// The most blocks, streams (existing and to route, together) and points of
// existing streams (all of them together) a drawing may have.
constexpr int kMaxBlocks = 100000;
constexpr int kMaxStreams = 100000;
constexpr int kMaxExistingPoints = 1000000;

// Cells are the diagram layer's points.
using gridroute::Point;

struct Block {
    std::string id;
    std::string label;  // empty when the drawing gives none
    int x = 0;          // the top-left cell
    int y = 0;
    int width = 0;  // in cells, at least 1
    int height = 0;
};

struct ExistingStream {
    std::string id;
    std::vector<Point> points;  // at least two, consecutive points on one row or column
};

// A port as the file names it: the block by its id, the side, and the
// offset along the side (none: the middle).
struct PortRef {
    std::string block;
    Side side = Side::Left;
    std::optional<int> offset;
};

// One end of a stream to route: a cell of the grid, or only a column when
// the end is free in y (then `y` is not used). For a port, the cell is the
// port's (gridroute/diagram/ports.h) and `port` says which port it is.
struct StreamEnd {
    int x = 0;
    int y = 0;
    bool freeY = false;
    std::optional<PortRef> port;
};

struct StreamTag {
    std::string text;
    std::optional<int> size;  // the height of its characters, in cells
};

struct StreamRequest {
    std::string id;
    StreamEnd from;
    StreamEnd to;
    std::optional<StreamTag> tag;
};

struct Drawing {
    std::string title;  // empty when the drawing gives none
    int width = 0;
    int height = 0;
    std::vector<Block> blocks;
    std::vector<ExistingStream> existingStreams;
    std::vector<StreamRequest> streams;  // in the order they are routed
};

}  // namespace gridroute::drawing

#endif
