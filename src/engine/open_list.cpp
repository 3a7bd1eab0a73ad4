#include "engine/open_list.h"

#include <algorithm>

namespace gridroute {
namespace {

// True when a path of cost `a` goes before one of cost `b` in the area's list.
bool Cheaper(const PathCost& a, const PathCost& b) {
    return a.eval < b.eval || (a.eval == b.eval && a.distance < b.distance);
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

bool OpenList::Later::operator()(const Pushed& a, const Pushed& b) const {
    if (Cheaper(b.path.cost, a.path.cost)) return true;
    if (Cheaper(a.path.cost, b.path.cost)) return false;
    return a.order > b.order;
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
    heap.push_back(Pushed{path, pushes++, LandingBefore(path.cost)});
    std::push_heap(heap.begin(), heap.end(), Later());
}

bool OpenList::Pop(OpenPath& path, const FoundPath*& foundPath) {
    if (!heap.empty() && (front == foundCount || heap.front().before == front)) {
        std::pop_heap(heap.begin(), heap.end(), Later());
        path = heap.back().path;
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
