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

// The most blocks, streams (existing and to route, together) and points of
// existing streams (all of them together) a drawing may have.
constexpr int kMaxBlocks = 100000;
constexpr int kMaxStreams = 100000;
constexpr int kMaxExistingPoints = 1000000;

// Cells are the diagram layer's points; a tag's size is at most the
// layer's kMaxTagSize [cells].
using gridroute::kMaxTagSize;
using gridroute::Point;

// A point and a rectangle in a drawing's own units ("scale").
struct UnitPoint {
    double x = 0;
    double y = 0;
};
struct UnitRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// How a drawing with "scale" puts its units on the grid's cells
// (docs/drawing-format.md, Scale).
struct DrawingUnits {
    int scale = 1;        // units per cell
    bool chosen = false;  // "scale": "auto", chosen by the reader
    double width = 0;     // the grid [units]
    double height = 0;
};

struct Block {
    std::string id;
    std::string label;  // empty when the drawing gives none
    int x = 0;          // the top-left cell
    int y = 0;
    int width = 0;  // in cells, at least 1
    int height = 0;
    std::optional<UnitRect> inUnits;  // a drawing with a scale: the rectangle as given
    Shape shape = Shape::Rectangle;   // what is drawn in the box ("shape")
    std::string parent;               // the id of the block it is nested in; empty: none
};

// The block's rectangle in cells, as the diagram layer takes it.
inline Rect RectOf(const Block& block) {
    return {block.x, block.y, block.width, block.height};
}

struct ExistingStream {
    std::string id;
    std::vector<Point> points;  // at least two, consecutive points on one row or column
};

// What of a port the file leaves to the diagram layer to choose
// (docs/floating-ends.md).
enum class PortChoice {
    None,           // {"block", "side", "offset": N}, or no offset: the middle
    Offset,         // {"block", "side", "offset": "auto"}: the offset on the side
    SideAndOffset,  // {"block"} alone: the side and the offset
};

// A port as the file names it: the block by its id, the side (not used when
// the layer chooses it), and the offset along the side (none: the middle,
// or chosen).
struct PortRef {
    std::string block;
    Side side = Side::Left;
    std::optional<int> offset;
    PortChoice choice = PortChoice::None;
};

// One end of a stream to route: a cell of the grid, or only a column when
// the end is free in y (then `y` is not used). For a port, the cell is the
// port's (gridroute/diagram/ports.h) and `port` says which port it is; for a
// port the layer chooses, the cell of the port the last update chose (before
// the first: the block's centre, or the middle of the side given).
struct StreamEnd {
    int x = 0;
    int y = 0;
    bool freeY = false;
    std::optional<PortRef> port;
    std::optional<UnitPoint> inUnits;  // a point end of a drawing with a scale, as given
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
    int width = 0;      // the grid [cells]
    int height = 0;
    std::optional<DrawingUnits> units;  // none: a unit is a cell
    std::vector<Block> blocks;
    std::vector<ExistingStream> existingStreams;
    std::vector<StreamRequest> streams;  // in the order they are routed
};

}  // namespace gridroute::drawing

#endif
