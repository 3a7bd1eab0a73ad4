// The positions a search has closed, as a hash set of grid cells.
#ifndef GRIDROUTE_SRC_SEARCH_CLOSED_SET_H
#define GRIDROUTE_SRC_SEARCH_CLOSED_SET_H

#include <cstdint>
#include <vector>

namespace gridroute {

// A set of cells of a grid `width` columns wide, with open addressing: the
// search asks for cells inside the grid only, so no other cell is kept.
class ClosedSet {
  public:
    explicit ClosedSet(int width);

    // Adds the cell; false when it was in the set already.
    bool Close(int x, int y);

  private:
    void Grow();
    std::size_t SlotOf(std::uint64_t key) const;

    int width;
    std::vector<std::uint64_t> slots;  // cell keys, 0 for an empty slot
    std::size_t count = 0;
};

}  // namespace gridroute

#endif
