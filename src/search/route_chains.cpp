/*
 * Stores paths as backward-linked nodes in one append-only pool, where an index stays valid and
 * several tails can share a prefix. AddNodeList turns a linked list into such a chain, and ToPath
 * follows a tail back to build separate nodes.
 */
#include "search/route_chains.h"

#include <algorithm>
#include <vector>

namespace gridroute {

int RouteChains::Add(int x, int y, int previous, bool position) {
    nodes.push_back(RouteNode{x, y, previous, position});
    return static_cast<int>(nodes.size()) - 1;
}

int RouteChains::PositionBefore(int node) const {
    int before = nodes[node].previous;
    while (before != NO_NODE && !nodes[before].position)
        before = nodes[before].previous;
    return before;
}

int RouteChains::AddNodeList(PointerList* list) {
    int tail = NO_NODE;
    if (list == nullptr) return tail;
    for (Link* link = list->GetFirst(); link != nullptr; link = list->GetNext(link)) {
        int x = 0;
        int y = 0;
        auto* position = dynamic_cast<PositionLink*>(link);
        if (position != nullptr) position->GetData(x, y);
        // A node that is no position is stored at (0, 0) with its flag false, which PositionBefore
        // and ToPath skip.
        tail = Add(x, y, tail, position != nullptr);
        if (link == list->GetLast()) break;  // a ring ends at its last node too
    }
    return tail;
}

Path* RouteChains::ToPath(int tail) const {
    std::vector<int> chain;
    // The links run from last to first, hence the reversal below; NO_NODE gives an empty path.
    for (int node = tail; node != NO_NODE; node = nodes[node].previous) {
        if (nodes[node].position) chain.push_back(node);
    }
    std::reverse(chain.begin(), chain.end());
    auto* path = new Path;
    for (int node : chain)
        path->GetNodeList()->AddTail(new PositionLink(nodes[node].x, nodes[node].y));
    return path;
}

}  // namespace gridroute
