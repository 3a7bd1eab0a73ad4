// A diagram kept as plain values beside a gridroute::Diagram, and routed from
// nothing through the public RoutingArea interface: the independent version
// that the diagram's incremental updates must equal after every update.
//
// The rules are written out here again on purpose, as plainly as possible
// (only the port rule is the project's one, gridroute/diagram/ports.h):
// blocks and fixed lines are marked first; the streams are routed in order,
// each route marked before the next search; a tag is placed once its route
// is marked. Nesting: each stream is routed on an area of its own, marked
// with every block but the lanes (children that reach across their parent)
// and the containers (blocks with children) that an end of the stream lies
// inside, of which only the two-cell frame is marked when both ends lie
// inside; then the fixed lines and the routes before it.
#ifndef GRIDROUTE_TESTING_PLAIN_DIAGRAM_H
#define GRIDROUTE_TESTING_PLAIN_DIAGRAM_H

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gridroute/diagram/diagram.h"
#include "gridroute/diagram/ports.h"
#include "gridroute/gridroute.h"

namespace gridroute::test {

struct PlainStream {
    gridroute::StreamId id;
    gridroute::StreamSpec spec;
};

struct PlainDiagram {
    int width = 0;
    int height = 0;
    std::map<std::uint32_t, gridroute::Rect> blocks;
    std::map<std::uint32_t, std::uint32_t> parents;  // child -> the block it is nested in
    // The blocks drawn as another shape than a rectangle.
    std::map<std::uint32_t, gridroute::Shape> shapes;
    std::map<std::uint32_t, std::vector<gridroute::Point>> lines;
    std::vector<PlainStream> streams;  // in routing order
};

// The shape of a block of the mirror.
inline gridroute::Shape ShapeOf(const PlainDiagram& d, std::uint32_t block) {
    const auto found = d.shapes.find(block);
    return found == d.shapes.end() ? gridroute::Shape::Rectangle : found->second;
}

struct PlainResult {
    bool searched = false;  // the ends were handed to the area (not refused)
    std::vector<gridroute::Point> points;
    std::optional<gridroute::Point> tagAnchor;
};

struct PlainRouting {
    std::vector<PlainResult> streams;     // in routing order
    std::vector<unsigned char> occupied;  // row by row, 1 for an occupied cell
};

namespace plain_detail {

// The x and the y (FREE_COORD for a column) that the area is given for an
// end; false when the end lies outside the grid.
inline bool PlainEnd(const PlainDiagram& d, const gridroute::End& end, int& x, int& y) {
    if (end.kind == gridroute::EndKind::Port) {
        const gridroute::Rect& block = d.blocks.at(end.block.value);
        const gridroute::Point cell = gridroute::PortCell(
            block, end.side, gridroute::PortOffset(block, end.side, end.offset));
        x = cell.x;
        y = cell.y;
        return true;
    }
    x = end.x;
    y = end.kind == gridroute::EndKind::Column ? FREE_COORD : end.y;
    const bool columnInGrid = end.x >= 0 && end.x < d.width && d.height > 0;
    if (end.kind == gridroute::EndKind::Column) return columnInGrid;
    return columnInGrid && end.y >= 0 && end.y < d.height;
}

inline int Utf8Characters(const std::string& text) {
    int count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

inline bool IsLane(const PlainDiagram& d, std::uint32_t block) {
    const auto parent = d.parents.find(block);
    if (parent == d.parents.end()) return false;
    const gridroute::Rect& c = d.blocks.at(block);
    const gridroute::Rect& p = d.blocks.at(parent->second);
    return (c.x == p.x && c.width == p.width) || (c.y == p.y && c.height == p.height);
}

inline bool HasChildren(const PlainDiagram& d, std::uint32_t block) {
    for (const auto& nesting : d.parents) {
        if (nesting.second == block) return true;
    }
    return false;
}

// The blocks with children, lanes left out, that the end lies inside.
inline std::vector<std::uint32_t> ContainersOf(const PlainDiagram& d, const gridroute::End& end) {
    std::vector<std::uint32_t> found;
    for (const auto& block : d.blocks) {
        if (!HasChildren(d, block.first) || IsLane(d, block.first)) continue;
        bool inside = false;
        if (end.kind == gridroute::EndKind::Point) {
            const gridroute::Rect& r = block.second;
            inside =
                end.x >= r.x && end.x - r.x < r.width && end.y >= r.y && end.y - r.y < r.height;
        } else if (end.kind != gridroute::EndKind::Column) {
            for (auto up = d.parents.find(end.block.value); up != d.parents.end();
                 up = d.parents.find(up->second)) {
                inside = inside || up->second == block.first;
            }
        }
        if (inside) found.push_back(block.first);
    }
    return found;
}

inline void MarkRect(RoutingArea& area, int x, int y, int width, int height) {
    if (width > 0 && height > 0) area.AddSolidRect(x, x + width - 1, y + height - 1, y);
}

inline void MarkLine(RoutingArea& area, const std::vector<gridroute::Point>& points) {
    std::vector<int> xs, ys;
    for (const gridroute::Point& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    area.AddPath(static_cast<int>(xs.size()), xs.data(), ys.data());
}

// The area a stream is routed on (or, for none, the area after routing):
// the blocks as that stream finds them, the fixed lines and `routes`.
inline void MarkArea(RoutingArea& area, const PlainDiagram& d, const PlainStream* stream,
                     const std::vector<std::vector<gridroute::Point>>& routes) {
    std::vector<std::uint32_t> from, to;
    if (stream != nullptr) {
        from = ContainersOf(d, stream->spec.from);
        to = ContainersOf(d, stream->spec.to);
    }
    const auto holds = [](const std::vector<std::uint32_t>& list, std::uint32_t block) {
        for (const std::uint32_t b : list) {
            if (b == block) return true;
        }
        return false;
    };
    for (const auto& block : d.blocks) {
        if (IsLane(d, block.first)) continue;
        const gridroute::Rect& b = block.second;
        const bool inFrom = holds(from, block.first);
        const bool inTo = holds(to, block.first);
        if (inFrom && inTo && b.width > 4 && b.height > 4) {
            MarkRect(area, b.x, b.y, b.width, 2);
            MarkRect(area, b.x, b.y + b.height - 2, b.width, 2);
            MarkRect(area, b.x, b.y, 2, b.height);
            MarkRect(area, b.x + b.width - 2, b.y, 2, b.height);
        } else if (!inFrom && !inTo) {
            MarkRect(area, b.x, b.y, b.width, b.height);
        }
    }
    for (const auto& line : d.lines)
        MarkLine(area, line.second);
    for (const std::vector<gridroute::Point>& route : routes)
        MarkLine(area, route);
}

}  // namespace plain_detail

inline PlainRouting RouteFromScratch(const PlainDiagram& d) {
    constexpr int maxPoints = kMaxRoutePoints;
    PlainRouting routing;
    std::vector<std::vector<gridroute::Point>> routes;
    std::vector<int> xs(maxPoints), ys(maxPoints), aux(maxPoints);
    for (const PlainStream& stream : d.streams) {
        RoutingArea area(d.width, d.height);
        plain_detail::MarkArea(area, d, &stream, routes);
        PlainResult result;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        const bool inGrid = plain_detail::PlainEnd(d, stream.spec.from, x1, y1) &&
                            plain_detail::PlainEnd(d, stream.spec.to, x2, y2);
        const bool bothFree = y1 == FREE_COORD && y2 == FREE_COORD;
        if (inGrid && !bothFree) {
            result.searched = true;
            area.InstallEndPoints(x1, y1, x2, y2);
            int n = 0;
            area.GetSolutionPath(maxPoints, n, xs.data(), ys.data(), aux.data());
            for (int i = 0; i < n; ++i)
                result.points.push_back({xs[i], ys[i]});
            const std::optional<gridroute::Tag>& tag = stream.spec.tag;
            if (n > 0 && tag) {
                gridroute::Point anchor;
                if (tag->size) {
                    area.PlaceTag(n, xs.data(), ys.data(), plain_detail::Utf8Characters(tag->text),
                                  *tag->size, anchor.x, anchor.y, false, false);
                } else {
                    area.PlaceTag(n, xs.data(), ys.data(), anchor.x, anchor.y);
                }
                result.tagAnchor = anchor;
            }
        }
        if (!result.points.empty()) routes.push_back(result.points);
        routing.streams.push_back(result);
    }
    RoutingArea area(d.width, d.height);
    plain_detail::MarkArea(area, d, nullptr, routes);
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x)
            routing.occupied.push_back(area.OccupiedSpace(x, y) ? 1 : 0);
    }
    return routing;
}

inline std::string PointsText(const std::vector<gridroute::Point>& points) {
    std::ostringstream text;
    for (const gridroute::Point& p : points)
        text << "(" << p.x << "," << p.y << ")";
    return text.str();
}

// Compares the diagram, just updated, with the plain routing of its mirror:
// the order, each stream's result and every cell. Returns what differs first,
// or an empty text.
inline std::string CompareWithScratch(const gridroute::Diagram& diagram, const PlainDiagram& d) {
    const PlainRouting scratch = RouteFromScratch(d);
    const std::vector<gridroute::StreamId> order = diagram.Order();
    if (order.size() != d.streams.size()) return "the order has a different length";
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::ostringstream where;
        where << "stream " << d.streams[i].id.value << " at place " << i << ": ";
        if (order[i] != d.streams[i].id) return where.str() + "another stream in its place";
        const gridroute::StreamResult* result = diagram.GetResult(order[i]);
        if (result == nullptr) return where.str() + "no result";
        const PlainResult& expected = scratch.streams[i];
        const bool routed = result->status == gridroute::RouteStatus::Routed;
        if (routed != !expected.points.empty()) return where.str() + "routed or not differs";
        if (result->points != expected.points) {
            return where.str() + "points " + PointsText(result->points) + " instead of " +
                   PointsText(expected.points);
        }
        if (result->tagAnchor != expected.tagAnchor) return where.str() + "tag anchor differs";
        const bool refused = result->status == gridroute::RouteStatus::EndOutsideGrid ||
                             result->status == gridroute::RouteStatus::BothEndsFree;
        if (refused == expected.searched) return where.str() + "refused or not differs";
    }
    for (int y = 0; y < d.height; ++y) {
        for (int x = 0; x < d.width; ++x) {
            const bool expected = scratch.occupied[static_cast<std::size_t>(y) * d.width + x] != 0;
            if (diagram.Occupied(x, y) != expected) {
                std::ostringstream text;
                text << "cell (" << x << "," << y << ") is " << (expected ? "free" : "occupied");
                return text.str();
            }
        }
    }
    return {};
}

}  // namespace gridroute::test

#endif
