/*
 * Keeps each cell as a nonzero 64-bit key in one power-of-two table where 0 marks a free slot.
 * Close probes linearly from the hashed slot, and Grow doubles the table past half load, so a
 * probe always meets a free slot.
 */
#include "search/closed_set.h"

namespace gridroute {
namespace {

constexpr std::size_t INITIAL_SLOTS = 1024;  // a power of two

}  // namespace

ClosedSet::ClosedSet(int width) : width(width), slots(INITIAL_SLOTS, 0) {}

// Fibonacci hashing: the top bits of the key times 2^64 / phi.
std::size_t ClosedSet::SlotOf(std::uint64_t key) const {
    const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots.size() - 1);
}

bool ClosedSet::Close(int x, int y) {
    // Adding 1 keeps cell (0, 0) off the free mark 0; at width 10, cell (3, 2) becomes 24.
    const std::uint64_t key = static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(width) +
                              static_cast<std::uint64_t>(x) + 1;
    std::size_t slot = SlotOf(key);
    while (slots[slot] != 0) {
        if (slots[slot] == key) return false;
        slot = (slot + 1) & (slots.size() - 1);
    }
    slots[slot] = key;
    if (++count * 2 > slots.size()) Grow();
    return true;
}

void ClosedSet::Grow() {
    std::vector<std::uint64_t> old(slots.size() * 2, 0);
    old.swap(slots);
    for (std::uint64_t key : old) {
        if (key == 0) continue;
        std::size_t slot = SlotOf(key);
        while (slots[slot] != 0)
            slot = (slot + 1) & (slots.size() - 1);
        slots[slot] = key;
    }
}

}  // namespace gridroute
