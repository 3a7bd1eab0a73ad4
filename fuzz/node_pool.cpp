/*
 * Holds a small population of list nodes, paths and lists, applies one input-chosen operation at a
 * time and traps when a result differs from a model computed here. A node belongs either to loose_
 * or to the one list that holds it; linking and popping move it between the two, and the
 * destructor deletes both groups. Operations gather their candidates afresh from these containers,
 * so a node that a list has deleted is not reached again through an old pointer. Nodes inside a
 * path belong to that path and are reached through its node list. Operations that change a list
 * end with CheckList, which confirms its ends, count and links.
 */
#include "node_pool.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gridroute::fuzz {
namespace {

// When the pool is full, Adopt and AdoptList delete what they are given instead of storing it, so
// these limits also decide whether a pointer survives being adopted.
constexpr int kMaxLoose = 16;
constexpr int kMaxLists = 4;
constexpr int kMaxListLength = 48;
constexpr int kNodeSpan = 64;          // coordinates of new positions are about this grid
constexpr int kMaxOutputPoints = 300;  // the largest array a path writes into
constexpr int kSentinel = 0x5a5a5a5a;  // marks array entries that must stay unwritten
constexpr int kSmallCoord = 1 << 14;   // products of such coordinates fit in an int

char streamText[] = "stream";  // the caller-owned text of stream info links
int hostObject = 0;            // what pointer links carry; never read

using Points = std::vector<std::pair<int, int>>;

// Adds in unsigned arithmetic, where overflow wraps instead of being undefined, so expected values
// can be computed for extreme inputs too.
int WrappedSum(std::uint32_t a, std::uint32_t b) {
    return static_cast<int>(a + b);
}

// The magnitude of a - b modulo 2^32. For a = 2000000000 and b = -2000000000 the unsigned
// difference is 4000000000, which is negative as an int, so its negation 294967296 is returned. A
// difference of exactly 2^31 stays INT_MIN.
int WrappedAbsDiff(int a, int b) {
    std::uint32_t d = static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b);
    return static_cast<int>(d) < 0 ? static_cast<int>(0u - d) : static_cast<int>(d);
}

// With both bounds excluded, a coordinate is at most 16383 in magnitude and a difference at most
// 32766. Two products of such differences together reach 2147221512, just under INT_MAX, so the
// turn computed in PathOp cannot overflow.
bool Small(int v) {
    return v > -kSmallCoord && v < kSmallCoord;
}

// Counts from 0 at the front. On a ring the walk would run past the last node and start again, so
// callers keep k below NumLinks; on an open list a larger k gives null.
Link* NodeAt(PointerList& list, int k) {
    Link* node = list.GetFirst();
    for (int i = 0; i < k && node != nullptr; ++i)
        node = list.GetNext(node);
    return node;
}

// The count bounds the walk, because in a ring the last node leads back into the list and no null
// would end it.
std::vector<Link*> ListNodes(PointerList& list) {
    std::vector<Link*> nodes;
    Link* node = list.GetFirst();
    for (int i = 0; i < list.NumLinks() && node != nullptr; ++i) {
        nodes.push_back(node);
        node = list.GetNext(node);
    }
    return nodes;
}

// The nodes of `nodes` that are of class Node.
template <typename Node>
std::vector<Node*> NodesOfClass(const std::vector<Link*>& nodes) {
    std::vector<Node*> matching;
    for (Link* node : nodes) {
        if (auto* p = dynamic_cast<Node*>(node)) matching.push_back(p);
    }
    return matching;
}

// One of `items` or, with one choice more, null.
template <typename T>
T* PickOrNull(FuzzInput& in, const std::vector<T*>& items) {
    // With three items the pick is 0 to 3, and 3 means null. An empty vector still consumes one
    // input byte and gives null, so callers must handle null in either case.
    int pick = in.Below(static_cast<int>(items.size()) + 1);
    return pick < static_cast<int>(items.size()) ? items[pick] : nullptr;
}

std::pair<int, int> Cell(PositionLink& p) {
    int x = 0;
    int y = 0;
    p.GetData(x, y);
    return {x, y};
}

// The positions of a path from its first; none after DeleteChildren.
Points PathPoints(Path& path) {
    Points points;
    PointerList* nodes = path.GetNodeList();
    if (nodes == nullptr) return points;
    CheckList(*nodes);
    for (Link* node : ListNodes(*nodes)) {
        auto* position = dynamic_cast<PositionLink*>(node);
        // A path's node list may hold nothing but positions; another class of node there stops the
        // run.
        Require(position != nullptr);
        points.push_back(Cell(*position));
    }
    return points;
}

// The eight numbers of GetParams in its order: the evaluation first, then the six sums and the one
// replaced value that the Evaluate check in PathOp models.
struct Stats {
    int values[8];
    bool operator==(const Stats& o) const { return std::equal(values, values + 8, o.values); }
};

Stats StatsOf(Path& path) {
    Stats s{};
    int* v = s.values;
    path.GetParams(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    return s;
}

// Equal statistics and points, and no node shared between the two paths.
void RequireIndependentCopy(Path& copy, Path& source) {
    Require(StatsOf(copy) == StatsOf(source));
    Require(PathPoints(copy) == PathPoints(source));
    PointerList* a = copy.GetNodeList();
    PointerList* b = source.GetNodeList();
    // A path without a node list has no nodes to share, so comparing the points above is enough.
    if (a == nullptr || b == nullptr) return;
    Require(a != b);
    std::vector<Link*> mine = ListNodes(*a);
    std::vector<Link*> theirs = ListNodes(*b);
    // Sorted only so that the search below works; the order of the nodes was already compared
    // through PathPoints.
    std::sort(theirs.begin(), theirs.end());
    for (Link* node : mine)
        Require(!std::binary_search(theirs.begin(), theirs.end(), node));
}

void CheckNewPointerLink(FuzzInput& in, Link*& made) {
    // Only the address matters: the casts to unrelated types are compared as pointers and not
    // dereferenced here.
    auto* carried = reinterpret_cast<Block*>(&hostObject);
    PointerLink* link = nullptr;
    void* expected = &hostObject;
    switch (in.Below(4)) {
        case 0:
            link = new PointerLink();
            expected = nullptr;
            break;
        case 1:
            link = new PointerLink(static_cast<void*>(&hostObject));
            break;
        case 2:
            link = new PointerLink(reinterpret_cast<Stream*>(&hostObject));
            break;
        default:
            link = new PointerLink(carried);
            break;
    }
    made = link;
    Require(static_cast<void*>(link->GetBlock()) == expected);
    // This kind of link has no coordinates, so GetData must leave both arguments as they were;
    // distinct start values show a write or a swap.
    int a = 17;
    int b = 19;
    link->GetData(a, b);
    Require(a == 17 && b == 19);
    // The carried object belongs to the host, so DeleteChildren must neither release it nor forget
    // it.
    link->DeleteChildren();
    Require(static_cast<void*>(link->GetBlock()) == expected);
}

void CheckNewBlockInfo(FuzzInput& in, Link*& made) {
    int info[6];
    for (int& v : info)
        v = in.AnyInt();
    // The text is a heap array handed over to the link. DeleteChildren below releases it, so
    // nothing here may delete it as well.
    char* text = in.Bool() ? new char[in.Between(1, 8)]() : nullptr;
    auto* link = new BlockInfoLink(info[0], info[1], info[2], info[3], info[4], info[5], text);
    made = link;
    int got[6] = {};
    char* gotText = nullptr;
    link->GetData(got[0], got[1]);
    Require(got[0] == info[0] && got[1] == info[1]);
    link->GetData(got[0], got[1], &gotText);
    Require(gotText == text);
    link->GetData(got[0], got[1], got[2], got[3], got[4], got[5], &gotText);
    Require(std::equal(info, info + 6, got) && gotText == text);
    Require(static_cast<void*>(link->GetBlock()) == text);
    // A null text argument must be accepted, as a caller may want only the numbers.
    if (in.Bool()) link->GetData(got[0], got[1], nullptr);
    // Pool nodes may be deleted by a list, which never releases the text.
    link->DeleteChildren();
    // A repeated call must find the text already gone; releasing it twice would corrupt the heap.
    if (in.Bool()) link->DeleteChildren();
    Require(link->GetBlock() == nullptr);
    link->GetData(got[0], got[1], &gotText);
    Require(gotText == nullptr);
}

void CheckNewStreamInfo(FuzzInput& in, Link*& made) {
    int info[4];
    for (int& v : info)
        v = in.AnyInt();
    auto* link = new StreamInfoLink(info[0], info[1], info[2], info[3], streamText);
    made = link;
    // The two-argument GetData must not write for this class, which the start values 23 and 29
    // reveal; the five-argument form then fills the array.
    int got[4] = {23, 29, 0, 0};
    char* gotText = nullptr;
    link->GetData(got[0], got[1]);
    Require(got[0] == 23 && got[1] == 29);
    link->GetData(got[0], got[1], got[2], got[3], &gotText);
    Require(std::equal(info, info + 4, got) && gotText == streamText);
    // The text is a static array, so here DeleteChildren must keep the pointer, unlike a block
    // info link, which gives its text up.
    link->DeleteChildren();
    Require(static_cast<void*>(link->GetBlock()) == streamText);
    if (in.Bool()) link->GetData(got[0], got[1], got[2], got[3], nullptr);
}

void CheckNewPosition(FuzzInput& in, Link*& made) {
    // One time in eight the default constructor is used, which must give the position (0, 0).
    bool origin = in.Below(8) == 0;
    int x = origin ? 0 : in.AnyCoord(kNodeSpan);
    int y = origin ? 0 : in.AnyCoord(kNodeSpan);
    auto* position = origin ? new PositionLink() : new PositionLink(x, y);
    made = position;
    Require(Cell(*position) == std::make_pair(x, y));
    Link* copy = position->Copy();
    auto* copied = dynamic_cast<PositionLink*>(copy);
    Require(copied != nullptr && copied != position);
    Require(Cell(*copied) == std::make_pair(x, y));
    // An empty list serves to read the copy's successor: a copy must start unlinked even if its
    // source were linked.
    PointerList probe;
    Require(probe.GetNext(copied) == nullptr);
    Require(copied->GetBlock() == nullptr);
    delete copy;
}

}  // namespace

// Checks a list through its public calls alone and leaves it unchanged. It accepts open lists and
// rings, so it can follow a change of either kind.
void CheckList(PointerList& list) {
    int n = list.NumLinks();
    Link* first = list.GetFirst();
    Link* last = list.GetLast();
    Require(n >= 0);
    if (n == 0) {
        Require(first == nullptr && last == nullptr);
        return;
    }
    Require(first != nullptr && last != nullptr);
    std::vector<Link*> seen;
    Link* node = first;
    for (int i = 0; i < n; ++i) {
        Require(node != nullptr);
        seen.push_back(node);
        // The step is skipped for the final node, so that the walk ends on the last node rather
        // than on its successor.
        if (i + 1 < n) node = list.GetNext(node);
    }
    Require(node == last);
    // GetFromBack counts from 1 at the end, so with n nodes position n is the first.
    Require(list.GetFromBack(1) == last && list.GetFromBack(n) == first);
    std::sort(seen.begin(), seen.end());
    // A node met twice within n steps would mean a loop shorter than the count, and a double
    // delete when the list is destroyed.
    Require(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
    // An open list ends in null, while a ring leads back to a member. A pointer to anything else
    // would be a node the list does not hold.
    Link* after = list.GetNext(last);
    Require(after == nullptr || std::binary_search(seen.begin(), seen.end(), after));
}

// Since a node is either loose or in one list, the two loops cannot delete the same node twice.
NodePool::~NodePool() {
    for (Link* node : loose_)
        delete node;
    for (PointerList* list : lists_)
        delete list;
}

// The area serves only PathOp, which may hand it to Path::AddNode.
void NodePool::Step(FuzzInput& in, RoutingArea* area) {
    switch (in.Below(9)) {
        case 0:
            NewNode(in);
            break;
        case 1:
            LinkNode(in);
            break;
        case 2:
            UnlinkNode(in);
            break;
        case 3:
            QueryList(in);
            break;
        case 4:
            CopyWholeList(in);
            break;
        case 5:
            DumpList(in);
            break;
        case 6:
            PositionOp(in);
            break;
        case 7:
            PathOp(in, area);
            break;
        default:
            PathCopies(in);
            break;
    }
}

void NodePool::NewNode(FuzzInput& in) {
    Link* made = nullptr;
    switch (in.Below(6)) {
        case 0:
            made = new Link();
            Require(made->GetBlock() == nullptr);
            made->DeleteChildren();
            break;
        case 1:
            CheckNewPointerLink(in, made);
            break;
        case 2:
            CheckNewBlockInfo(in, made);
            break;
        case 3:
            CheckNewStreamInfo(in, made);
            break;
        case 4:
            CheckNewPosition(in, made);
            break;
        default: {
            auto* path = new Path();
            made = path;
            Require(StatsOf(*path) == Stats{});
            Require(path->GetLastPoint() == nullptr && path->GetBlock() == nullptr);
            Require(path->GetNodeList() != nullptr && path->GetNodeList()->NumLinks() == 0);
            break;
        }
    }
    // Only positions and paths can be copied; Copy of the other classes answers null, which is why
    // CopyWholeList expects those nodes to be missing from a copy.
    if (dynamic_cast<PositionLink*>(made) == nullptr && dynamic_cast<Path*>(made) == nullptr) {
        Require(made->Copy() == nullptr);
    }
    // A full pool deletes the node here, so it must not be used afterwards.
    Adopt(made);
}

void NodePool::LinkNode(FuzzInput& in) {
    // When the maximum number of lists exists, the test ends before Below and no input byte is
    // read.
    if (static_cast<int>(lists_.size()) < kMaxLists && in.Below(4) == 0) {
        lists_.push_back(new PointerList());
    }
    PointerList* list = PickList(in);
    if (list == nullptr) return;
    int before = list->NumLinks();
    if (before >= kMaxListLength) return;
    // One time in eight null is linked instead of a node; the list must then keep its length. This
    // differs from TakeLoose finding nothing, which ends the operation.
    bool passNull = in.Below(8) == 0;
    // The node leaves loose_ before it is linked, so from here on either the list takes it over or
    // it must be adopted again.
    Link* node = passNull ? nullptr : TakeLoose(in);
    if (node == nullptr && !passNull) return;
    switch (in.Below(4)) {
        case 0:
            list->AddHead(node);
            if (node != nullptr) Require(list->GetFirst() == node);
            break;
        case 1:
            list->AddTail(node);
            if (node != nullptr) Require(list->GetLast() == node && list->GetNext(node) == nullptr);
            break;
        case 2:
            list->AddTailCirc(node);
            if (node != nullptr) {
                // AddTailCirc must close the ring: the new last node leads to the first, which is
                // the node itself when the list was empty.
                Require(list->GetLast() == node && list->GetNext(node) == list->GetFirst());
            }
            break;
        default: {
            // The position is null for an empty list and otherwise one time in eight; below
            // `before`, NodeAt finds a node.
            Link* after =
                before > 0 && in.Below(8) != 0 ? NodeAt(*list, in.Below(before)) : nullptr;
            list->AddAfter(after, node);
            // Without a position AddAfter must do nothing and does not take the node, so the pool
            // takes it back to avoid a leak. There is room, since TakeLoose has just removed it.
            if (after == nullptr) {
                Require(list->NumLinks() == before);
                if (node != nullptr) Adopt(node);
                CheckList(*list);
                return;
            }
            if (node != nullptr) Require(list->GetNext(after) == node);
            break;
        }
    }
    Require(list->NumLinks() == before + (node != nullptr ? 1 : 0));
    CheckList(*list);
}

void NodePool::UnlinkNode(FuzzInput& in) {
    PointerList* list = PickList(in);
    if (list == nullptr) return;
    int before = list->NumLinks();
    switch (in.Below(4)) {
        case 0: {
            Link* node = list->PopFirst();
            // Null is the answer for an empty list and for no other.
            Require((node == nullptr) == (before == 0));
            if (node != nullptr) {
                // A popped node must come back unlinked, for it goes into the pool and may be
                // linked into a different list later.
                Require(list->GetNext(node) == nullptr && list->NumLinks() == before - 1);
                Adopt(node);
            }
            break;
        }
        case 1: {
            // Positions count from 1. With three nodes n runs from -1 to 4: 1, 2 and 3 remove one
            // node, while -1, 0 and 4 must change nothing.
            int n = in.Between(-1, before + 1);
            list->DeleteItem(n);
            Require(list->NumLinks() == before - (n >= 1 && n <= before ? 1 : 0));
            break;
        }
        case 2: {
            Link* after =
                before > 0 && in.Below(8) != 0 ? NodeAt(*list, in.Below(before)) : nullptr;
            // The victim is read before the call, as it may be deleted by it. It is null after the
            // end of an open list or for a null position, and the count must then stay; on a ring
            // the last node has a successor to delete.
            Link* victim = list->GetNext(after);
            list->DeleteAfter(after);
            Require(list->NumLinks() == before - (victim != nullptr ? 1 : 0));
            break;
        }
        default:
            list->DeleteAll();
            Require(list->NumLinks() == 0);
            break;
    }
    CheckList(*list);
}

void NodePool::QueryList(FuzzInput& in) {
    PointerList* list = PickList(in);
    if (list == nullptr) return;
    CheckList(*list);
    int count = list->NumLinks();
    int n = in.Between(-1, count + 1);
    Link* got = list->GetFromBack(n);
    if (n < 1 || n > count) {
        Require(got == nullptr);
    } else {
        // Position n from the back is index count - n from the front: of five nodes, n = 2 is
        // index 3 and n = 1 is index 4, the last.
        Require(got == NodeAt(*list, count - n));
    }
    Require(list->GetNext(nullptr) == nullptr);
}

void NodePool::CopyWholeList(FuzzInput& in) {
    PointerList* list = PickList(in);
    if (list == nullptr) return;
    std::vector<Link*> source = ListNodes(*list);
    PointerList* copy = list->CopyList();
    Require(copy != nullptr);
    CheckList(*copy);
    std::vector<Link*> copied = ListNodes(*copy);
    // The nodes a copy must contain, in list order; the others are left out without a gap, so
    // entry i of both vectors belongs together.
    std::vector<Link*> copyable;
    for (Link* node : source) {
        if (dynamic_cast<PositionLink*>(node) != nullptr || dynamic_cast<Path*>(node) != nullptr) {
            copyable.push_back(node);
        }
    }
    Require(copied.size() == copyable.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // A copied node that also occurred in the source would be owned by two lists.
        Require(std::find(source.begin(), source.end(), copied[i]) == source.end());
        auto* from = dynamic_cast<PositionLink*>(copyable[i]);
        auto* to = dynamic_cast<PositionLink*>(copied[i]);
        Require((from == nullptr) == (to == nullptr));
        if (from != nullptr) Require(Cell(*from) == Cell(*to));
    }
    // A copy of a ring must be a ring too, unless none of its nodes could be copied and the copy
    // is empty.
    bool ring = !source.empty() && list->GetNext(list->GetLast()) == list->GetFirst();
    if (ring && !copied.empty()) Require(copy->GetNext(copy->GetLast()) == copy->GetFirst());
    // The copy is deleted here when the pool already has its full number of lists.
    AdoptList(copy);
}

void NodePool::DumpList(FuzzInput& in) {
    PointerList* list = PickList(in);
    Path* path = PickPath(in);
    // A path's own node list may replace the pool's list, even when no pool list was picked; hence
    // the null test comes after this line.
    if (path != nullptr && path->GetNodeList() != nullptr && in.Bool()) list = path->GetNodeList();
    if (list == nullptr) return;
    const char* file = in.Below(4) == 0 ? nullptr : "/dev/null";
    if (in.Bool()) {
        list->DumpPosToFile(file);
    } else {
        list->DumpEvaluation(file);
    }
    // Dumping only reads, so the list must still be intact.
    CheckList(*list);
}

void NodePool::PositionOp(FuzzInput& in) {
    PositionLink* p = PickPosition(in);
    // Both picks come from the same nodes, so q may be p itself or null.
    PositionLink* q = PickPosition(in);
    if (p == nullptr) return;
    auto [x, y] = Cell(*p);
    int px = 0;
    int py = 0;
    p->GetData(&px, &py);
    Require(px == x && py == y);
    // Either output pointer may be null on its own.
    p->GetData(nullptr, &py);
    p->GetData(&px, nullptr);
    Require(p->OrthogDist(p) == 0 && p->OrthogDist(nullptr) == 0);
    if (q == nullptr) return;
    auto [qx, qy] = Cell(*q);
    // The distance is the sum of both axis differences: (3, 4) and (-2, 10) give 5 + 6 = 11.
    // Extreme coordinates wrap, and OrthogDist must wrap in the same way.
    int expected = WrappedSum(static_cast<std::uint32_t>(WrappedAbsDiff(x, qx)),
                              static_cast<std::uint32_t>(WrappedAbsDiff(y, qy)));
    Require(p->OrthogDist(q) == expected);
    Require((*p == *q) == (x == qx && y == qy ? 1 : 0));
    // The copies live on the stack and stay out of lists and the pool, since a list would try to
    // delete them.
    PositionLink copy(*q);
    Require(Cell(copy) == Cell(*q));
    copy = *p;
    Require(Cell(copy) == Cell(*p));
}

void NodePool::PathOp(FuzzInput& in, RoutingArea* area) {
    Path* path = PickPath(in);
    if (path == nullptr) return;
    // Null once DeleteChildren has run on this path. Such a path stays in the pool, so the cases
    // below must cope with it.
    PointerList* nodes = path->GetNodeList();
    switch (in.Below(8)) {
        case 0: {
            if (in.Below(8) == 0) {
                path->AddNode(nullptr, area);
                break;
            }
            int before = nodes != nullptr ? nodes->NumLinks() : 0;
            if (before >= kMaxListLength) break;
            // The x coordinate is read in a statement of its own: the order in which arguments are
            // evaluated is unspecified, and two reads in one call could decode the same input
            // differently.
            int x = in.Coord(kNodeSpan);
            auto* node = new PositionLink(x, in.Coord(kNodeSpan));
            path->AddNode(node, in.Bool() ? area : nullptr);
            if (nodes == nullptr) {
                Require(path->GetNodeList() == nullptr);
                delete node;  // a path without node list leaves the node to its caller
                break;
            }
            // The new node must be the last point, but the count need not grow by one: the bounds
            // allow AddNode to drop earlier nodes.
            Require(path->GetLastPoint() == node && nodes->NumLinks() >= 1);
            Require(nodes->NumLinks() <= before + 1);
            break;
        }
        case 1: {
            Link* copy = path->Copy();
            auto* copied = dynamic_cast<Path*>(copy);
            Require(copied != nullptr && copied != path);
            RequireIndependentCopy(*copied, *path);
            Adopt(copy);
            break;
        }
        case 2: {
            Points before = PathPoints(*path);
            Stats stats = StatsOf(*path);
            // Only the order changes: the points must come out reversed and the statistics, the
            // evaluation included, must stay.
            path->ReversePath();
            std::reverse(before.begin(), before.end());
            Require(PathPoints(*path) == before && StatsOf(*path) == stats);
            break;
        }
        case 3:
            path->DeleteChildren();
            Require(path->GetNodeList() == nullptr && path->GetLastPoint() == nullptr);
            break;
        case 4: {
            // Half the limits are small or negative, which cuts paths short; the others mostly
            // exceed the length of a path.
            int maxPoints = in.Bool() ? in.Between(-3, 12) : in.Between(0, kMaxOutputPoints);
            int capacity = std::max(maxPoints, 0);
            // One entry more than asked for, which must stay unwritten too.
            std::vector<int> xs(capacity + 1, kSentinel), ys(capacity + 1, kSentinel),
                aux(capacity + 1, kSentinel);
            int numPoints = kSentinel;
            path->GetSolutionPath(maxPoints, numPoints, xs.data(), ys.data(), aux.data());
            Points points = PathPoints(*path);
            // With five points and a limit of 3, numPoints is 3, entries 0 to 2 are written and
            // entry 3 keeps the sentinel. A limit of -3 is reported back as -3 and nothing is
            // written.
            Require(numPoints == std::min(static_cast<int>(points.size()), maxPoints));
            for (int i = 0; i <= capacity; ++i) {
                bool written = i < numPoints;
                Require(!written ||
                        (xs[i] == points[i].first && ys[i] == points[i].second && aux[i] == 0));
                Require(written ||
                        (xs[i] == kSentinel && ys[i] == kSentinel && aux[i] == kSentinel));
            }
            break;
        }
        case 5: {
            PositionLink* p = PickPosition(in);
            PositionLink* last = path->GetLastPoint();
            Require(last == (nodes != nullptr ? nodes->GetLast() : nullptr));
            // The comparison is by coordinates, not by node, so a different node in the same cell
            // counts as the end. A missing last point or a null argument gives 0.
            int expected = last != nullptr && p != nullptr && Cell(*last) == Cell(*p) ? 1 : 0;
            Require(path->IsSolutionPath(p) == expected);
            break;
        }
        case 6: {
            PositionLink* p[3];
            std::vector<Link*> own = nodes != nullptr ? ListNodes(*nodes) : std::vector<Link*>{};
            for (PositionLink*& q : p) {
                // With four own nodes the pick is 0 to 5: 0 to 3 take a node of this path, where
                // straight runs are likelier, and 4 and 5 take a pool position or null.
                int pick = in.Below(static_cast<int>(own.size()) + 2);
                q = pick < static_cast<int>(own.size()) ? dynamic_cast<PositionLink*>(own[pick])
                                                        : PickPosition(in);
            }
            int straight = path->StraightLine(p[0], p[1], p[2]);
            if (p[0] == nullptr || p[1] == nullptr || p[2] == nullptr) {
                Require(straight == 0);
                break;
            }
            auto [x1, y1] = Cell(*p[0]);
            auto [x2, y2] = Cell(*p[1]);
            auto [x3, y3] = Cell(*p[2]);
            // StraightLine is called with large coordinates too, but its answer is compared only
            // where the products fit in an int.
            if (Small(x1) && Small(y1) && Small(x2) && Small(y2) && Small(x3) && Small(y3)) {
                // The cross product of the two steps, zero when the three cells are in line. (0,
                // 0), (2, 1), (4, 2) give 2 * 1 - 2 * 1 = 0. A path that turns straight back also
                // counts as straight.
                int turn = (x2 - x1) * (y3 - y2) - (x3 - x2) * (y2 - y1);
                Require(straight == (turn == 0 ? 1 : 0));
            }
            break;
        }
        default: {
            int d[7];
            for (int& v : d)
                v = in.AnyInt();
            Stats before = StatsOf(*path);
            path->Evaluate(d[0], d[1], d[2], d[3], d[4], d[5], d[6]);
            Stats after = StatsOf(*path);
            const int* b = before.values;
            const int* a = after.values;
            // The first six arguments are added to what the path has gathered so far, wrapping on
            // overflow; the seventh replaces its old value.
            for (int i = 0; i < 6; ++i) {
                Require(a[i + 1] == WrappedSum(static_cast<std::uint32_t>(b[i + 1]),
                                               static_cast<std::uint32_t>(d[i])));
            }
            Require(a[7] == d[6]);
            auto u = [a](int i) { return static_cast<std::uint32_t>(a[i]); };
            // The weighted sum that GetEvaluation must report, in wrapping arithmetic. From zero,
            // the arguments 10, 2, 0, 1, 0, 0, 5 give 2 * (10 + 5) + 5 * 2 + 150 * 1 = 190.
            std::uint32_t eval = 2u * (u(1) + u(7)) + 5u * u(2) + 1000u * u(3) + 150u * u(4) +
                                 10u * u(5) + 300u * u(6);
            Require(a[0] == static_cast<int>(eval) && path->GetEvaluation() == a[0]);
            break;
        }
    }
    // The list is fetched again, because `nodes` dangles after the DeleteChildren case.
    if (path->GetNodeList() != nullptr) CheckList(*path->GetNodeList());
}

void NodePool::PathCopies(FuzzInput& in) {
    Path* source = PickPath(in);
    if (source == nullptr) return;
    {
        // The copy is destroyed at the end of this block. The source is used again below, so it
        // must survive that.
        Path copy(*source);
        RequireIndependentCopy(copy, *source);
    }
    // Only a path in no list is assigned to: assignment takes no part in linking.
    int index = PickLoose(in);
    auto* target = index >= 0 ? dynamic_cast<Path*>(loose_[index]) : nullptr;
    if (target == nullptr) return;
    // Assigning through the reference makes a self-assignment, which must keep the points:
    // releasing the old nodes first would destroy the very ones to be copied.
    Path& alias = *target;
    Points points = PathPoints(*target);
    *target = alias;
    Require(PathPoints(*target) == points);
    // The source may be the loose path just picked, which the self-assignment has covered already;
    // it may also be in a list, as it is only read.
    if (target != source) {
        *target = *source;
        RequireIndependentCopy(*target, *source);
    }
}

PositionLink* NodePool::PickPosition(FuzzInput& in) {
    return PickOrNull(in, NodesOfClass<PositionLink>(AllNodes()));
}

Path* NodePool::PickPath(FuzzInput& in) {
    return PickOrNull(in, NodesOfClass<Path>(AllNodes()));
}

// Hands ownership of the path to the caller. A single pick is made, so null may also mean that it
// hit a node of another class, not that no path is loose.
Path* NodePool::TakeLoosePath(FuzzInput& in) {
    int index = PickLoose(in);
    if (index < 0 || dynamic_cast<Path*>(loose_[index]) == nullptr) return nullptr;
    auto* path = static_cast<Path*>(loose_[index]);
    loose_.erase(loose_.begin() + index);
    return path;
}

PointerList* NodePool::PickList(FuzzInput& in) {
    return PickOrNull(in, lists_);
}

// Takes ownership even when there is no room, so callers must not use the list afterwards.
void NodePool::AdoptList(PointerList* list) {
    if (list == nullptr) return;
    if (static_cast<int>(lists_.size()) >= kMaxLists) {
        delete list;
        return;
    }
    lists_.push_back(list);
}

void NodePool::Adopt(Link* node) {
    if (static_cast<int>(loose_.size()) >= kMaxLoose) {
        delete node;
        return;
    }
    loose_.push_back(node);
}

int NodePool::PickLoose(FuzzInput& in) {
    if (loose_.empty()) return -1;
    return in.Below(static_cast<int>(loose_.size()));
}

Link* NodePool::TakeLoose(FuzzInput& in) {
    int index = PickLoose(in);
    if (index < 0) return nullptr;
    Link* node = loose_[index];
    loose_.erase(loose_.begin() + index);
    return node;
}

// Loose nodes come first, then the lists in order, so the same input picks the same nodes again.
// Nodes inside paths are left out, as they are not the pool's to hand around.
std::vector<Link*> NodePool::AllNodes() {
    std::vector<Link*> nodes(loose_);
    for (PointerList* list : lists_) {
        std::vector<Link*> held = ListNodes(*list);
        nodes.insert(nodes.end(), held.begin(), held.end());
    }
    return nodes;
}

}  // namespace gridroute::fuzz
