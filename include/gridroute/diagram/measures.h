// The measures of a routed drawing: how many streams were routed and why the
// others were not, how long and bent the routes are, where they cross, run
// along each other or pass close to blocks, how far they stray from the
// straight way between their ends, and whether the tags lie on clear ground.
// These are the numbers a user compares between two drawings of the same
// streams; docs/drawing-format.md defines each of them.
//
// MeasureDrawing is a pure function of plain values that the caller owns;
// MeasureDiagram reads a diagram as of its last update. Neither keeps
// anything. Coordinates are grid cells; cells outside the grid count for
// nothing but length, bends and detour.
#ifndef GRIDROUTE_DIAGRAM_MEASURES_H
#define GRIDROUTE_DIAGRAM_MEASURES_H

#include <optional>
#include <vector>

#include "gridroute/diagram/types.h"
#include "gridroute/export.h"

namespace gridroute {

class Diagram;

// A route cell this close to a block (in rows and columns, the block's own
// cells included) counts as near it [cells].
constexpr int kNearBlockReach = 5;
// The cells of a route this close to either end (counted along the route)
// never count as near a block: a route leaves and enters its ports there [cells].
constexpr int kNearBlockEndCells = 10;
// A route whose detour reaches this many cells is a long detour [cells].
constexpr int kLongDetour = 200;

// One stream as the measures see it.
struct MeasuredStream {
    RouteStatus status = RouteStatus::Pending;
    std::vector<Point> points;   // the route's corner points when Routed
    bool freeEnd = false;        // one end is a column: the detour counts columns only
    std::optional<Rect> tagBox;  // the cells the tag covers, for a placed tag
};

struct DrawingMeasures {
    int streams = 0;
    int routed = 0;
    int failed = 0;                 // every stream not routed, for whatever reason
    int refused = 0;                // of those: EndOutsideGrid or BothEndsFree
    int noWayOut = 0;               // NoWayOut
    int noRoute = 0;                // NoRoute
    int gaveUp = 0;                 // GaveUp
    int pending = 0;                // Pending: never routed
    long long length = 0;           // [cells] along the routes
    long long bends = 0;            // corners of the routes
    long long crossings = 0;        // (cell, pair of lines) where one runs across the other
    long long sharedCells = 0;      // cells where two lines run along each other
    long long cellsNearBlocks = 0;  // route cells near a block, away from the route's ends
    long long detour = 0;           // [cells] over the routes
    int longDetours = 0;            // routes whose detour is kLongDetour or more
    int tags = 0;                   // tags placed
    int tagsCrossed = 0;            // tags whose box holds a cell of a line
    int tagsOnBlock = 0;            // tags whose box holds a cell of a block
    int tagsOnTag = 0;              // tags whose box shares a cell with another tag's box
    // Routes with a cell in a block other than their end cells and their
    // seam cells (cells of a block's outline in or beside another block,
    // inside no block's inner box: where two blocks touch, no block's
    // interior; docs/diagram.md). Outside the grid, a block's outline is
    // taken one cell beyond the grid's edge.
    int routesThroughBlocks = 0;
    long long cellsInBlocks = 0;  // those cells of the routes, each once
    // Nesting faults, as (route, container) pairs: a route that leaves a
    // container holding one of its ends and enters it again; a route that
    // passes through a container holding neither of its ends.
    int containerReentries = 0;
    int containersCrossed = 0;
};

// The measures of a drawing of width x height cells: its blocks, its fixed
// lines and its streams. The lines are the routes and the fixed lines;
// crossings and shared cells count pairs of different lines of which one at
// least is a route (two fixed lines are not the router's doing). Segments
// that are not horizontal or vertical count for length only.
GRIDROUTE_API DrawingMeasures MeasureDrawing(int width, int height, const std::vector<Rect>& blocks,
                                             const std::vector<std::vector<Point>>& fixedLines,
                                             const std::vector<MeasuredStream>& streams);

// The same for a drawing whose blocks nest: parents[i] is the place in
// `blocks` of the block that block i is nested in (-1, or past the end of
// `parents`: none; a place out of range counts as none). A block that some
// block is nested in is a container, one that reaches across its parent
// from side to side a lane (gridroute/diagram/diagram.h). Containers and
// lanes count for no nearness and hold no tag; a container that is not a
// lane counts for the nesting faults, an end of a route being inside it when
// the route's first or last cell is.
GRIDROUTE_API DrawingMeasures MeasureDrawing(int width, int height, const std::vector<Rect>& blocks,
                                             const std::vector<int>& parents,
                                             const std::vector<std::vector<Point>>& fixedLines,
                                             const std::vector<MeasuredStream>& streams);

// The measures of the diagram as of its last update, its tags boxed by TagBox.
GRIDROUTE_API DrawingMeasures MeasureDiagram(const Diagram& diagram);

// The cells that a tag drawn at `anchor` covers: the text starts at the
// anchor's column and stands on the anchor's row, as tall as its size (10
// without one) and (characters x size x 3) / 5 wide [an empty text: none].
GRIDROUTE_API std::optional<Rect> TagBox(Point anchor, const Tag& tag);

}  // namespace gridroute

#endif
