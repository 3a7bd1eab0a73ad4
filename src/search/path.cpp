// Path: a candidate route of the search, its node list and its cost.
#include "gridroute/path.h"

#include "grid/area_internals.h"
#include "grid/goal.h"
#include "grid/path_cost.h"
#include "gridroute/routing_area.h"
#include "lists/list_walk.h"
#include "numeric/wrap_int.h"

namespace {

using gridroute::WrapMul;
using gridroute::WrapSub;

// The node as a position; null for any other kind of node a host may have
// linked into a path's list.
PositionLink* AsPosition(Link* node) {
    return dynamic_cast<PositionLink*>(node);
}

// A copy of `list` owned by the caller; an empty list for a path without one.
PointerList* CopyNodes(PointerList* list) {
    return list != nullptr ? list->CopyList() : new PointerList();
}

}  // namespace

Path::Path()
    : Eval(0),
      PathLen(0),
      NearLen(0),
      BlkXLen(0),
      StrCLen(0),
      StrXLen(0),
      NumNodes(0),
      Distance(0),
      nodes(new PointerList()) {}

Path::~Path() {
    delete nodes;
}

// The copy is in no list: it starts without successor, as Copy gives it.
Path::Path(const Path& other)
    : Link(),
      Eval(other.Eval),
      PathLen(other.PathLen),
      NearLen(other.NearLen),
      BlkXLen(other.BlkXLen),
      StrCLen(other.StrCLen),
      StrXLen(other.StrXLen),
      NumNodes(other.NumNodes),
      Distance(other.Distance),
      nodes(CopyNodes(other.nodes)) {}

// The target keeps its own place in whatever list holds it.
Path& Path::operator=(const Path& other) {
    if (this == &other) return *this;
    PointerList* copied = CopyNodes(other.nodes);
    delete nodes;
    nodes = copied;
    Eval = other.Eval;
    PathLen = other.PathLen;
    NearLen = other.NearLen;
    BlkXLen = other.BlkXLen;
    StrCLen = other.StrCLen;
    StrXLen = other.StrXLen;
    NumNodes = other.NumNodes;
    Distance = other.Distance;
    return *this;
}

void Path::Evaluate(int dPathLen, int dNearLen, int dBlkXLen, int dStrCLen, int dStrXLen,
                    int dNumNodes, int newDistance) {
    gridroute::AddStep(Eval, PathLen, NearLen, BlkXLen, StrCLen, StrXLen, NumNodes, Distance,
                       {dPathLen, dNearLen, dBlkXLen, dStrCLen, dStrXLen}, dNumNodes, newDistance);
}

int Path::GetEvaluation() {
    return Eval;
}

void Path::GetParams(int& eval, int& pathLen, int& nearLen, int& blkXLen, int& strCLen,
                     int& strXLen, int& numNodes, int& distance) {
    eval = Eval;
    pathLen = PathLen;
    nearLen = NearLen;
    blkXLen = BlkXLen;
    strCLen = StrCLen;
    strXLen = StrXLen;
    numNodes = NumNodes;
    distance = Distance;
}

Link* Path::Copy() {
    return new Path(*this);
}

void Path::DeleteChildren() {
    delete nodes;
    nodes = nullptr;
}

// The cross product of the two moves, wrapped to 32 bits.
int Path::StraightLine(PositionLink* p1, PositionLink* p2, PositionLink* p3) {
    if (p1 == nullptr || p2 == nullptr || p3 == nullptr) return 0;
    int x1, y1, x2, y2, x3, y3;
    p1->GetData(x1, y1);
    p2->GetData(x2, y2);
    p3->GetData(x3, y3);
    const int cross = WrapSub(WrapMul(WrapSub(x2, x1), WrapSub(y3, y2)),
                              WrapMul(WrapSub(x3, x2), WrapSub(y2, y1)));
    return cross == 0 ? 1 : 0;
}

void Path::AddNode(PositionLink* node, RoutingArea* area) {
    if (node == nullptr || nodes == nullptr) return;
    PositionLink* last = GetLastPoint();
    if (last == nullptr || area == nullptr) {
        nodes->AddTail(node);
        return;
    }

    int dPathLen = 0, dNearLen = 0, dBlkXLen = 0, dStrCLen = 0, dStrXLen = 0;
    area->GetStats(last, node, dPathLen, dNearLen, dBlkXLen, dStrCLen, dStrXLen);

    int dNumNodes = 1;
    Link* beforeLast = nodes->GetFromBack(2);
    if (beforeLast != nullptr && StraightLine(AsPosition(beforeLast), last, node)) {
        nodes->DeleteAfter(beforeLast);  // the new position extends the final straight run
        dNumNodes = 0;
    }
    nodes->AddTail(node);

    int x, y;
    node->GetData(x, y);
    Evaluate(dPathLen, dNearLen, dBlkXLen, dStrCLen, dStrXLen, dNumNodes,
             gridroute::GoalDistance(RoutingAreaInternals::GoalOf(*area), x, y));
}

PositionLink* Path::GetLastPoint() {
    return nodes != nullptr ? AsPosition(nodes->GetLast()) : nullptr;
}

PointerList* Path::GetNodeList() {
    return nodes;
}

int Path::IsSolutionPath(PositionLink* p) {
    PositionLink* last = GetLastPoint();
    if (last == nullptr || p == nullptr) return 0;
    return *last == *p;
}

void Path::GetSolutionPath(int maxPoints, int& numPoints, int* xs, int* ys, int* aux) {
    int written = 0;
    if (xs != nullptr && ys != nullptr && aux != nullptr) {
        gridroute::ForEachNode(nodes, [&](Link* node) {
            PositionLink* position = AsPosition(node);
            if (position == nullptr || written >= maxPoints) return;
            aux[written] = 0;
            position->GetData(xs[written], ys[written]);
            ++written;
        });
    }
    numPoints = written < maxPoints ? written : maxPoints;
}

void Path::ReversePath() {
    if (nodes == nullptr) return;
    auto* reversed = new PointerList();
    while (Link* node = nodes->PopFirst())
        reversed->AddHead(node);
    delete nodes;
    nodes = reversed;
}
