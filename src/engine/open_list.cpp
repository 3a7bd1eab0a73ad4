#include "engine/open_list.h"

namespace gridroute {
namespace {

// True when a path of cost `a` goes before one of cost `b` in the area's list.
bool Cheaper(const PathCost& a, const PathCost& b) {
    return a.eval < b.eval || (a.eval == b.eval && a.distance < b.distance);
}

// (eval, distance) as one unsigned key that orders as the signed pair.
std::uint64_t CostKey(const PathCost& c) {
    constexpr std::uint32_t kSign = 0x80000000u;
    return std::uint64_t{static_cast<std::uint32_t>(c.eval) ^ kSign} << 32 |
           (static_cast<std::uint32_t>(c.distance) ^ kSign);
}

FoundPath Read(Link* link, SearchHost& host) {
    FoundPath entry{};
    host.ReadOpenPath(link, entry.cost, entry.nodes);
    return entry;
}

}  // namespace

OpenList::OpenList(PointerList& paths, SearchHost& host) {
    for (Link* link = paths.GetFirst(); link != nullptr; link = paths.GetNext(link)) {
        if (foundCount == 1) found.push_back(only);
        if (foundCount == 0) {
            only = Read(link, host);
        } else {
            found.push_back(Read(link, host));
        }
        ++foundCount;
    }
    if (found.empty()) return;
    nextGreater.assign(found.size(), foundCount);
    std::vector<std::uint32_t> waiting;  // found paths whose next greater one is not known yet
    for (std::uint32_t i = 0; i < foundCount; ++i) {
        while (!waiting.empty() && Cheaper(found[waiting.back()].cost, found[i].cost)) {
            nextGreater[waiting.back()] = i;
            waiting.pop_back();
        }
        waiting.push_back(i);
    }
}

// Skips found paths not greater than `cost`; every path between one found
// path and its next greater one is not greater than the first.
std::uint32_t OpenList::LandingBefore(const PathCost& cost) const {
    std::uint32_t i = front;
    while (i < foundCount && !Cheaper(cost, Found(i).cost))
        i = NextGreater(i);
    return i;
}

void OpenList::Push(const OpenPath& path) {
    const Waiting waiting{path, LandingBefore(path.cost)};
    std::uint32_t slot = 0;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(slots.size());
        slots.push_back(waiting);
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = waiting;
    }
    // The entry stays in registers as it rises: the heap is grown by a slot
    // that it fills at the end.
    heap.emplace_back();
    Rise(heap.size() - 1, Entry{CostKey(path.cost), pushes++, slot});
}

void OpenList::Rise(std::size_t hole, Entry entry) {
    Entry* const h = heap.data();
    while (hole > 0) {
        const std::size_t parent = (hole - 1) / 2;
        if (!Earlier(entry, h[parent])) break;
        h[hole] = h[parent];
        hole = parent;
    }
    h[hole] = entry;
}

// Every entry's (cost, order) differs, so the order in which entries leave
// does not depend on how the heap is laid out.
void OpenList::RemoveTop() {
    const Entry last = heap.back();
    heap.pop_back();
    const std::size_t size = heap.size();
    if (size == 0) return;
    Entry* const h = heap.data();
    std::size_t hole = 0;
    for (std::size_t child = 1; child < size; child = 2 * hole + 1) {
        if (child + 1 < size) child += static_cast<std::size_t>(Earlier(h[child + 1], h[child]));
        h[hole] = h[child];
        hole = child;
    }
    Rise(hole, last);
}

bool OpenList::Pop(OpenPath& path, const FoundPath*& foundPath) {
    if (!heap.empty() && (front == foundCount || slots[heap.front().slot].before == front)) {
        const std::uint32_t slot = heap.front().slot;
        path = slots[slot].path;
        freeSlots.push_back(slot);
        RemoveTop();
        foundPath = nullptr;
        return true;
    }
    if (front == foundCount) return false;
    const FoundPath& head = Found(front++);
    path.cost = head.cost;
    foundPath = &head;
    return true;
}

}  // namespace gridroute
