#include "diagram/cell_geometry.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

#include "lists/stable_sort.h"

namespace gridroute {

namespace {

// A box that meets more tiles than this is kept outside the tiles.
constexpr std::int64_t kMostTilesOfABox = 16;

// The tiles along one axis of `extent` cells for `count` boxes: about the
// square root of the count, at most one a cell.
std::int64_t TilesAlong(std::int64_t extent, std::size_t count) {
    std::int64_t root = 0;
    while (static_cast<std::size_t>((root + 1) * (root + 1)) <= count)
        ++root;
    const std::int64_t tiles = root + 1;
    return std::max<std::int64_t>(1, std::min(tiles, extent));
}

// A line's run of cells [from, to] along a row or column.
struct Run {
    long long from;
    long long to;
    bool route;
};

// The cells covered by at least two of the runs, one of them a route's.
long long CellsCoveredTwice(const std::vector<Run>& runs) {
    // (cell, change of the lines covering it, change of the routes among them)
    std::vector<std::tuple<long long, int, int>> events;
    for (const Run& run : runs) {
        events.emplace_back(run.from, +1, run.route ? +1 : 0);
        events.emplace_back(run.to + 1, -1, run.route ? -1 : 0);
    }
    StableSort(events);
    long long cells = 0;
    int depth = 0;
    int routes = 0;
    long long previous = 0;
    for (const auto& [cell, lines, routeLines] : events) {
        if (depth >= 2 && routes >= 1) cells += cell - previous;
        depth += lines;
        routes += routeLines;
        previous = cell;
    }
    return cells;
}

// Shared cells among segments of one orientation: per row (or column), each
// line's own segments are merged first, so a line never shares with itself.
long long SharedAlong(std::vector<std::tuple<long long, int, long long, long long>> segs,
                      const std::vector<bool>& isRoute) {
    StableSort(segs);
    long long shared = 0;
    std::size_t i = 0;
    while (i < segs.size()) {
        const long long axis = std::get<0>(segs[i]);
        std::vector<Run> merged;
        int line = -1;
        for (; i < segs.size() && std::get<0>(segs[i]) == axis; ++i) {
            const long long from = std::get<2>(segs[i]);
            const long long to = std::get<3>(segs[i]);
            if (std::get<1>(segs[i]) == line && from <= merged.back().to + 1) {
                merged.back().to = std::max(merged.back().to, to);
            } else {
                line = std::get<1>(segs[i]);
                merged.push_back({from, to, isRoute[static_cast<std::size_t>(line)]});
            }
        }
        shared += CellsCoveredTwice(merged);
    }
    return shared;
}

}  // namespace

// A width or height of 0 gives a maximum one below the minimum, which Overlap treats as empty.
CellBox BoxOf(const Rect& rect) {
    return Box(rect.x, rect.y, static_cast<long long>(rect.x) + rect.width - 1,
               static_cast<long long>(rect.y) + rect.height - 1);
}

CellBox SegmentBox(Point a, Point b) {
    return Box(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

CellBox Grown(const CellBox& box, long long margin) {
    return Box(box.xMin - margin, box.yMin - margin, box.xMax + margin, box.yMax + margin);
}

CellBox BoundingBox(const std::vector<Point>& points) {
    // No points give an inverted box, which overlaps nothing.
    if (points.empty()) return Box(0, 0, -1, -1);
    CellBox box = SegmentBox(points.front(), points.front());
    for (const Point p : points) {
        box = Box(std::min<long long>(box.xMin, p.x), std::min<long long>(box.yMin, p.y),
                  std::max<long long>(box.xMax, p.x), std::max<long long>(box.yMax, p.y));
    }
    return box;
}

bool Overlap(const CellBox& a, const CellBox& b) {
    // The emptiness tests are needed because the range tests alone would accept an inverted range:
    // 5 to 4 against 0 to 10 passes both comparisons.
    return a.xMin <= a.xMax && a.yMin <= a.yMax && b.xMin <= b.xMax && b.yMin <= b.yMax &&
           a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// A box wholly outside the grid comes out inverted, that is empty.
CellBox ClippedToGrid(const CellBox& box, int width, int height) {
    return Box(std::max<long long>(box.xMin, 0), std::max<long long>(box.yMin, 0),
               std::min<long long>(box.xMax, width - 1LL),
               std::min<long long>(box.yMax, height - 1LL));
}

BoxIndex::BoxIndex(std::vector<CellBox> indexed) : boxes(std::move(indexed)) {
    bool any = false;
    for (const CellBox& b : boxes) {
        if (b.xMin > b.xMax || b.yMin > b.yMax) continue;
        area = any ? Box(std::min(area.xMin, b.xMin), std::min(area.yMin, b.yMin),
                         std::max(area.xMax, b.xMax), std::max(area.yMax, b.yMax))
                   : b;
        any = true;
    }
    if (!any) return;
    const std::int64_t width = area.xMax - area.xMin + 1;
    const std::int64_t height = area.yMax - area.yMin + 1;
    columns = TilesAlong(width, boxes.size());
    const std::int64_t rows = TilesAlong(height, boxes.size());
    tileWidth = (width + columns - 1) / columns;
    tileHeight = (height + rows - 1) / rows;
    // Two passes over the boxes: count the boxes of each tile, then fill the
    // tiles' lists in place.
    firstOfTile.assign(static_cast<std::size_t>(columns * rows) + 1, 0);
    const auto forEachTile = [&](const CellBox& b, auto&& onTile) {
        for (std::int64_t r = Row(b.yMin); r <= Row(b.yMax); ++r) {
            for (std::int64_t c = Column(b.xMin); c <= Column(b.xMax); ++c)
                onTile(static_cast<std::size_t>(r * columns + c));
        }
    };
    std::vector<bool> inTileLists(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const CellBox& b = boxes[i];
        if (b.xMin > b.xMax || b.yMin > b.yMax) continue;
        const std::int64_t tiles =
            (Row(b.yMax) - Row(b.yMin) + 1) * (Column(b.xMax) - Column(b.xMin) + 1);
        if (tiles > kMostTilesOfABox) {
            large.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        inTileLists[i] = true;
        forEachTile(b, [&](std::size_t tile) { ++firstOfTile[tile + 1]; });
    }
    for (std::size_t t = 1; t < firstOfTile.size(); ++t)
        firstOfTile[t] += firstOfTile[t - 1];
    inTiles.resize(firstOfTile.back());
    std::vector<std::uint32_t> filled(firstOfTile.begin(), firstOfTile.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!inTileLists[i]) continue;
        forEachTile(boxes[i], [&](std::size_t tile) {
            inTiles[filled[tile]++] = static_cast<std::uint32_t>(i);
        });
    }
}

bool BoxIndex::AnyOverlapping(const CellBox& box) const {
    bool any = false;
    ForEachOverlapping(box, [&any](std::size_t) { any = true; });
    return any;
}

long long CellsInBoxes(const std::vector<Point>& route, const BoxIndex& boxes, long long endCells) {
    long long total = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        total += std::llabs(static_cast<long long>(route[i].x) - route[i - 1].x) +
                 std::llabs(static_cast<long long>(route[i].y) - route[i - 1].y);
    }
    long long along = 0;  // cells along the route before the segment's first point
    long long count = 0;
    std::vector<std::pair<long long, long long>> spans;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Point a = route[i - 1];
        const Point b = route[i];
        const long long length = std::llabs(static_cast<long long>(b.x) - a.x) +
                                 std::llabs(static_cast<long long>(b.y) - a.y);
        const bool horizontal = a.y == b.y;
        if (horizontal || a.x == b.x) {
            // The segment's cell k lies along + k cells from the route's first end.
            const long long first = std::max<long long>(i > 1 ? 1 : 0, endCells - along);
            const long long last = std::min(length, total - endCells - along);
            if (first <= last) {
                const long long step =
                    horizontal ? (b.x > a.x) - (b.x < a.x) : (b.y > a.y) - (b.y < a.y);
                const long long start = horizontal ? a.x : a.y;
                const long long lo = std::min(start + first * step, start + last * step);
                const long long hi = std::max(start + first * step, start + last * step);
                const CellBox cells = horizontal ? Box(lo, a.y, hi, a.y) : Box(a.x, lo, a.x, hi);
                spans.clear();
                boxes.ForEachOverlapping(cells, [&](std::size_t i) {
                    const CellBox& box = boxes[i];
                    spans.push_back(horizontal ? std::make_pair(std::max<long long>(lo, box.xMin),
                                                                std::min<long long>(hi, box.xMax))
                                               : std::make_pair(std::max<long long>(lo, box.yMin),
                                                                std::min<long long>(hi, box.yMax)));
                });
                StableSort(spans);
                long long reached = lo - 1;  // the last cell counted
                for (const auto& span : spans) {
                    const long long from = std::max(span.first, reached + 1);
                    if (from <= span.second) count += span.second - from + 1;
                    reached = std::max(reached, span.second);
                }
            }
        }
        along += length;
    }
    return count;
}

void LineSegments::AddLine(const std::vector<Point>& points, bool route) {
    // The line's number is its index in isRoute, so a line takes a number even when none of its
    // segments is kept.
    const int line = static_cast<int>(isRoute.size());
    isRoute.push_back(route);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1];
        const Point b = points[i];
        // Diagonal and zero-length segments match neither branch and are dropped.
        if (a.y == b.y && a.x != b.x) {
            horizontal.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x), line});
        } else if (a.x == b.x && a.y != b.y) {
            vertical.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), line});
        }
    }
}

// A sweep down the rows: the vertical segments that reach the row are kept
// by column, from the row of their first cell to that of their last, and
// each horizontal segment of the row meets those of its columns. A meeting
// is a cell and a pair of lines, so the meetings of a row are counted once
// each when the sweep leaves the row. Every vertical segment is added and
// taken away once, so the sweep takes time in proportion to the segments
// and the meetings (and a logarithm), whatever the lengths of the segments.
long long LineSegments::Crossings() const {
    enum class Event { Starts, Row, Ends };                           // at one row: in this order
    std::vector<std::tuple<long long, Event, std::uint32_t>> events;  // (row, event, segment)
    events.reserve(2 * vertical.size() + horizontal.size());
    for (std::uint32_t i = 0; i < vertical.size(); ++i) {
        events.emplace_back(vertical[i].from, Event::Starts, i);
        events.emplace_back(vertical[i].to, Event::Ends, i);
    }
    for (std::uint32_t i = 0; i < horizontal.size(); ++i)
        events.emplace_back(horizontal[i].axis, Event::Row, i);
    StableSort(events);
    std::set<std::pair<long long, std::uint32_t>> reaching;  // (column, vertical segment)
    std::vector<std::tuple<long long, int, int>> meetings;   // (column, first line, second line)
    long long count = 0;
    long long row = 0;
    const auto leaveRow = [&meetings, &count]() {
        StableSort(meetings);
        count += std::unique(meetings.begin(), meetings.end()) - meetings.begin();
        meetings.clear();
    };
    for (const auto& [at, kind, i] : events) {
        if (kind == Event::Starts) {
            reaching.emplace(vertical[i].axis, i);
        } else if (kind == Event::Ends) {
            reaching.erase({vertical[i].axis, i});
        } else {
            const Segment& h = horizontal[i];
            if (at != row) leaveRow();
            row = at;
            for (auto v = reaching.lower_bound({h.from, 0});
                 v != reaching.end() && v->first <= h.to; ++v) {
                const int line = vertical[v->second].line;
                if (line == h.line) continue;
                if (!isRoute[static_cast<std::size_t>(line)] &&
                    !isRoute[static_cast<std::size_t>(h.line)]) {
                    continue;
                }
                meetings.emplace_back(v->first, std::min(h.line, line), std::max(h.line, line));
            }
        }
    }
    leaveRow();
    return count;
}

// Rows and columns are counted apart, so a plain crossing of a horizontal and a vertical segment
// adds nothing here.
long long LineSegments::SharedCells() const {
    std::vector<std::tuple<long long, int, long long, long long>> rows, columns;
    for (const Segment& s : horizontal)
        rows.emplace_back(s.axis, s.line, s.from, s.to);
    for (const Segment& s : vertical)
        columns.emplace_back(s.axis, s.line, s.from, s.to);
    return SharedAlong(std::move(rows), isRoute) + SharedAlong(std::move(columns), isRoute);
}

BoxIndex LineSegments::Cells() const {
    std::vector<CellBox> cells;
    for (const Segment& s : horizontal)
        cells.push_back(Box(s.from, s.axis, s.to, s.axis));
    for (const Segment& s : vertical)
        cells.push_back(Box(s.axis, s.from, s.axis, s.to));
    return BoxIndex(std::move(cells));
}

}  // namespace gridroute
