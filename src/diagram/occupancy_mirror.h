// A copy of an area's occupancy bitmap in the search's own layout, so that
// the diagram's own searches can measure steps word by word as the route
// search does. The copy follows the area only where it is told to look
// again: at the cells of a rectangle or of a polyline as marking touches them.
#ifndef GRIDROUTE_SRC_DIAGRAM_OCCUPANCY_MIRROR_H
#define GRIDROUTE_SRC_DIAGRAM_OCCUPANCY_MIRROR_H

#include <vector>

#include "gridroute/diagram/types.h"
#include "gridroute/routing_area.h"
#include "search/bit_stats.h"

namespace gridroute {

class OccupancyMirror {
  public:
    // A mirror of the width x height area, every cell free until looked at.
    OccupancyMirror(RoutingArea& area, int width, int height);

    // Reads the area's bits of the rectangle's cells, or of the cells that
    // marking the polyline touches.
    void LookAt(const Rect& rect);
    void LookAt(const std::vector<Point>& polyline);

    // A view for measuring steps toward the goal of the search between the
    // two end points, as InstallEndPoints takes them.
    GridView View(int x1, int y1, int x2, int y2) const;

  private:
    void Read(int x, int y);

    RoutingArea& area;
    int width;
    int height;
    int paddedWidth;
    std::vector<unsigned char> bits;
};

}  // namespace gridroute

#endif
