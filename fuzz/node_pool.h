// The nodes and lists that one fuzz input builds, and the list, node and path
// operations it runs on them, each checked against the contracts of the node
// classes.
#ifndef GRIDROUTE_FUZZ_NODE_POOL_H
#define GRIDROUTE_FUZZ_NODE_POOL_H

#include <vector>

#include "fuzz_input.h"
#include "gridroute/gridroute.h"

namespace gridroute::fuzz {

// Walks the list as its count says and traps unless the walk meets exactly
// NumLinks distinct nodes and ends at GetLast.
void CheckList(PointerList& list);

class NodePool {
  public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool();

    // One operation on the pool's nodes and lists, chosen by the input. `area`
    // (may be null) measures the steps that AddNode adds to a path.
    void Step(FuzzInput& in, RoutingArea* area);

    // A position anywhere in the pool, or null.
    PositionLink* PickPosition(FuzzInput& in);
    // A path anywhere in the pool, or null.
    Path* PickPath(FuzzInput& in);
    // A path in no list, handed over to the caller, or null.
    Path* TakeLoosePath(FuzzInput& in);
    // One of the pool's lists, or null.
    PointerList* PickList(FuzzInput& in);
    // Takes over a list made by the library.
    void AdoptList(PointerList* list);

  private:
    void NewNode(FuzzInput& in);
    void LinkNode(FuzzInput& in);
    void UnlinkNode(FuzzInput& in);
    void QueryList(FuzzInput& in);
    void CopyWholeList(FuzzInput& in);
    void DumpList(FuzzInput& in);
    void PositionOp(FuzzInput& in);
    void PathOp(FuzzInput& in, RoutingArea* area);
    void PathCopies(FuzzInput& in);

    void Adopt(Link* node);
    // Index into loose_ of a node the input picks [none loose: -1].
    int PickLoose(FuzzInput& in);
    Link* TakeLoose(FuzzInput& in);
    // Every node of the pool, loose ones first.
    std::vector<Link*> AllNodes();

    std::vector<Link*> loose_;         // in no list, owned here
    std::vector<PointerList*> lists_;  // owned here, with their nodes
};

}  // namespace gridroute::fuzz

#endif
