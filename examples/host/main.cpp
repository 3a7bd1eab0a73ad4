// A host as an editor is one: it creates a routing area for its drawing,
// marks the blocks, routes two streams and reads their corner points, asks
// where a stream's tag goes, and when the drawing changes (a block is taken
// away) removes a stream and routes it again. It exits with status 1 when a
// route that must exist is not found or does not join its end points.
#include <gridroute/gridroute.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Route {
    std::vector<int> xs, ys;
    int length() const {
        int cells = 0;
        for (size_t i = 1; i < xs.size(); ++i)
            cells += std::abs(xs[i] - xs[i - 1]) + std::abs(ys[i] - ys[i - 1]);
        return cells;
    }
};

// Routes one stream; y2 may be FREE_COORD for an end that is free in y.
Route RouteStream(RoutingArea& area, int x1, int y1, int x2, int y2) {
    area.InstallEndPoints(x1, y1, x2, y2);
    std::vector<int> xs(kMaxRoutePoints), ys(kMaxRoutePoints), aux(kMaxRoutePoints);
    int numPoints = 0;
    area.GetSolutionPath(kMaxRoutePoints, numPoints, xs.data(), ys.data(), aux.data());
    xs.resize(numPoints);
    ys.resize(numPoints);
    return {xs, ys};
}

void Print(const char* name, const Route& route) {
    std::printf("%s: %zu corner points, %d cells:", name, route.xs.size(), route.length());
    for (size_t i = 0; i < route.xs.size(); ++i)
        std::printf(" (%d, %d)", route.xs[i], route.ys[i]);
    std::printf("\n");
}

// A route runs from the first end point to the second, in straight
// horizontal or vertical segments; a free end only fixes the last x.
bool Joins(const Route& route, int x1, int y1, int x2, int y2) {
    if (route.xs.empty()) return false;
    for (size_t i = 1; i < route.xs.size(); ++i) {
        if (route.xs[i] != route.xs[i - 1] && route.ys[i] != route.ys[i - 1]) return false;
    }
    const bool lastY = y2 == FREE_COORD || route.ys.back() == y2;
    return route.xs.front() == x1 && route.ys.front() == y1 && route.xs.back() == x2 && lastY;
}

int Fail(const char* what) {
    std::fprintf(stderr, "host example: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    std::printf("gridroute %s\n", GRIDROUTE_VERSION_STRING);

    // The drawing: a tank and a pump with a wall between them. Rectangles
    // are xMin, xMax, yMax, yMin; ports sit on a block's outermost cells.
    RoutingArea area(400, 300);
    area.AddSolidRect(40, 99, 159, 120);    // tank
    area.AddSolidRect(260, 319, 159, 120);  // pump
    area.AddSolidRect(170, 189, 200, 80);   // wall

    const Route feed = RouteStream(area, 99, 140, 260, 140);  // tank right -> pump left
    Print("feed", feed);
    if (!Joins(feed, 99, 140, 260, 140)) return Fail("no route from the tank to the pump");

    // The product leaves the pump to the right edge, at any height.
    const Route product = RouteStream(area, 319, 140, 380, FREE_COORD);
    Print("product", product);
    if (!Joins(product, 319, 140, 380, FREE_COORD)) return Fail("no route for the product");

    int tagX = 0, tagY = 0;
    std::vector<int> xs = feed.xs, ys = feed.ys;
    area.PlaceTag(static_cast<int>(xs.size()), xs.data(), ys.data(), tagX, tagY);
    std::printf("feed tag at (%d, %d)\n", tagX, tagY);

    // The wall is deleted in the editor: clear it and the feed's old route,
    // then route the feed again.
    area.ClearSolidRect(170, 189, 200, 80);
    area.RemovePath(static_cast<int>(xs.size()), xs.data(), ys.data());
    const Route rerouted = RouteStream(area, 99, 140, 260, 140);
    Print("feed again", rerouted);
    if (!Joins(rerouted, 99, 140, 260, 140)) return Fail("no route after the change");
    if (rerouted.length() > feed.length()) return Fail("the new route is longer than the old");
    return 0;
}
