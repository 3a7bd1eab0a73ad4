// A diagram kept as plain values beside a gridroute::Diagram, and routed from
// nothing through the public RoutingArea interface: the independent version
// that the diagram's incremental updates must equal after every update.
//
// The rules are written out here again on purpose, as plainly as possible
// (only the port rule is the project's one, gridroute/diagram/ports.h):
// blocks and fixed lines are marked first; the streams are routed in order,
// each route marked before the next search; a tag is placed once its route
// is marked.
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

}  // namespace plain_detail

inline PlainRouting RouteFromScratch(const PlainDiagram& d) {
    constexpr int maxPoints = kMaxRoutePoints;
    RoutingArea area(d.width, d.height);
    for (const auto& block : d.blocks) {
        const gridroute::Rect& b = block.second;
        area.AddSolidRect(b.x, b.x + b.width - 1, b.y + b.height - 1, b.y);
    }
    for (const auto& line : d.lines) {
        std::vector<int> xs, ys;
        for (const gridroute::Point& p : line.second) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        area.AddPath(static_cast<int>(xs.size()), xs.data(), ys.data());
    }
    PlainRouting routing;
    std::vector<int> xs(maxPoints), ys(maxPoints), aux(maxPoints);
    for (const PlainStream& stream : d.streams) {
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
        routing.streams.push_back(result);
    }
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
