/*
 * Grows the node store by chunks and converts between linked lists and chains: a list is read
 * front to back into nodes, a finished chain is walked backwards into new links.
 */
#include "engine/route_chains.h"

#include "lists/list_walk.h"

namespace gridroute {

void RouteChains::AddChunk() {
    // Add calls this when size equals capacity, so `size` is the new chunk's first node: at 8,
    // chunk 2 gets 16 - 8 = 8 nodes.
    const unsigned chunk = ChunkOf(static_cast<unsigned>(size));
    const unsigned nodes = ChunkStart(chunk + 1) - ChunkStart(chunk);
    chunks.emplace_back(new RouteNode[nodes]);
    capacity += static_cast<int>(nodes);
}

int RouteChains::AddNodeList(PointerList* list) {
    int tail = kNoNode;
    ForEachNode(list, [&](Link* link) {
        int x = 0;
        int y = 0;
        auto* position = dynamic_cast<PositionLink*>(link);
        if (position != nullptr) position->GetData(x, y);
        // A node that is no position still joins the chain, at (0, 0) and flagged false.
        tail = Add(x, y, tail, position != nullptr);
    });
    return tail;
}

// Built from the last position back, each one put before the ones after it.
void RouteChains::PrependRoute(int tail, PointerList& route) const {
    for (int node = tail; node != kNoNode; node = Slot(node).previous) {
        const RouteNode& n = Slot(node);
        if (n.position) route.AddHead(new PositionLink(n.x, n.y));
    }
}

bool LastPosition(PointerList* list, int& x, int& y) {
    Link* last = nullptr;
    ForEachNode(list, [&](Link* link) { last = link; });
    // The cast of a null `last` gives null, so an empty list also returns false, with x and y
    // untouched.
    auto* position = dynamic_cast<PositionLink*>(last);
    if (position == nullptr) return false;
    position->GetData(x, y);
    return true;
}

}  // namespace gridroute
