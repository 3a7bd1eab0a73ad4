// RoutingArea: the object through which a host routes the streams of one
// drawing.
//
// The area is a grid of width x height cells with one occupancy bit per cell
// (set where a block or a stream lies). The host marks its blocks and streams,
// installs the two end points of a new stream, and asks for a route: a
// best-first search over a sparse lattice of candidate coordinates returns the
// route's corner points and marks the route, so that the next stream avoids it.
//
// The area owns its bitmap, its open list of paths, its closed area and its
// end points; the host owns every array it passes in. An area is idle between
// searches; InstallEndPoints makes it ready and GetSolutionPath idle again.
// Coordinates are cells: x the column 0 ... width - 1, y the row 0 ... height - 1;
// marking keeps to the interior (columns and rows from 1). Rectangles are
// given as xMin, xMax, yMax, yMin, all bounds included. No call reports an
// error: out-of-range input is clamped, answered as occupied, or ignored.
#ifndef GRIDROUTE_ROUTING_AREA_H
#define GRIDROUTE_ROUTING_AREA_H

#include "gridroute/constants.h"
#include "gridroute/export.h"
#include "gridroute/list.h"
#include "gridroute/nodes.h"

class Path;

class GRIDROUTE_API RoutingArea {
  public:
    // --- Construction and cells ---
    RoutingArea();  // an area of no cells
    // An area of free cells [negative size: no cells; a padded row beyond
    // INT_MAX bits or a bitmap beyond INT_MAX bytes: std::bad_alloc].
    RoutingArea(int width, int height);
    ~RoutingArea();
    RoutingArea(const RoutingArea&) = delete;
    RoutingArea& operator=(const RoutingArea&) = delete;

    // Sets / clears the bit of cell (x, y) [outside the grid: nothing].
    void FillInSpace(int x, int y);
    void ClearSpace(int x, int y);
    // 1 when the cell is occupied [byte index outside the bitmap, or x < 0: 1].
    int OccupiedSpace(int x, int y);
    int OccupiedSpace(int* x, int* y);  // [a null pointer: 1]
    // 1 when (x, y) lies outside 0 ... width - 1 by 0 ... height - 1.
    int OutOfBounds(int x, int y);

    // --- Obstacles (clamped to the interior) ---
    // Marks / frees every cell of the rectangle.
    void AddSolidRect(int xMin, int xMax, int yMax, int yMin);
    void ClearSolidRect(int xMin, int xMax, int yMax, int yMin);
    // 1 when the rectangle reaches outside the interior or holds an occupied cell.
    int OccupiedSolidRect(int xMin, int xMax, int yMax, int yMin);
    // Marks the cells of an axis-parallel segment, both ends included.
    void AddOrthoLine(int x1, int y1, int x2, int y2);
    // Frees them, except cells with an occupied neighbour across the line.
    void ClearOrthoLine(int x1, int y1, int x2, int y2);
    // Marks / frees each segment of a polyline [null arrays: nothing].
    void AddPath(int numPoints, int* xs, int* ys);
    void RemovePath(int numPoints, int* xs, int* ys);
    // Frees each segment of the path; the path is not changed [null: nothing].
    void RemovePath(Path* path);

    // --- Area queries ---
    // SPACE_FREE, SPACE_SOLID (an occupied diagonal neighbour) or SPACE_LINE.
    int SpaceType(int x, int y);
    // 1 when the rectangle grown by `margin` reaches outside 0 ... width by 0 ... height.
    int RectOutOfBounds(int xMin, int xMax, int yMax, int yMin, int margin);
    // 1 when no sampled cell (24 columns, 10 rows apart) of the grown rectangle is solid.
    int AreaFreeOfRects(int xMin, int xMax, int yMax, int yMin, int margin);
    // 1 when the rectangle with 25 cells of clearance is inside and free of blocks.
    int AvailableRectArea(int xMin, int xMax, int yMax, int yMin);

    // --- Coordinate profiles ---
    // Writes the kProfileSize candidate coordinates about `value` into
    // `profile`; `limit` is the grid size along the axis [null: nothing].
    void CreateProfile(int value, int limit, int* profile);
    // Build the x (y) profile arrays from the installed end points.
    void CreateXProfile();
    void CreateYProfile();
    // The next lattice coordinate above / below [always beyond the argument,
    // except that INT_MAX above (INT_MIN below) is given back].
    int NextHighestLocX2(int x);
    int NextHighestLocY2(int y);
    int NextLowestLocX2(int x);
    int NextLowestLocY2(int y);

    // --- Segment statistics ---
    // The five statistics of the step from `from` to `to` [not axis-parallel
    // or zero length: the outputs are not written].
    void GetStats(PositionLink* from, PositionLink* to, int& dPathLen, int& dNearLen, int& dBlkXLen,
                  int& dStrCLen, int& dStrXLen);
    // The deltas, and 1 when the segment is axis-parallel with nonzero length.
    int GetDeltasOrthogonal(int x1, int y1, int x2, int y2, int& absDx, int& absDy, int& stepX,
                            int& stepY);
    // Absolute deltas and unit steps (-1, 0, +1).
    void GetDeltas(int x1, int y1, int x2, int y2, int& absDx, int& absDy, int& stepX, int& stepY);
    // Nearness penalty of the segment's cells, with the goal row / column exempt.
    void LineSegNearEval(int x1, int y1, int x2, int y2, int& dNearLen);
    // Nearness score 0 ... 10 of one cell, probing along x / along y.
    int NearEvalSideBySide(int x, int y);
    int NearEvalUpAndDown(int x, int y);
    // Solid cells, runs of line cells, and line cells after the first of each run.
    void LineSegTraversals(int x1, int y1, int x2, int y2, int& dBlkXLen, int& dStrXLen,
                           int& dStrCLen);

    // --- Port directions and the closed area ---
    // The side of (x, y) on which the free space lies, a DIR_ code.
    int GetPortLoc(int x, int y);
    // Successor index 0 ... 3 of a direction code [any other value: -1].
    int GetDirectionIndex(int code);
    // The four lattice neighbours of (x, y) toward -x, +y, +x, -y (4 ints each).
    void GeneratePositions2(int x, int y, int* xs, int* ys);
    // Closes the start and the end points' non-port neighbours.
    void InitClosedArea();
    // 1 when the closed area holds the cell (x, y).
    int InClosedArea5(int x, int y);

    // --- Successors ---
    // Appends the unclosed in-grid neighbours of `position` to `children` and
    // closes them [null: nothing].
    void GenerateChildren(PositionLink* position, PointerList* children);
    // The same into a new list, owned by the caller [no successor: null].
    PointerList* GenerateChildren4(PositionLink* position);

    // --- The search ---
    // Installs the end points of the next route; either y may be FREE_COORD.
    void InstallEndPoints(int x1, int y1, int x2, int y2);
    void InstallStructs();  // does nothing
    // Empties the open list and the closed area and releases the end points.
    void DeleteStructs();
    // Inserts `p` (which passes to the area) into the open list by Eval, then Distance.
    void AddPathToPaths(Path* p);
    // 1 when the path ends on the goal (its column alone for a free end).
    int IsSolutionPath(Path* p);
    // Searches a route between the installed end points; writes at most
    // `maxPoints` corner points, first end point first, into `xs`, `ys` (0 into
    // `aux`), sets `numPoints`, and marks the route [no route: numPoints 0].
    // Arrays of kMaxRoutePoints hold any route. With shorter arrays only the
    // written prefix is returned and marked, and numPoints is min(route's
    // points, maxPoints), negative when maxPoints is [a null array: 0].
    void GetSolutionPath(int maxPoints, int& numPoints, int* xs, int* ys, int* aux);

    // --- Tags ---
    // The anchor of a stream's tag beside its longest horizontal segment.
    void PlaceTag(int numPoints, int* xs, int* ys, int& tagX, int& tagY);
    // The same for a tag of width (tagSizeA * 3 * tagSizeB) / 5, the offset
    // chosen by the two rules.
    void PlaceTag(int numPoints, int* xs, int* ys, int tagSizeA, int tagSizeB, int& tagX, int& tagY,
                  bool leftwardRule, bool rightwardRule);

  private:
    friend struct RoutingAreaTestAccess;  // test-only seam; defined by the shared test support
    friend struct RoutingAreaInternals;   // the library's own layers; defined in src/grid

    int endMode;
    int width;
    int paddedWidth;
    int height;
    unsigned char* bitmap;
    PointerList closedArea;
    PointerList paths;
    PositionLink* startPoint;
    PositionLink* endPoint;
    int endX, endY;
    int startX, startY;
    int xProfileLow[kProfileSize];
    int yProfileLow[kProfileSize];
    int xProfileHigh[kProfileSize];
    int yProfileHigh[kProfileSize];
    int bitmapBytes;
};

#endif
