// The positions a search has closed, as a hash set of grid cells seeded with
// the area's closed area. The set owns its table; the seed list stays the
// area's.
#ifndef GRIDROUTE_SRC_ENGINE_CLOSED_SET_H
#define GRIDROUTE_SRC_ENGINE_CLOSED_SET_H

#include <cstddef>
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
    bool Close(int x, int y) {
        if (!built) return CloseFirst(x, y);
        // Keys are cell numbers from 1; 0 marks a free slot.
        const std::uint64_t key =
            static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(width) +
            static_cast<std::uint64_t>(x) + 1;
        if (narrow) return Insert(narrowSlots, static_cast<std::uint32_t>(key));
        return Insert(wideSlots, key);
    }

  private:
    // Fibonacci hashing: the top bits of the key times 2^64 / phi, as many
    // as the table's size has. A table twice the size splits each slot in
    // two neighbours, so that growing writes the new table front to back.
    static std::size_t SlotOf(std::uint64_t key, int shift) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
    }

    // Close before the table is built: from the seed list, or building it.
    bool CloseFirst(int x, int y);
    bool Seeded(int x, int y);
    void Build();
    template <typename Key>
    bool Insert(std::vector<Key>& slots, Key key) {
        std::size_t slot = SlotOf(key, shift);
        for (const Key* table = slots.data(); table[slot] != 0; slot = (slot + 1) & mask) {
            if (table[slot] == key) return false;
        }
        if (count == limit) {
            Grow(slots);
            slot = SlotOf(key, shift);
            while (slots[slot] != 0)
                slot = (slot + 1) & mask;
        }
        slots[slot] = key;
        ++count;
        return true;
    }
    template <typename Key>
    void Grow(std::vector<Key>& slots);

    int width;
    int height;
    PointerList& seeds;
    bool built = false;
    int seedLookups = 0;  // lookups made in the seed list before the table was built
    bool narrow;          // keys in narrowSlots, else in wideSlots
    std::vector<std::uint32_t> narrowSlots;
    std::vector<std::uint64_t> wideSlots;
    std::size_t count = 0;
    std::size_t mask = 0;   // the table's size less one (a power of two less one)
    int shift = 64;         // 64 less the bits of a slot number
    std::size_t limit = 0;  // the count at which the table grows
};

}  // namespace gridroute

#endif
