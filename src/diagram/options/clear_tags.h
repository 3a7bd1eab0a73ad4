// Tags on clear ground: each tag, in routing order, goes to the first place
// by a fixed preference where its box (the cells TagBox gives), grown by
// kTagClearance, lies inside the grid, holds no occupied cell (no block, no
// route, no fixed line) and meets no box of a tag placed before it. Where no
// place is clear the tag stays at the plain anchor, and its box there still
// counts for the tags after it.
//
// The preference: first the plain anchor itself. Then three rounds, each
// over the route's horizontal segments, the longest first (of equal ones the
// earlier), and then its vertical segments likewise: along a horizontal
// segment the places run from its left end rightward, at each place above
// the segment before below it; along a vertical one from its top end
// downward, right of it before left of it. The first round keeps the box
// within the segment's span, kTagGap cells beside it, with places from
// kTagInset cells in and then every kTagStep cells (a segment shorter than
// the box takes it once, centred); the second lets the box overhang the
// segment's ends by all but kTagInset cells; the third does so kTagFarGap
// cells beside it. A last round is the second with routes and lines allowed
// through the box (blocks and tags still not): a tag crossed by a line is
// easier to read than one on a block or another tag. Text reads from left to
// right only: the drawing file knows no other way.
#ifndef GRIDROUTE_SRC_DIAGRAM_CLEAR_TAGS_H
#define GRIDROUTE_SRC_DIAGRAM_CLEAR_TAGS_H

#include <optional>
#include <vector>

#include "diagram/cell_geometry.h"
#include "diagram/options/drawing_blocks.h"
#include "diagram/options/route_work.h"
#include "diagram/tiles.h"
#include "gridroute/routing_area.h"

namespace gridroute {

constexpr int kTagGap = 3;        // [cells] between a segment and the near side of its tag's box
constexpr int kTagFarGap = 13;    // [cells] the same, for the last round
constexpr int kTagInset = 10;     // [cells] from a segment's end to the first place
constexpr int kTagStep = 10;      // [cells] between places along a segment
constexpr int kTagClearance = 1;  // [cells] kept free around a box

// What a pass needs to place again only the tags an update may have moved,
// by stream. A tag's place depends on its route, its plain anchor, the
// cells and the earlier tags' boxes where its places lie: it stays when none
// of them changed. A pass fills `reads` (and `moved`, with the boxes that
// differ from the last pass's).
struct TagPassMemo {
    const TileSet* changed = nullptr;  // the patches whose cells changed since the last pass
    TileSet* read = nullptr;           // empty, for the pass's own use
    TileSet* moved = nullptr;          // empty, for the pass's own use
    // The tags, and the order of the streams, are as in the last pass.
    bool keep = false;
    // With `keep`: each stream's anchor as the last pass placed it, and
    // whether its route and plain anchor are as they were then.
    std::vector<std::optional<Point>> anchors;
    std::vector<bool> sameInputs;
    // What placing each stream's tag read: the last pass's on the way in,
    // this one's on the way out.
    std::vector<Footprint> reads;
};

// Moves the anchors of the streams' tags onto clear ground. Every routed
// stream with a tag must have its plain anchor already; `area` holds the
// whole routed drawing and is only read. With `memo`, a tag whose inputs
// and reads did not change keeps its box unread.
void PlaceTagsOnClearGround(RoutingArea& area, int width, int height, const DrawingBlocks& blocks,
                            std::vector<PassStream>& streams, TagPassMemo* memo = nullptr);

}  // namespace gridroute

#endif
