#include "diagram/options/clear_tags.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "diagram/cell_geometry.h"
#include "gridroute/diagram/measures.h"
#include "lists/stable_sort.h"

namespace gridroute {

namespace {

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
        if (a == b || (horizontal ? a.y != b.y : a.x != b.x)) continue;
        const long long length = horizontal ? std::llabs(static_cast<long long>(b.x) - a.x)
                                            : std::llabs(static_cast<long long>(b.y) - a.y);
        segments.push_back({a, b, length});
    }
    StableSort(segments, [](const Segment& s, const Segment& t) { return s.length > t.length; });
    return segments;
}

bool SameBox(const std::optional<CellBox>& a, const std::optional<CellBox>& b) {
    if (!a || !b) return !a && !b;
    return a->xMin == b->xMin && a->xMax == b->xMax && a->yMin == b->yMin && a->yMax == b->yMax;
}

class ClearGround {
  public:
    ClearGround(RoutingArea& area, int width, int height, const DrawingBlocks& blocks)
        : area(area), width(width), height(height), blocks(blocks) {}

    // True when the plain box is clear.
    bool ClearAt(const CellBox& plain) const {
        return !Blocked(Grown(plain, kTagClearance), true, false);
    }

    // The first clear box of the tag's size beside the route, the plain
    // box not one of them [none].
    std::optional<CellBox> FindBeside(const std::vector<Point>& route, const CellBox& plain) const {
        for (const Reach& reach : kReaches) {
            if (const auto found = FindBeside(route, plain, reach)) return found;
        }
        return std::nullopt;
    }

    void Place(const CellBox& box) { placed.push_back(box); }

  private:
    // How far a place may lie from its segment: `gap` cells beside it, and
    // within the segment's span or overhanging its ends; and whether routes
    // and lines may run through its box.
    struct Reach {
        long long gap;
        bool overhang;
        bool overLines;
    };
    static constexpr Reach kReaches[] = {{kTagGap, false, false},
                                         {kTagGap, true, false},
                                         {kTagFarGap, true, false},
                                         {kTagGap, true, true}};

    // The first clear place of the box's size at the reach: along the
    // horizontal segments, then the vertical ones, the longest first.
    std::optional<CellBox> FindBeside(const std::vector<Point>& route, const CellBox& plain,
                                      const Reach& reach) const {
        const long long boxWidth = plain.xMax - plain.xMin + 1;
        const long long boxHeight = plain.yMax - plain.yMin + 1;
        for (const Segment& s : SegmentsByLength(route, true)) {
            const CellBox seg = SegmentBox(s.a, s.b);
            const long long y = seg.yMin;
            const auto boxAt = [&](long long x, bool below) {
                const long long top = below ? y + reach.gap : y - reach.gap - boxHeight + 1;
                return Box(x, top, x + boxWidth - 1, top + boxHeight - 1);
            };
            if (const auto found = AlongSegment(seg.xMin, seg.xMax, boxWidth, reach, boxAt, true)) {
                return found;
            }
        }
        for (const Segment& s : SegmentsByLength(route, false)) {
            const CellBox seg = SegmentBox(s.a, s.b);
            const long long x = seg.xMin;
            const auto boxAt = [&](long long y, bool left) {
                const long long first = left ? x - reach.gap - boxWidth + 1 : x + reach.gap;
                return Box(first, y, first + boxWidth - 1, y + boxHeight - 1);
            };
            if (const auto found =
                    AlongSegment(seg.yMin, seg.yMax, boxHeight, reach, boxAt, false)) {
                return found;
            }
        }
        return std::nullopt;
    }

    // Tries the places along a segment from `lo` to `hi` for a box `span`
    // long in the segment's direction, from kTagInset cells in from `lo` (or
    // overhanging `lo` by all but kTagInset cells) every kTagStep cells to
    // the last place within the segment (or overhanging `hi` likewise);
    // boxAt(place, second side) gives the box at a place. A place whose box
    // is blocked at a cell skips the next places whose boxes would hold it.
    template <typename BoxAt>
    std::optional<CellBox> AlongSegment(long long lo, long long hi, long long span,
                                        const Reach& reach, BoxAt boxAt, bool horizontal) const {
        long long first = reach.overhang ? lo - span + kTagInset : lo + kTagInset;
        long long last = reach.overhang ? hi - kTagInset : hi - span + 1;
        if (first > last) first = last = lo + (hi - lo + 1 - span) / 2;
        long long skip[2] = {first, first};
        for (long long at = first; at <= last; at += kTagStep) {
            for (int side = 0; side < 2; ++side) {
                if (at < skip[side]) continue;
                const CellBox box = boxAt(at, side == 1);
                const std::optional<long long> blocked =
                    Blocked(Grown(box, kTagClearance), horizontal, reach.overLines);
                if (!blocked) return box;
                skip[side] = *blocked + 1 + kTagClearance;
            }
        }
        return std::nullopt;
    }

    // The farthest column (horizontal) or row along the places of a blocked
    // box's cells or of a placed box it meets [clear: none]; a box leaving
    // the grid is blocked all along. Over lines, only block cells block, and
    // a block met blocks the box's first column or row.
    std::optional<long long> Blocked(const CellBox& box, bool horizontal, bool overLines) const {
        if (box.xMin < 0 || box.yMin < 0 || box.xMax >= width || box.yMax >= height) {
            return horizontal ? box.xMax : box.yMax;
        }
        if (overLines && blocks.Meet(box)) return horizontal ? box.xMin : box.yMin;
        std::optional<long long> farthest;
        for (const CellBox& other : placed) {
            if (Overlap(box, other)) {
                const long long end =
                    horizontal ? std::min(other.xMax, box.xMax) : std::min(other.yMax, box.yMax);
                farthest = farthest ? std::max(*farthest, end) : end;
            }
        }
        if (overLines) return farthest;
        if (horizontal) {
            for (long long x = box.xMax; x >= box.xMin && (!farthest || x > *farthest); --x) {
                for (long long y = box.yMin; y <= box.yMax; ++y) {
                    if (area.OccupiedSpace(static_cast<int>(x), static_cast<int>(y))) return x;
                }
            }
        } else {
            for (long long y = box.yMax; y >= box.yMin && (!farthest || y > *farthest); --y) {
                for (long long x = box.xMin; x <= box.xMax; ++x) {
                    if (area.OccupiedSpace(static_cast<int>(x), static_cast<int>(y))) return y;
                }
            }
        }
        return farthest;
    }

    RoutingArea& area;
    long long width;
    long long height;
    const DrawingBlocks& blocks;
    std::vector<CellBox> placed;
};

// The patches that placing a tag of the box `plain` beside the route may
// read: the plain box, and around every segment the places of every round,
// each grown by kTagClearance.
void AddTagReach(const std::vector<Point>& route, const CellBox& plain, TileSet& read) {
    read.AddBox(plain.xMin, plain.yMin, plain.xMax, plain.yMax, kTagClearance);
    const long long reach =
        std::max(plain.xMax - plain.xMin, plain.yMax - plain.yMin) + 1 + kTagFarGap + kTagClearance;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const CellBox seg = SegmentBox(route[i - 1], route[i]);
        read.AddBox(seg.xMin, seg.yMin, seg.xMax, seg.yMax, static_cast<int>(reach));
    }
}

}  // namespace

void PlaceTagsOnClearGround(RoutingArea& area, int width, int height, const DrawingBlocks& blocks,
                            std::vector<PassStream>& streams, TagPassMemo* memo) {
    ClearGround ground(area, width, height, blocks);
    const bool keep = memo && memo->keep;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        StreamResult& result = *streams[i].result;
        std::optional<CellBox> box;
        if (result.tagAnchor && *streams[i].tag) {
            if (const std::optional<Rect> plain = TagBox(*result.tagAnchor, **streams[i].tag)) {
                box = BoxOf(*plain);
            }
        }
        std::optional<CellBox> last;
        if (keep && memo->anchors[i] && *streams[i].tag) {
            if (const std::optional<Rect> before = TagBox(*memo->anchors[i], **streams[i].tag)) {
                last = BoxOf(*before);
            }
        }
        if (!box) {
            if (memo) memo->reads[i] = Footprint::Nothing();
        } else if (last && memo->sameInputs[i] && !memo->reads[i].Meets(*memo->changed) &&
                   !memo->reads[i].Meets(*memo->moved)) {
            box = last;
            result.tagAnchor = memo->anchors[i];
        } else {
            const CellBox plain = *box;
            const bool clearAtPlain = ground.ClearAt(plain);
            if (memo) {
                memo->read->Clear();
                if (clearAtPlain) {
                    memo->read->AddBox(plain.xMin, plain.yMin, plain.xMax, plain.yMax,
                                       kTagClearance);
                } else {
                    AddTagReach(result.points, plain, *memo->read);
                }
                memo->reads[i] = Footprint::Of(*memo->read);
            }
            if (!clearAtPlain) {
                if (const std::optional<CellBox> place = ground.FindBeside(result.points, plain)) {
                    box = place;
                    result.tagAnchor =
                        Point{static_cast<int>(place->xMin), static_cast<int>(place->yMax)};
                }
            }
        }
        if (box) ground.Place(*box);
        if (keep && !SameBox(box, last)) {
            for (const std::optional<CellBox>& moved : {last, box}) {
                if (moved)
                    memo->moved->AddBox(moved->xMin, moved->yMin, moved->xMax, moved->yMax, 0);
            }
        }
    }
}

}  // namespace gridroute
