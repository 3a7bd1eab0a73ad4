// The positions a search has closed, as a hash set of grid cells seeded with
// the area's closed area. The set owns its table; the seed list stays the
// area's.
#ifndef GRIDROUTE_SRC_ENGINE_CLOSED_SET_H
#define GRIDROUTE_SRC_ENGINE_CLOSED_SET_H

#include <cstdint>
#include <vector>

#include "gridroute/list.h"

namespace gridroute {

// A set of the cells of a grid, with open addressing: the search asks for
// cells inside the grid only, so no other cell is kept. A cell is kept as its
// number in the grid, in 32 bits wherever the grid has few enough cells.
//
// The table is built only when the search closes its first cell: until then
// the few lookups of a search that ends before closing anything read the seed
// list itself, so such a search takes no memory for the set.
class ClosedSet {
  public:
    // The set of the positions in `seeds` that lie in a grid of width x height.
    ClosedSet(int width, int height, PointerList& seeds);

    // Adds the cell; false when it was in the set already.
    bool Close(int x, int y);

  private:
    bool Seeded(int x, int y);
    void Build();
    template <typename Key>
    bool Insert(std::vector<Key>& slots, Key key);
    bool Insert(std::uint64_t key);

    int width;
    int height;
    PointerList& seeds;
    bool built = false;
    int seedLookups = 0;  // lookups made in the seed list before the table was built
    bool narrow;          // keys in narrowSlots, else in wideSlots
    std::vector<std::uint32_t> narrowSlots;
    std::vector<std::uint64_t> wideSlots;
    std::size_t count = 0;
};

}  // namespace gridroute

#endif
