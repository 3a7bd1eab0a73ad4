#include "engine/closed_set.h"

namespace gridroute {
namespace {

constexpr int kInitialBits = 3;
constexpr std::size_t kInitialSlots = std::size_t{1} << kInitialBits;
// The set grows when more than 7 slots in 10 are taken.
constexpr std::size_t kLoadTenths = 7;
// Lookups answered from the seed list before the table is built: those of
// one pass, so that a search whose first pass closes nothing builds no table,
// while a long seed list is never scanned more than a few times.
constexpr int kSeedLookups = 4;

// The count at which a table of `slots` slots grows.
std::size_t LimitOf(std::size_t slots) {
    return slots * kLoadTenths / 10;
}

}  // namespace

ClosedSet::ClosedSet(int width, int height, PointerList& seeds)
    : width(width),
      height(height),
      seeds(seeds),
      narrow(static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) < UINT32_MAX) {}

bool ClosedSet::CloseFirst(int x, int y) {
    if (seedLookups < kSeedLookups) {
        ++seedLookups;
        if (Seeded(x, y)) return false;
    }
    Build();
    return Close(x, y);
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
    mask = kInitialSlots - 1;
    shift = 64 - kInitialBits;
    limit = LimitOf(kInitialSlots);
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

// Doubles the table, each key put into the first free slot of its probe run.
template <typename Key>
void ClosedSet::Grow(std::vector<Key>& slots) {
    std::vector<Key> grown(slots.size() * 2, 0);
    mask = grown.size() - 1;
    --shift;
    limit = LimitOf(grown.size());
    for (const Key old : slots) {
        if (old == 0) continue;
        std::size_t slot = SlotOf(old, shift);
        while (grown[slot] != 0)
            slot = (slot + 1) & mask;
        grown[slot] = old;
    }
    slots.swap(grown);
}

template void ClosedSet::Grow(std::vector<std::uint32_t>& slots);
template void ClosedSet::Grow(std::vector<std::uint64_t>& slots);

}  // namespace gridroute
