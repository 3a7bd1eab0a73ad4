#include "engine/open_list.h"

#include <algorithm>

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
    heap.push_back(Entry{CostKey(path.cost), pushes++, slot});
    std::push_heap(heap.begin(), heap.end(), Later());
}

bool OpenList::Pop(OpenPath& path, const FoundPath*& foundPath) {
    if (!heap.empty() && (front == foundCount || slots[heap.front().slot].before == front)) {
        std::pop_heap(heap.begin(), heap.end(), Later());
        const std::uint32_t slot = heap.back().slot;
        path = slots[slot].path;
        freeSlots.push_back(slot);
        heap.pop_back();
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
