#include "engine/closed_set.h"

namespace gridroute {
namespace {

constexpr std::size_t kInitialSlots = 8;  // a power of two
// The set grows when more than 7 slots in 10 are taken.
constexpr std::size_t kLoadTenths = 7;
// Lookups answered from the seed list before the table is built: those of
// one pass, so that a search whose first pass closes nothing builds no table,
// while a long seed list is never scanned more than a few times.
constexpr int kSeedLookups = 4;

// Fibonacci hashing: the top bits of the key times 2^64 / phi.
std::size_t SlotOf(std::uint64_t key, std::size_t slots) {
    const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots - 1);
}

// Puts a key that is not in the slots yet into the first free slot of its probe run.
template <typename Key>
void Place(std::vector<Key>& slots, Key key) {
    std::size_t slot = SlotOf(key, slots.size());
    while (slots[slot] != 0)
        slot = (slot + 1) & (slots.size() - 1);
    slots[slot] = key;
}

}  // namespace

ClosedSet::ClosedSet(int width, int height, PointerList& seeds)
    : width(width),
      height(height),
      seeds(seeds),
      narrow(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) < UINT32_MAX) {}

bool ClosedSet::Close(int x, int y) {
    if (!built) {
        if (seedLookups < kSeedLookups) {
            ++seedLookups;
            if (Seeded(x, y)) return false;
        }
        Build();
    }
    // Keys are cell numbers from 1; 0 marks a free slot.
    return Insert(static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(width) +
                  static_cast<std::uint64_t>(x) + 1);
}

bool ClosedSet::Seeded(int x, int y) {
    for (Link* link = seeds.GetFirst(); link != nullptr; link = seeds.GetNext(link)) {
        int seedX = 0;
        int seedY = 0;
        static_cast<PositionLink*>(link)->GetData(seedX, seedY);
        if (seedX == x && seedY == y) return true;
    }
    return false;
}

void ClosedSet::Build() {
    built = true;
    if (narrow) {
        narrowSlots.assign(kInitialSlots, 0);
    } else {
        wideSlots.assign(kInitialSlots, 0);
    }
    for (Link* link = seeds.GetFirst(); link != nullptr; link = seeds.GetNext(link)) {
        int x = 0;
        int y = 0;
        static_cast<PositionLink*>(link)->GetData(x, y);
        if (x >= 0 && x < width && y >= 0 && y < height) Close(x, y);
    }
}

bool ClosedSet::Insert(std::uint64_t key) {
    if (narrow) return Insert(narrowSlots, static_cast<std::uint32_t>(key));
    return Insert(wideSlots, key);
}

template <typename Key>
bool ClosedSet::Insert(std::vector<Key>& slots, Key key) {
    for (std::size_t slot = SlotOf(key, slots.size()); slots[slot] != 0;
         slot = (slot + 1) & (slots.size() - 1)) {
        if (slots[slot] == key) return false;
    }
    if ((count + 1) * 10 > slots.size() * kLoadTenths) {
        std::vector<Key> grown(slots.size() * 2, 0);
        for (Key old : slots) {
            if (old != 0) Place(grown, old);
        }
        slots.swap(grown);
    }
    Place(slots, key);
    ++count;
    return true;
}

}  // namespace gridroute
