// Candidate routes as chains of corner nodes shared between paths: each node
// links back to the corner before it, so extending a path adds one node and
// copies nothing.
#ifndef GRIDROUTE_SRC_SEARCH_ROUTE_CHAINS_H
#define GRIDROUTE_SRC_SEARCH_ROUTE_CHAINS_H

#include <deque>

#include "gridroute/list.h"
#include "gridroute/path.h"

namespace gridroute {

constexpr int NO_NODE = -1;

struct RouteNode {
    int x;
    int y;
    int previous;   // the node before this one in the path, or NO_NODE
    bool position;  // false for a node of a host's path that is not a position
};

class RouteChains {
  public:
    // Adds a node after `previous`; returns its index.
    int Add(int x, int y, int previous, bool position = true);
    const RouteNode& operator[](int node) const { return nodes[node]; }

    // The last position before `node`: the node before it in a copy of the
    // path, since a copy leaves out nodes that are not positions.
    int PositionBefore(int node) const;

    // Adds the nodes of a path's node list as one chain; returns the index of
    // its last node, or NO_NODE for a list without nodes (or no list).
    int AddNodeList(PointerList* list);

    // A new path, owned by the caller, of the chain's positions from the
    // first to `tail`.
    Path* ToPath(int tail) const;

  private:
    std::deque<RouteNode> nodes;  // grows without moving what it holds
};

}  // namespace gridroute

#endif
