// The values of the diagram layer: handles of its objects, the rectangle of
// a block, the ends and tag of a stream, the result of an edit, the result of
// routing a stream, the report of an update and the warnings about a drawing.
//
// All of them are plain values that the host owns and copies freely; none
// points into a diagram. Coordinates and sizes are grid cells: x is the
// column, counted from 0 at the left, y the row, counted from 0 at the top.
#ifndef GRIDROUTE_DIAGRAM_TYPES_H
#define GRIDROUTE_DIAGRAM_TYPES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gridroute/export.h"

namespace gridroute {

// Handles: a diagram gives each object a value of its own kind from 1 up and
// never gives the same value twice, so a handle of a removed object stays
// unknown for good. The value 0 names nothing. The kind is in the type, so a
// block's handle cannot be passed for a stream's.
template <typename Kind>
struct Handle {
    std::uint32_t value = 0;
};
template <typename Kind>
bool operator==(Handle<Kind> a, Handle<Kind> b) {
    return a.value == b.value;
}
template <typename Kind>
bool operator!=(Handle<Kind> a, Handle<Kind> b) {
    return a.value != b.value;
}
template <typename Kind>
bool operator<(Handle<Kind> a, Handle<Kind> b) {
    return a.value < b.value;
}
using BlockId = Handle<struct BlockKind>;
using LineId = Handle<struct LineKind>;
using StreamId = Handle<struct StreamKind>;

// One grid cell [cells].
struct Point {
    int x = 0;
    int y = 0;
};
inline bool operator==(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(Point a, Point b) {
    return !(a == b);
}

// A block's rectangle: its top-left cell and its size [cells]. It covers the
// columns x ... x + width - 1 and the rows y ... y + height - 1.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
inline bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

// A side of a block.
enum class Side { Left, Right, Top, Bottom };

// What is drawn in a block's box. The box is the obstacle whatever the
// shape; the shape says where a line meets the drawn outline: a diamond's
// vertices and an ellipse's extreme points are the middles of the box's sides.
enum class Shape {
    Rectangle,  // the box itself (the default)
    Ellipse,    // the ellipse inscribed in the box: events, states, round nodes
    Diamond,    // the diamond through the middles of the box's sides: gateways, decisions
};

enum class EndKind {
    Port,            // a cell of a block's own outermost column or row on one side
    Point,           // a cell of the grid
    Column,          // a column of the grid, free in y: the route ends where it meets it
    Floating,        // a block: the layer chooses the side and the offset of its port
    FloatingOnSide,  // a side of a block: the layer chooses the offset of its port
};

// One end of a stream. A port is the cell `offset` cells along the side,
// counted from the block's top row (left, right) or its left column (top,
// bottom): on the left side column x, on the right column x + width - 1, on
// the top row y, on the bottom row y + height - 1 of the block. Without an
// offset the port is in the middle of the side (height / 2 or width / 2), and
// stays there when the block is resized. A port follows its block.
//
// A floating end is attached to its block (or one side of it) and the layer
// chooses the port by the rule of docs/floating-ends.md: the side facing the
// other end, the floating ends of one side spread along it in the order of
// where their other ends lie, clear of the corners, and other sides tried
// when that port gives no route or a much dearer one. The choice follows the
// block and the other ends; the result of a stream tells the port chosen.
struct End {
    EndKind kind = EndKind::Point;
    BlockId block;              // Port, Floating, FloatingOnSide: the block
    Side side = Side::Left;     // Port, FloatingOnSide: the side
    std::optional<int> offset;  // Port: cells along the side; none: the middle
    int x = 0;                  // Point, Column: the column
    int y = 0;                  // Point: the row

    static End AtPort(BlockId block, Side side, std::optional<int> offset = std::nullopt) {
        End end;
        end.kind = EndKind::Port;
        end.block = block;
        end.side = side;
        end.offset = offset;
        return end;
    }
    static End AtPoint(int x, int y) {
        End end;
        end.kind = EndKind::Point;
        end.x = x;
        end.y = y;
        return end;
    }
    static End OnColumn(int x) {
        End end;
        end.kind = EndKind::Column;
        end.x = x;
        return end;
    }
    static End Floating(BlockId block) {
        End end;
        end.kind = EndKind::Floating;
        end.block = block;
        return end;
    }
    static End FloatingOnSide(BlockId block, Side side) {
        End end;
        end.kind = EndKind::FloatingOnSide;
        end.block = block;
        end.side = side;
        return end;
    }
};
// Two ends are equal when they name the same place: the fields their kind
// does not use are not compared.
inline bool operator==(const End& a, const End& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case EndKind::Port:
            return a.block == b.block && a.side == b.side && a.offset == b.offset;
        case EndKind::Column:
            return a.x == b.x;
        case EndKind::Floating:
            return a.block == b.block;
        case EndKind::FloatingOnSide:
            return a.block == b.block && a.side == b.side;
        case EndKind::Point:
            break;
    }
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const End& a, const End& b) {
    return !(a == b);
}

// The largest size of a tag [cells].
constexpr int kMaxTagSize = 1000;

// The tag (label) of a stream. Without a size its anchor is 10 cells right of
// the left end of the route's longest horizontal segment and 8 above it; with
// a size (the height of its characters, 1 to kMaxTagSize [cells]) the anchor
// makes room for a tag of (characters x size x 3) / 5 cells, characters
// counted in UTF-8.
struct Tag {
    std::string text;
    std::optional<int> size;
};
inline bool operator==(const Tag& a, const Tag& b) {
    return a.text == b.text && a.size == b.size;
}
inline bool operator!=(const Tag& a, const Tag& b) {
    return !(a == b);
}

// The number of characters of UTF-8 text, as a tag's size counts them: the
// bytes that are not continuation bytes.
inline int CharacterCount(const std::string& text) {
    int count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// What a stream asks for: its two ends, in the order the route runs, and its tag.
struct StreamSpec {
    End from;
    End to;
    std::optional<Tag> tag;
};

// The answer of an edit. An edit that is not Ok changes nothing; every
// answer is to be checked, so the compiler warns where one is dropped.
enum class [[nodiscard]] Status{
    Ok,
    UnknownBlock,         // the block handle names no block of the diagram
    UnknownLine,          // the line handle names no fixed line of the diagram
    UnknownStream,        // the stream handle names no stream of the diagram
    BlockOutsideGrid,     // the rectangle is empty or reaches outside the grid
    BadLine,              // fewer than two points, a point outside the grid, or a slanted segment
    BadEnd,               // an end of no kind, a port of no side, or an offset off its side
    OrderOutOfRange,      // a place in the order below 0 or beyond the last stream
    BadTag,               // a tag size below 1 or above kMaxTagSize
    BadShape,             // a shape that is none of Shape's values
    ParentNotContaining,  // the parent's rectangle does not hold the whole of the child's
    NestingCycle,         // the parent is the block itself or a block inside it
};

// The result of adding an object: its handle when `status` is Ok, 0 otherwise.
template <typename Id>
struct [[nodiscard]] Added {
    Status status = Status::Ok;
    Id id;
};

// The answer to giving a block a new rectangle (a move or a resize), with
// what a refusal concerns, for a host that words it in its own terms.
struct PlaceAnswer {
    Status status = Status::Ok;  // Ok, UnknownBlock, BlockOutsideGrid or BadEnd
    // BlockOutsideGrid: the rectangle is empty or leaves the grid along x (its
    // columns); false: along y only.
    bool alongX = true;
    // BadEnd: the first stream, in routing order, with a port on the block
    // whose offset would fall off its side, and whether that port is the
    // stream's first end (false: its second).
    StreamId stream;
    bool firstEnd = true;
};

// Where a stream stands after the last update.
enum class RouteStatus {
    Pending,         // added since the last update, not routed yet
    Routed,          // `points` hold the route
    EndOutsideGrid,  // refused: a point or a column end lies outside the grid
    BothEndsFree,    // refused: both ends are columns
    NoWayOut,        // the start has no neighbour on the search lattice to step to
    NoRoute,         // the search ran out of candidates without reaching the goal
    GaveUp,          // the search reached the goal in none of its MAX_EXPANSIONS passes
};

// The name of an answer or of a route status, as the files and the bindings
// spell it: its words in lower case joined by '_' ("ok", "unknown_block",
// "no_way_out"). A value outside the enumeration gives "unknown"; never null.
GRIDROUTE_API const char* ToString(Status status);
GRIDROUTE_API const char* ToString(RouteStatus status);

// The port at which a route meets its block: the side, the offset along it
// (as End counts it) and the cell [cells].
struct PortAt {
    Side side = Side::Left;
    int offset = 0;
    Point cell;
};
inline bool operator==(const PortAt& a, const PortAt& b) {
    return a.side == b.side && a.offset == b.offset && a.cell == b.cell;
}
inline bool operator!=(const PortAt& a, const PortAt& b) {
    return !(a == b);
}

// The result of routing one stream, as of the last update.
struct StreamResult {
    RouteStatus status = RouteStatus::Pending;
    std::vector<Point> points;       // corner points, from the first end to the second
    std::optional<Point> tagAnchor;  // a routed stream with a tag
    std::optional<Rect> tagBox;      // the cells the tag covers at its anchor (see TagBox)
    long long length = 0;            // [cells] along the route
    int bends = 0;                   // corners where the route turns
    // The ports of the ends on a block (Port, Floating, FloatingOnSide): the
    // one named, or the one the layer chose; none for a point or a column.
    std::optional<PortAt> fromPort;
    std::optional<PortAt> toPort;
};

// What one update did: the streams whose status, points or tag anchor
// changed (in routing order), the streams removed since the previous update
// (alone or with their block), and the route searches it ran (a search that
// runs again, having read a later stream's route, counts twice).
struct UpdateReport {
    std::vector<StreamId> changed;
    std::vector<StreamId> removed;
    int searches = 0;
};

enum class WarningKind {
    BlocksOverlap,       // two blocks share cells
    EndInsideBlock,      // an end lies inside a block other than its own
    SharedPort,          // two port ends are the same cell
    ChildOutsideParent,  // a block reaches outside the block it is nested in
};

// Something odd about the drawing that the layer routes anyway. The handles
// say what it concerns; those that do not apply are 0. The message words it
// with the handles' values; a host that names its objects otherwise writes
// its own from the fields.
struct Warning {
    WarningKind kind = WarningKind::BlocksOverlap;
    std::string message;
    BlockId block;         // BlocksOverlap: the first block; EndInsideBlock: the block
                           // ChildOutsideParent: the child
    BlockId otherBlock;    // BlocksOverlap: the second block; ChildOutsideParent: the parent
    StreamId stream;       // EndInsideBlock, SharedPort: the stream (of the first end)
    StreamId otherStream;  // SharedPort: the stream of the second end (maybe the same)
    bool firstEnd = true;  // EndInsideBlock: the stream's first end (false: its second)
    Point cell;            // EndInsideBlock: the end's cell; SharedPort: the port's [cells]
};

}  // namespace gridroute

#endif
