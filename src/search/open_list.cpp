#include "search/open_list.h"

#include <algorithm>
#include <utility>

namespace gridroute {
namespace {

// True when a path of cost `a` goes before one of cost `b` in the area's list.
bool Cheaper(const PathCost& a, const PathCost& b) {
    return a.eval < b.eval || (a.eval == b.eval && a.distance < b.distance);
}

// (Eval, Distance) as one number that orders as the pair does.
std::int64_t SortKey(const PathCost& c) {
    constexpr std::int64_t DISTANCES = std::int64_t{1} << 32;
    return std::int64_t{c.eval} * DISTANCES + (std::int64_t{c.distance} + DISTANCES / 2);
}

}  // namespace

OpenList::OpenList(std::vector<OpenPath> foundPaths)
    : found(std::move(foundPaths)), nextGreater(found.size(), found.size()) {
    std::vector<std::size_t> waiting;  // found paths whose next greater one is not known yet
    for (std::size_t i = 0; i < found.size(); ++i) {
        while (!waiting.empty() && Cheaper(found[waiting.back()].cost, found[i].cost)) {
            nextGreater[waiting.back()] = i;
            waiting.pop_back();
        }
        waiting.push_back(i);
    }
}

// Skips found paths not greater than `cost`; every path between one found
// path and its next greater one is not greater than the first.
std::size_t OpenList::LandingBefore(const PathCost& cost) const {
    std::size_t i = front;
    while (i < found.size() && !Cheaper(cost, found[i].cost))
        i = nextGreater[i];
    return i;
}

void OpenList::Push(const OpenPath& path) {
    heap.push_back(Pushed{SortKey(path.cost), pushes++, LandingBefore(path.cost), path});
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
