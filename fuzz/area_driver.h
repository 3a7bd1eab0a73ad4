// The routing area of one fuzz input and the calls the input makes on it,
// each checked against what must hold whatever the input: cells and marks,
// queries, profiles, segment statistics, ports, successors, the search and
// tags.
#ifndef GRIDROUTE_FUZZ_AREA_DRIVER_H
#define GRIDROUTE_FUZZ_AREA_DRIVER_H

#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "gridroute/gridroute.h"
#include "node_pool.h"

namespace gridroute::fuzz {

class AreaDriver {
  public:
    // Replaces the area by a new one of a size the input picks (0 … 64 cells
    // a side, sometimes none or a negative size).
    void NewArea(FuzzInput& in);
    // One call on the area (or on CRouteUtil), chosen by the input.
    void Step(FuzzInput& in, NodePool& pool);
    RoutingArea* Area() { return area_.get(); }
    // What holds between any two calls: the bitmap's size and its unused bits.
    void CheckArea();

  private:
    using Bitmap = std::vector<unsigned char>;

    struct Ends {
        bool installed = false;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };

    void CellOp(FuzzInput& in);
    void ObstacleOp(FuzzInput& in, NodePool& pool);
    void QueryOp(FuzzInput& in);
    void ProfileOp(FuzzInput& in);
    void StatsOp(FuzzInput& in);
    void PortOp(FuzzInput& in);
    void ChildrenOp(FuzzInput& in, NodePool& pool);
    void InstallOp(FuzzInput& in);
    void SearchOp(FuzzInput& in);
    void OpenListOp(FuzzInput& in, NodePool& pool);
    void TagOp(FuzzInput& in);

    int EndCoord(FuzzInput& in, int span);
    bool Refused() const;
    bool InGrid(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // A route handed back by a search that started from the installed ends alone.
    void CheckRoute(const std::vector<int>& xs, const std::vector<int>& ys, int numPoints,
                    int maxPoints) const;
    void CheckIdle();
    Bitmap Snapshot();

    std::unique_ptr<RoutingArea> area_;
    int width_ = 0;
    int height_ = 0;
    Ends ends_;
    bool injected_ = false;  // the open list holds paths that the host put there
    int searches_ = 0;
};

// An area of an extreme size, which must either fail with std::bad_alloc or
// answer the calls whose work does not grow with its size.
void HugeAreaOp(FuzzInput& in);

}  // namespace gridroute::fuzz

#endif
