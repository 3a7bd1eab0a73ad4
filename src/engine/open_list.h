// The open list of the search: the paths waiting to be expanded, taken in the
// order of the area's sorted open list.
#ifndef GRIDROUTE_SRC_ENGINE_OPEN_LIST_H
#define GRIDROUTE_SRC_ENGINE_OPEN_LIST_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/search_host.h"
#include "grid/path_cost.h"
#include "gridroute/list.h"

namespace gridroute {

struct OpenPath {
    PathCost cost;
    int tail;  // the path's last node in the search's route chains
};

// A path of the area's open list: its cost when the search began and its
// node list (null for a path without one).
struct FoundPath {
    PathCost cost;
    PointerList* nodes;
};

// Takes paths in exactly the order in which the area's open list would give
// them: a new path goes before the first path of greater (Eval, Distance),
// the list is taken from its head.
//
// Paths pushed during the search are kept in a heap ordered by (Eval,
// Distance, push order). A heap entry is 16 bytes, the order as one key and
// the slot that holds the rest of the path, so that sifting moves little;
// slots freed by taken paths are used again. The paths the area's list held
// when the search began are kept as they were found, in their order: a host
// may have changed a path's cost after handing it over, so that list need
// not be sorted. A pushed path lands in the area's list just before the
// first of those found paths that is greater than it, and stays there;
// pushed paths stay sorted among themselves. So the head is the heap's top
// when it landed before the first found path still waiting, and that found
// path otherwise.
//
// The found paths stay in the area's list; a search normally starts from one,
// which is kept without storage of its own.
class OpenList {
  public:
    // The paths of the area's open list when the search begins, in list
    // order, each read through `host`.
    OpenList(PointerList& paths, SearchHost& host);

    void Push(const OpenPath& path);
    // Takes the head of the list: a pushed path into `path` with `foundPath`
    // null, or a path of the area's list into `foundPath` with its cost in
    // `path.cost` (its tail left to the caller). False when the list is empty.
    bool Pop(OpenPath& path, const FoundPath*& foundPath);

  private:
    struct Entry {
        std::uint64_t cost;   // (Eval, Distance) as one key of the same order
        std::uint32_t order;  // push order, for equal costs
        std::uint32_t slot;   // the path's slot
    };
    struct Waiting {
        OpenPath path;
        std::uint32_t before;  // the found path it landed before (found.size(): none)
    };
    // True when `a` stands before `b` in the list: the heap's order, without
    // a branch (which of two entries is earlier is as good as random).
    static bool Earlier(const Entry& a, const Entry& b) {
        return (a.cost < b.cost) | ((a.cost == b.cost) & (a.order < b.order));
    }
    // Puts `entry` into the heap's free slot `hole`, or above it as far as it
    // rises.
    void Rise(std::size_t hole, Entry entry);
    // Takes the heap's top off: the hole it leaves sinks along the earlier
    // child to a leaf, where the heap's last entry fills it and rises.
    void RemoveTop();
    std::uint32_t LandingBefore(const PathCost& cost) const;
    const FoundPath& Found(std::uint32_t i) const { return found.empty() ? only : found[i]; }
    // The next found path of greater cost (foundCount: none).
    std::uint32_t NextGreater(std::uint32_t i) const {
        return nextGreater.empty() ? foundCount : nextGreater[i];
    }

    std::uint32_t foundCount = 0;
    FoundPath only{};                        // the found path, when there is one
    std::vector<FoundPath> found;            // the found paths, when there are more
    std::vector<std::uint32_t> nextGreater;  // for each of them, when there are more
    std::uint32_t front = 0;                 // the first found path still waiting
    std::vector<Entry> heap;
    std::vector<Waiting> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t pushes = 0;
};

}  // namespace gridroute

#endif
