// Path: one candidate route of the search, a list node so that the routing
// area can keep paths in its open list.
//
// A path holds its positions in compressed form (the first position, every
// corner, the last position) in a node list it owns, together with the
// running statistics of the route and its cost. A position handed to AddNode
// passes to the path. Copy, copy construction and assignment make deep
// copies. After DeleteChildren the path has no node list: it reads as an
// empty path and takes no more nodes, and a copy of it has an empty list. All
// statistics are cells, summed in 32-bit two's complement.
#ifndef GRIDROUTE_PATH_H
#define GRIDROUTE_PATH_H

#include "gridroute/export.h"
#include "gridroute/list.h"
#include "gridroute/nodes.h"

class RoutingArea;

class GRIDROUTE_API Path : public Link {
  public:
    Path();  // all statistics 0, an empty node list
    ~Path() override;
    Path(const Path& other);
    Path& operator=(const Path& other);

    // Adds the first six values to the running statistics, replaces Distance
    // and recomputes Eval = 2 (PathLen + Distance) + 5 NearLen + 1000 BlkXLen
    // + 150 StrCLen + 10 StrXLen + 300 NumNodes.
    void Evaluate(int dPathLen, int dNearLen, int dBlkXLen, int dStrCLen, int dStrXLen,
                  int dNumNodes, int newDistance);
    int GetEvaluation();
    void GetParams(int& eval, int& pathLen, int& nearLen, int& blkXLen, int& strCLen, int& strXLen,
                   int& numNodes, int& distance);
    // A deep copy, owned by the caller.
    Link* Copy() override;
    // Destroys the node list with its nodes.
    void DeleteChildren() override;
    // 1 when the three positions lie on one straight line [a null one: 0].
    int StraightLine(PositionLink* p1, PositionLink* p2, PositionLink* p3);
    // Appends `node` (which passes to the path), merging a straight run, and
    // adds the step's statistics as measured by `area`. [null node, or no node
    // list: nothing, the node stays the caller's; no last position, or null
    // area: the node is appended without statistics]
    void AddNode(PositionLink* node, RoutingArea* area);
    // The last position, still owned by the path [empty: null].
    PositionLink* GetLastPoint();
    // The path's own node list, not a copy [after DeleteChildren: null].
    PointerList* GetNodeList();
    // 1 when the last position has the cell of `p`.
    int IsSolutionPath(PositionLink* p);
    // Writes up to `maxPoints` positions from the first into `xs`, `ys` (and
    // 0 into `aux`); `numPoints` = min(positions written, maxPoints). [a null
    // array: nothing is written]
    void GetSolutionPath(int maxPoints, int& numPoints, int* xs, int* ys, int* aux);
    // Reverses the order of the positions; the statistics stay.
    void ReversePath();

  private:
    int Eval;
    int PathLen;
    int NearLen;
    int BlkXLen;
    int StrCLen;
    int StrXLen;
    int NumNodes;
    int Distance;
    PointerList* nodes;
};

#endif
