// The positions a search has closed, as a hash set of grid cells.
#ifndef GRIDROUTE_SRC_SEARCH_CLOSED_SET_H
#define GRIDROUTE_SRC_SEARCH_CLOSED_SET_H

#include <cstdint>
#include <vector>

namespace gridroute {

// A set of the cells of a grid, with open addressing: the search asks for
// cells inside the grid only, so no other cell is kept. A cell is kept as its
// number in the grid, in 32 bits wherever the grid has few enough cells.
class ClosedSet {
  public:
    ClosedSet(int width, int height);

    // Adds the cell; false when it was in the set already.
    bool Close(int x, int y);

  private:
    template <typename Key>
    bool Insert(std::vector<Key>& slots, Key key);

    int width;
    bool narrow;  // keys in narrowSlots, else in wideSlots
    std::vector<std::uint32_t> narrowSlots;
    std::vector<std::uint64_t> wideSlots;
    std::size_t count = 0;
};

}  // namespace gridroute

#endif
