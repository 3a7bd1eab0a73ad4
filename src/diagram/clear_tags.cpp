/*
 * Moves the tags of routed streams to places where they cover neither occupied cells of the area
 * nor tags settled earlier. Streams are handled in their given order, and each settled box joins a
 * list that later searches avoid, so an earlier tag has first choice. A search tries the tag's
 * plain box, then places along the route's horizontal segments, then along its vertical ones, and
 * takes the first clear one. Tags are kept only in that list and are not marked in the area.
 */
#include "diagram/clear_tags.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "diagram/cell_geometry.h"
#include "gridroute/diagram/measures.h"

namespace gridroute {

namespace {

// `length` is the difference of the end coordinates, one less than the cells covered: from x = 3
// to x = 7 it is 4, for 5 cells. It serves only to rank segments.
struct Segment {
    Point a;
    Point b;
    long long length;
};

// The route's horizontal (or vertical) segments, the longest first, of
// equal ones the earlier first.
std::vector<Segment> SegmentsByLength(const std::vector<Point>& route, bool horizontal) {
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        // A repeated point would pass both orientation tests, so it is dropped first; slanted
        // segments fail both and offer no places.
        if (a == b || (horizontal ? a.y != b.y : a.x != b.x)) continue;
        segments.push_back(
            {a, b, horizontal ? std::llabs(0LL + b.x - a.x) : std::llabs(0LL + b.y - a.y)});
    }
    // The sort has to be stable: it keeps segments of equal length in route order.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const Segment& s, const Segment& t) { return s.length > t.length; });
    return segments;
}

// Keeps a reference to the area, which must outlive it. The grid's sides are held in 64 bits, like
// the box coordinates they are compared with.
class ClearGround {
  public:
    ClearGround(RoutingArea& area, int width, int height)
        : area(area), width(width), height(height) {}

    // The first clear box of the tag's size beside the route, the plain
    // box first [none].
    std::optional<CellBox> FindPlace(const std::vector<Point>& route, const CellBox& plain) const {
        // Only whether something blocks matters here, so the direction passed is arbitrary.
        if (!Blocked(Grown(plain, TAG_CLEARANCE), true)) return plain;
        const long long boxWidth = plain.x1 - plain.x0 + 1;
        const long long boxHeight = plain.y1 - plain.y0 + 1;
        for (const Segment& s : SegmentsByLength(route, true)) {
            const CellBox seg = SegmentBox(s.a, s.b);
            const long long y = seg.y0;
            const auto found = AlongSegment(
                seg.x0, seg.x1, boxWidth,
                [&](long long x, bool second) {
                    return second ? CellBox{x, y + TAG_GAP, x + boxWidth - 1,
                                            y + TAG_GAP + boxHeight - 1}
                                  : CellBox{x, y - TAG_GAP - boxHeight + 1, x + boxWidth - 1,
                                            y - TAG_GAP};
                },
                true);
            if (found) return found;
        }
        for (const Segment& s : SegmentsByLength(route, false)) {
            const CellBox seg = SegmentBox(s.a, s.b);
            const long long x = seg.x0;
            const auto found = AlongSegment(
                seg.y0, seg.y1, boxHeight,
                [&](long long y, bool second) {
                    return second ? CellBox{x - TAG_GAP - boxWidth + 1, y, x - TAG_GAP,
                                            y + boxHeight - 1}
                                  : CellBox{x + TAG_GAP, y, x + TAG_GAP + boxWidth - 1,
                                            y + boxHeight - 1};
                },
                false);
            if (found) return found;
        }
        return std::nullopt;
    }

    void Place(const CellBox& box) { placed.push_back(box); }

  private:
    // Tries the places along a segment from `lo` to `hi` for a box `span`
    // long in the segment's direction; box(position, second side) gives the
    // box at a place. A place whose box is blocked at a cell skips the next
    // places whose boxes would hold that cell.
    template <typename BoxAt>
    std::optional<CellBox> AlongSegment(long long lo, long long hi, long long span, BoxAt boxAt,
                                        bool horizontal) const {
        const long long length = hi - lo + 1;
        long long first = lo + TAG_INSET;
        long long last = hi - span + 1;
        // When the segment is too short for the inset and the span, a single centred place is
        // tried. With lo = 10, hi = 14 and span = 9, last is 6 and the place becomes 10 + (5 - 9)
        // / 2 = 8, so the box overhangs by 2 cells at each end.
        if (first > last) first = last = lo + (length - span) / 2;
        // Each side has its own skip, since an obstacle on one side says nothing about the other.
        long long skip[2] = {first, first};
        for (long long at = first; at <= last; at += TAG_STEP) {
            for (int side = 0; side < 2; ++side) {
                if (at < skip[side]) continue;
                const CellBox box = boxAt(at, side == 1);
                const std::optional<long long> blocked =
                    Blocked(Grown(box, TAG_CLEARANCE), horizontal);
                if (!blocked) return box;
                // The tested box starts TAG_CLEARANCE before the place, so the next useful place
                // lies that much beyond the blocked cell.
                skip[side] = *blocked + 1 + TAG_CLEARANCE;
            }
        }
        return std::nullopt;
    }

    // The farthest column (horizontal) or row along the places of a blocked
    // box's cells or of a placed box it meets [clear: none]; a box leaving
    // the grid is blocked all along.
    std::optional<long long> Blocked(const CellBox& box, bool horizontal) const {
        // This test comes first so that the scans below ask the area only about cells inside the
        // grid.
        if (box.x0 < 0 || box.y0 < 0 || box.x1 >= width || box.y1 >= height) {
            return horizontal ? box.x1 : box.y1;
        }
        std::optional<long long> farthest;
        for (const CellBox& other : placed) {
            if (Overlap(box, other)) {
                const long long end =
                    horizontal ? std::min(other.x1, box.x1) : std::min(other.y1, box.y1);
                farthest = farthest ? std::max(*farthest, end) : end;
            }
        }
        if (horizontal) {
            // Scanning runs from the far end and stops at what placed boxes already block, so the
            // first occupied cell met is the farthest. For columns 10 to 20 with a placed box
            // ending at 15, only 20 down to 16 are read.
            for (long long x = box.x1; x >= box.x0 && (!farthest || x > *farthest); --x) {
                for (long long y = box.y0; y <= box.y1; ++y) {
                    if (area.OccupiedSpace(static_cast<int>(x), static_cast<int>(y))) return x;
                }
            }
        } else {
            for (long long y = box.y1; y >= box.y0 && (!farthest || y > *farthest); --y) {
                for (long long x = box.x0; x <= box.x1; ++x) {
                    if (area.OccupiedSpace(static_cast<int>(x), static_cast<int>(y))) return y;
                }
            }
        }
        return farthest;
    }

    RoutingArea& area;
    long long width;
    long long height;
    std::vector<CellBox> placed;
};

}  // namespace

void PlaceTagsOnClearGround(RoutingArea& area, int width, int height,
                            std::vector<PassStream>& streams) {
    ClearGround ground(area, width, height);
    for (PassStream& stream : streams) {
        StreamResult& result = *stream.result;
        if (!result.tagAnchor || !*stream.tag) continue;
        const std::optional<Rect> plain = TagBox(*result.tagAnchor, **stream.tag);
        if (!plain) continue;
        const std::optional<CellBox> place = ground.FindPlace(result.points, BoxOf(*plain));
        if (place) {
            // A found place has passed the grid test, so its coordinates fit in int.
            result.tagAnchor = Point{static_cast<int>(place->x0), static_cast<int>(place->y1)};
            ground.Place(*place);
        } else {
            // With no clear place the anchor stays as it was, yet the plain box is still recorded
            // so that later tags avoid it.
            ground.Place(BoxOf(*plain));
        }
    }
}

}  // namespace gridroute
