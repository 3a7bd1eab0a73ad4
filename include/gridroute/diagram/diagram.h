// Diagram: the blocks, fixed lines and streams of one drawing, edited in
// place by handle and routed by the library.
//
// A diagram of a given grid size holds blocks (rectangles), fixed lines
// (streams already drawn, as polylines) and streams to route, each with two
// ends and an optional tag. Edits only change the model; Update() brings
// every route up to date and tells which streams changed. Routing follows one
// rule: the blocks and the fixed lines are obstacles (a block with blocks
// nested in it only to the streams with no end inside it: see
// docs/diagram.md, Containers), then the streams are
// routed in the diagram's order (by default the order of adding), each route
// an obstacle to the streams after it, and each tag is placed once its route
// is marked. After any sequence of edits, Update() leaves every route, tag
// anchor and occupied cell exactly as building the edited diagram from
// nothing and routing it by that rule would; it searches again only the
// streams whose result can change.
//
// The diagram owns everything in it; the host holds handles and copies of
// values, never pointers into it. A diagram is used by one thread at a time;
// separate diagrams share nothing and may be used in separate threads. No
// call throws except std::bad_alloc, and no handle, stale or made up, makes a
// call do more than answer with a status.
#ifndef GRIDROUTE_DIAGRAM_DIAGRAM_H
#define GRIDROUTE_DIAGRAM_DIAGRAM_H

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gridroute/diagram/options.h"
#include "gridroute/diagram/ports.h"
#include "gridroute/diagram/types.h"
#include "gridroute/export.h"

namespace gridroute {

class GRIDROUTE_API Diagram {
  public:
    // A diagram of width x height cells, empty [a negative size counts as 0;
    // a grid whose bitmap passes INT_MAX bytes: std::bad_alloc].
    Diagram(int width, int height);
    ~Diagram();
    // Moving takes the whole diagram; the one moved from may then only be
    // destroyed or assigned to.
    Diagram(Diagram&& other) noexcept;
    Diagram& operator=(Diagram&& other) noexcept;
    Diagram(const Diagram&) = delete;
    Diagram& operator=(const Diagram&) = delete;

    int Width() const;   // [cells]
    int Height() const;  // [cells]

    // --- Blocks ---
    // Adds a block [a rectangle empty or not wholly inside the grid: BlockOutsideGrid].
    Added<BlockId> AddBlock(const Rect& rect);
    // Adds a block with the shape drawn in its box (AddBlock(rect) draws a
    // rectangle) [BlockOutsideGrid; BadShape for a value no Shape names].
    Added<BlockId> AddBlock(const Rect& rect, Shape shape);
    // Changes the shape drawn in the block's box; its floating ends may move
    // at the next update [UnknownBlock; BadShape].
    Status SetShape(BlockId block, Shape shape);
    // The shape drawn in the block's box [unknown handle: none].
    std::optional<Shape> GetShape(BlockId block) const;
    // Adds a block nested in `parent` (a pool, a lane, a group, a
    // sub-process) [UnknownBlock; BlockOutsideGrid; ParentNotContaining when
    // the parent's rectangle does not hold the whole of `rect`].
    Added<BlockId> AddBlock(const Rect& rect, BlockId parent);
    // Nests the block in `parent`, or in none [UnknownBlock; NestingCycle when
    // the parent is the block or nested in it; ParentNotContaining].
    Status SetParent(BlockId block, std::optional<BlockId> parent);
    // The block the block is nested in [none, or an unknown handle: none].
    std::optional<BlockId> GetParent(BlockId block) const;
    // Moves the block's top-left cell to (x, y); its ports go with it, its
    // children stay (the host moves them) and the nesting is kept even
    // when the parent no longer holds the child (a warning says so)
    // [BlockOutsideGrid when it would leave the grid].
    Status MoveBlock(BlockId block, int x, int y);
    // Gives the block a new size, its top-left cell staying [BlockOutsideGrid;
    // BadEnd when a port with an offset of some stream would fall off its side].
    Status ResizeBlock(BlockId block, int width, int height);
    // What MoveBlock(block, x, y) and ResizeBlock(block, width, height) would
    // answer, with what a refusal concerns; they change nothing.
    PlaceAnswer CheckMove(BlockId block, int x, int y) const;
    PlaceAnswer CheckResize(BlockId block, int width, int height) const;
    // Removes the block and every stream with an end on it (a port or floating);
    // the next update reports those streams as removed. Its children are
    // nested in its own parent (or in none) from then on.
    Status RemoveBlock(BlockId block);
    // The block's rectangle [unknown handle: none].
    std::optional<Rect> GetBlock(BlockId block) const;
    // Every block, in the order of adding.
    std::vector<BlockId> Blocks() const;

    // --- Fixed lines ---
    // Adds a line already drawn: at least two points inside the grid, each
    // segment horizontal or vertical [otherwise BadLine]. Fixed lines are
    // obstacles to every stream, whenever they are added.
    Added<LineId> AddFixedLine(const std::vector<Point>& points);
    Status RemoveFixedLine(LineId line);
    std::optional<std::vector<Point>> GetFixedLine(LineId line) const;
    std::vector<LineId> FixedLines() const;  // in the order of adding

    // --- Streams ---
    // Adds a stream at the end of the order [UnknownBlock for an end on no
    // block, BadEnd for a bad kind, side or offset, BadTag for a tag size
    // outside 1 ... kMaxTagSize]. Ends outside the grid are accepted; the
    // stream's result then says why it is not routed.
    Added<StreamId> AddStream(const End& from, const End& to,
                              const std::optional<Tag>& tag = std::nullopt);
    Status RemoveStream(StreamId stream);
    // New ends; the stream keeps its place in the order and its tag.
    Status SetEnds(StreamId stream, const End& from, const End& to);
    // [BadTag for a tag size outside 1 ... kMaxTagSize]
    Status SetTag(StreamId stream, const std::optional<Tag>& tag);
    // Moves the stream to place `position` of the order, 0 the first
    // [OrderOutOfRange beyond the last place].
    Status MoveInOrder(StreamId stream, int position);
    std::optional<StreamSpec> GetStream(StreamId stream) const;
    // Every stream, in routing order.
    std::vector<StreamId> Order() const;

    // --- Routing ---
    // Brings every route and tag anchor up to date with the edits since the
    // last update and reports what changed.
    UpdateReport Update();
    // The same, calling progress(done, total) after each stream that the
    // update walks (searched again or kept), of the `total` it walks; with
    // improveDrawing, then after each stream of each round of improvement,
    // done counting from 1 again in every round.
    UpdateReport Update(const std::function<void(int done, int total)>& progress);
    // True when an edit was made since the last update.
    bool NeedsUpdate() const;
    // The stream's result as of the last update, held by the diagram [unknown
    // handle: null]. The pointer stays valid until the next edit or update.
    const StreamResult* GetResult(StreamId stream) const;
    // The warnings about the drawing as it stands: overlapping blocks first
    // (a block and a block nested in it do not count), then children reaching
    // outside their parents, then the ends of the streams in routing order.
    std::vector<Warning> Warnings() const;
    // True when the cell is occupied by a block, a fixed line or a route, as
    // of the last update [outside the grid: true].
    bool Occupied(int x, int y) const;

    // --- Options (all off by default: the rule above exactly) ---
    // The options of routing; the next update applies a change to every stream.
    void SetOptions(const RoutingOptions& options);
    RoutingOptions Options() const;
    // The streams that routeEveryStream routed ahead of their place, as of
    // the last update, in routing order.
    std::vector<StreamMove> Moves() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace gridroute

#endif
