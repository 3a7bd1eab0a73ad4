// A host as an editor would be one: create an area, mark a block, route a
// stream and read its corner points.
#include <gridroute/gridroute.h>

#include <cstdio>

int main() {
    RoutingArea area(200, 150);
    area.AddSolidRect(40, 100, 110, 40);

    area.InstallEndPoints(20, 70, 160, 70);
    int xs[64], ys[64], aux[64];
    int numPoints = 0;
    area.GetSolutionPath(64, numPoints, xs, ys, aux);

    std::printf("gridroute %s: %d corner points\n", GRIDROUTE_VERSION_STRING, numPoints);
    for (int i = 0; i < numPoints; ++i) std::printf("  (%d, %d)\n", xs[i], ys[i]);
    return 0;
}
