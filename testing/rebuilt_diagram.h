// The diagram that a plain mirror describes, built from nothing and updated
// once, compared with a diagram updated edit by edit. For drawings whose ends
// float: the port choice is the layer's own, so the independent check of the
// plain routing does not apply, and this one checks that an update after any
// edits chooses and routes as a diagram built from the edited drawing does.
#ifndef GRIDROUTE_TESTING_REBUILT_DIAGRAM_H
#define GRIDROUTE_TESTING_REBUILT_DIAGRAM_H

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "gridroute/diagram/diagram.h"
#include "testing/plain_diagram.h"

namespace gridroute::test {

inline std::string PortText(const std::optional<gridroute::PortAt>& port) {
    if (!port) return "none";
    std::ostringstream text;
    text << "side " << static_cast<int>(port->side) << " offset " << port->offset;
    return text.str();
}

// The first cell that one diagram's bitmap marks and the other's does not,
// or the other way round, as "cell (x,y) differs" [none: an empty text].
inline std::string DifferingCell(const gridroute::Diagram& a, const gridroute::Diagram& b) {
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Occupied(x, y) != b.Occupied(x, y)) {
                std::ostringstream text;
                text << "cell (" << x << "," << y << ") differs";
                return text.str();
            }
        }
    }
    return {};
}

// Compares the diagram, just updated, with the diagram its mirror describes,
// built and updated once with `options`: each stream's result with its
// ports, and every cell. Returns what differs first, or an empty text.
inline std::string CompareWithRebuilt(const gridroute::Diagram& diagram, const PlainDiagram& d,
                                      const gridroute::RoutingOptions& options = {}) {
    gridroute::Diagram rebuilt(d.width, d.height);
    rebuilt.SetOptions(options);
    std::map<std::uint32_t, gridroute::BlockId> blocks;
    // Every block first covers the grid, so that any nesting may be made,
    // and then takes its own rectangle.
    for (const auto& block : d.blocks)
        blocks[block.first] =
            rebuilt.AddBlock({0, 0, d.width, d.height}, ShapeOf(d, block.first)).id;
    for (const auto& nesting : d.parents) {
        if (rebuilt.SetParent(blocks.at(nesting.first), blocks.at(nesting.second)) !=
            gridroute::Status::Ok) {
            return "the nesting cannot be rebuilt";
        }
    }
    for (const auto& block : d.blocks) {
        const gridroute::Rect& r = block.second;
        const gridroute::BlockId id = blocks.at(block.first);
        if (rebuilt.ResizeBlock(id, r.width, r.height) != gridroute::Status::Ok ||
            rebuilt.MoveBlock(id, r.x, r.y) != gridroute::Status::Ok) {
            return "a block cannot be rebuilt";
        }
    }
    for (const auto& line : d.lines) {
        if (rebuilt.AddFixedLine(line.second).status != gridroute::Status::Ok)
            return "the rebuilt diagram refused a fixed line";
    }
    auto mapped = [&blocks](gridroute::End end) {
        if (end.kind != gridroute::EndKind::Point && end.kind != gridroute::EndKind::Column) {
            end.block = blocks.at(end.block.value);
        }
        return end;
    };
    for (const PlainStream& s : d.streams) {
        if (rebuilt.AddStream(mapped(s.spec.from), mapped(s.spec.to), s.spec.tag).status !=
            gridroute::Status::Ok)
            return "the rebuilt diagram refused a stream";
    }
    rebuilt.Update();
    const std::vector<gridroute::StreamId> order = diagram.Order();
    const std::vector<gridroute::StreamId> rebuiltOrder = rebuilt.Order();
    if (order.size() != d.streams.size()) return "the order has a different length";
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::ostringstream where;
        where << "stream " << d.streams[i].id.value << " at place " << i << ": ";
        if (order[i] != d.streams[i].id) return where.str() + "another stream in its place";
        const gridroute::StreamResult got = *diagram.GetResult(order[i]);
        const gridroute::StreamResult expected = *rebuilt.GetResult(rebuiltOrder[i]);
        if (got.status != expected.status) return where.str() + "status differs";
        if (got.points != expected.points) {
            return where.str() + "points " + PointsText(got.points) + " instead of " +
                   PointsText(expected.points);
        }
        if (got.tagAnchor != expected.tagAnchor) return where.str() + "tag anchor differs";
        if (got.fromPort != expected.fromPort || got.toPort != expected.toPort) {
            return where.str() + "ports " + PortText(got.fromPort) + ", " + PortText(got.toPort) +
                   " instead of " + PortText(expected.fromPort) + ", " + PortText(expected.toPort);
        }
    }
    return DifferingCell(diagram, rebuilt);
}

}  // namespace gridroute::test

#endif
