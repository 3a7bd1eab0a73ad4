#include "search/open_list.h"

#include <algorithm>
#include <utility>

namespace gridroute {
namespace {

// True when a path of cost `a` goes before one of cost `b` in the area's list.
bool Cheaper(const PathCost& a, const PathCost& b) {
    return a.eval < b.eval || (a.eval == b.eval && a.distance < b.distance);
}

}  // namespace

OpenList::OpenList(std::vector<OpenPath> foundPaths)
    : found(std::move(foundPaths)),
      nextGreater(found.size(), static_cast<std::uint32_t>(found.size())) {
    std::vector<std::uint32_t> waiting;  // found paths whose next greater one is not known yet
    for (std::uint32_t i = 0; i < found.size(); ++i) {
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
    while (i < found.size() && !Cheaper(cost, found[i].cost))
        i = nextGreater[i];
    return i;
}

void OpenList::Push(const OpenPath& path) {
    heap.push_back(Pushed{path, pushes++, LandingBefore(path.cost)});
    std::push_heap(heap.begin(), heap.end(), Later());
}

bool OpenList::Pop(OpenPath& path) {
    if (!heap.empty() && (front == found.size() || heap.front().before == front)) {
        std::pop_heap(heap.begin(), heap.end(), Later());
        path = heap.back().path;
        heap.pop_back();
        return true;
    }
    if (front == found.size()) return false;
    path = found[front++];
    return true;
}

}  // namespace gridroute
