// A host as an editor is one: it keeps its drawing in a diagram (two blocks
// with a wall between them, a stream from the tank to the pump and one from
// the pump to the edge), routes it, reads the routes and the tag anchor,
// and when the drawing changes (the wall is deleted) lets the diagram route
// again what must change. It exits with status 1 when a route that must
// exist is not found or does not join its ends.
#include <gridroute/diagram/diagram.h>
#include <gridroute/gridroute.h>

#include <cstdio>

namespace {

using gridroute::Diagram;
using gridroute::End;
using gridroute::Point;
using gridroute::Side;
using gridroute::StreamId;
using gridroute::StreamResult;

void Print(const char* name, const StreamResult& route) {
    std::printf("%s: %zu corner points, %lld cells:", name, route.points.size(), route.length);
    for (const Point& p : route.points)
        std::printf(" (%d, %d)", p.x, p.y);
    std::printf("\n");
}

// A route runs from the first end to the second in horizontal and vertical
// segments; a free end fixes only the last x.
bool Joins(const StreamResult& route, Point from, Point to, bool toFree) {
    if (route.status != gridroute::RouteStatus::Routed) return false;
    for (std::size_t i = 1; i < route.points.size(); ++i) {
        const Point a = route.points[i - 1];
        const Point b = route.points[i];
        if (a.x != b.x && a.y != b.y) return false;
    }
    const Point last = route.points.back();
    return route.points.front() == from && last.x == to.x && (toFree || last.y == to.y);
}

int Fail(const char* what) {
    std::fprintf(stderr, "host example: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    std::printf("gridroute %s\n", GRIDROUTE_VERSION_STRING);

    // The drawing: a tank and a pump with a wall between them (top-left
    // cell, width, height); ports sit on a block's outermost cells.
    Diagram diagram(400, 300);
    const auto tank = diagram.AddBlock({40, 120, 60, 40}).id;
    const auto pump = diagram.AddBlock({260, 120, 60, 40}).id;
    const auto wall = diagram.AddBlock({170, 80, 20, 121}).id;
    const StreamId feed = diagram
                              .AddStream(End::AtPort(tank, Side::Right),
                                         End::AtPort(pump, Side::Left), gridroute::Tag{"Feed", {}})
                              .id;
    // The product leaves the pump to the right edge, at any height.
    const StreamId product =
        diagram.AddStream(End::AtPort(pump, Side::Right), End::OnColumn(380)).id;
    diagram.Update();

    const StreamResult fed = *diagram.GetResult(feed);
    Print("feed", fed);
    if (!Joins(fed, {99, 140}, {260, 140}, false))
        return Fail("no route from the tank to the pump");
    Print("product", *diagram.GetResult(product));
    if (!Joins(*diagram.GetResult(product), {319, 140}, {380, 0}, true)) {
        return Fail("no route for the product");
    }
    std::printf("feed tag at (%d, %d)\n", fed.tagAnchor->x, fed.tagAnchor->y);

    // The wall is deleted in the editor: the diagram routes again what it
    // must, and keeps the other routes.
    if (diagram.RemoveBlock(wall) != gridroute::Status::Ok) return Fail("the wall was not removed");
    const gridroute::UpdateReport report = diagram.Update();
    std::printf("after deleting the wall: %zu streams changed, %d searches\n",
                report.changed.size(), report.searches);
    const StreamResult rerouted = *diagram.GetResult(feed);
    Print("feed again", rerouted);
    if (!Joins(rerouted, {99, 140}, {260, 140}, false)) return Fail("no route after the change");
    if (rerouted.length > fed.length) return Fail("the new route is longer than the old");
    return 0;
}
