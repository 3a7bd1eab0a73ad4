// The plain shapes tests, benchmarks and fuzzers draw with: a rectangle in
// the area's own bound order, a point, an axis-parallel segment.
#ifndef GRIDROUTE_TESTING_SHAPES_H
#define GRIDROUTE_TESTING_SHAPES_H

namespace gridroute::test {

// Bounds as AddSolidRect takes them [cells, all included].
struct Rect {
    int xMin, xMax, yMax, yMin;
};

struct Point {
    int x, y;
};

// From (x1, y1) to (x2, y2), as AddOrthoLine takes it.
struct Segment {
    int x1, y1, x2, y2;
};

}  // namespace gridroute::test

#endif
