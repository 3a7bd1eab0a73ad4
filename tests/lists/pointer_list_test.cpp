/*
 * Exercises PointerList both as an open list, whose last node has no successor, and as a ring,
 * whose last node links back to the first. Nodes that log their id on destruction let the tests
 * check the order of the nodes, the first and last pointers, the closing link and exactly which
 * nodes were deleted. A list owns the nodes it accepts and deletes them when it is destroyed,
 * whereas PopFirst and CopyList hand ownership to the caller. The copy tests use positions
 * instead, because the tracked nodes do not override Copy. Adding a head to a ring gives a third
 * shape, in which the first node lies outside the cycle, and the hardest cases are about that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gridroute/gridroute.h"

namespace {

// A node that logs its id when it is destroyed, to see which nodes a list
// deletes and that none is deleted twice.
class TrackedLink : public Link {
  public:
    // The log is held by reference, so it must outlive every node. The fixture's vector does,
    // since lists local to a test body are destroyed before the fixture.
    TrackedLink(int id, std::vector<int>& log) : id(id), log(log) {}
    ~TrackedLink() override { log.push_back(id); }
    int id;

  private:
    std::vector<int>& log;
};

// Gives -1 for null as well as for a node of another class, so tests can compare a missing node
// with a plain number.
int IdOf(Link* node) {
    auto* tracked = dynamic_cast<TrackedLink*>(node);
    return tracked != nullptr ? tracked->id : -1;
}

// The ids met walking NumLinks nodes from the first.
std::vector<int> Ids(PointerList& list) {
    std::vector<int> ids;
    Link* node = list.GetFirst();
    // The walk is bounded by the node count because a ring never reaches a null successor. A wrong
    // count therefore shows as missing ids, repeated ids or a -1.
    for (int i = 0; i < list.NumLinks(); ++i) {
        ids.push_back(IdOf(node));
        node = list.GetNext(node);
    }
    return ids;
}

bool IsRing(PointerList& list) {
    return list.GetLast() != nullptr && list.GetNext(list.GetLast()) == list.GetFirst();
}

// An empty list counts as open and not as a ring, so for a list without nodes this is true and
// IsRing is false.
bool IsOpen(PointerList& list) {
    return list.GetLast() == nullptr || list.GetNext(list.GetLast()) == nullptr;
}

class PointerListTest : public testing::Test {
  protected:
    // The caller must pass the node to a list or a smart pointer, as nothing else deletes it.
    Link* Node(int id) { return new TrackedLink(id, deleted); }

    // The list 1, 2, 3, open or as a ring.
    void Fill(PointerList& list, bool ring = false) {
        for (int id = 1; id <= 3; ++id) {
            if (ring) {
                list.AddTailCirc(Node(id));
            } else {
                list.AddTail(Node(id));
            }
        }
    }

    std::vector<int> deleted;
};

TEST_F(PointerListTest, EmptyList) {
    PointerList list;
    EXPECT_EQ(list.NumLinks(), 0);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
    EXPECT_EQ(list.PopFirst(), nullptr);
    EXPECT_EQ(list.GetFromBack(1), nullptr);
    EXPECT_EQ(list.GetNext(nullptr), nullptr);
    list.DeleteItem(1);
    list.DeleteAll();
    EXPECT_EQ(list.NumLinks(), 0);
    // Copying an empty list still gives a new list object, not null, and the caller has to delete
    // it.
    std::unique_ptr<PointerList> copy(list.CopyList());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &list);
    EXPECT_EQ(copy->NumLinks(), 0);
    EXPECT_EQ(copy->GetFirst(), nullptr);
}

TEST_F(PointerListTest, AddAtBothEnds) {
    PointerList list;
    list.AddHead(Node(1));
    EXPECT_EQ(list.GetFirst(), list.GetLast());
    list.AddTail(Node(2));
    list.AddHead(Node(3));
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(IdOf(list.GetLast()), 2);
    EXPECT_TRUE(IsOpen(list));

    // Adding null must change neither the count nor the links, whichever of the four operations is
    // used.
    list.AddHead(nullptr);
    list.AddTail(nullptr);
    list.AddTailCirc(nullptr);
    list.AddAfter(list.GetFirst(), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(IsOpen(list));
}

TEST_F(PointerListTest, AddAfter) {
    PointerList list;
    Fill(list);
    // Without a node to insert after, the list does not take the new one. It stays with the
    // caller, and the smart pointer deletes it.
    std::unique_ptr<Link> refused(Node(9));
    list.AddAfter(nullptr, refused.get());
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.GetNext(refused.get()), nullptr);

    list.AddAfter(list.GetFirst(), Node(4));
    // Inserting after the last node must also move the last pointer, or a later AddTail would link
    // behind the wrong node.
    list.AddAfter(list.GetLast(), Node(5));
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 4, 2, 3, 5}));
    EXPECT_EQ(IdOf(list.GetLast()), 5);
    EXPECT_TRUE(IsOpen(list));
}

TEST_F(PointerListTest, GetFromBack) {
    PointerList list;
    Fill(list);
    // Counting starts at 1 from the last node, so n = 1 finds id 3 and n = 3 finds id 1. Values
    // outside 1 to 3 give null, which IdOf turns into -1.
    const std::pair<int, int> cases[] = {{1, 3}, {2, 2}, {3, 1}, {0, -1}, {4, -1}, {-1, -1}};
    for (const auto& [n, id] : cases)
        EXPECT_EQ(IdOf(list.GetFromBack(n)), id) << "n = " << n;
}

struct DeleteCase {
    int n;
    std::vector<int> remaining;
    int last;
};

TEST_F(PointerListTest, DeleteItem) {
    // DeleteItem counts from 1 at the front. Row {3, {1, 2}, 2} removes the last node, so the last
    // pointer must step back to 2; for 0, 4 and -1 nothing may change.
    const DeleteCase cases[] = {{3, {1, 2}, 2},    {1, {2, 3}, 3},    {2, {1, 3}, 3},
                                {0, {1, 2, 3}, 3}, {4, {1, 2, 3}, 3}, {-1, {1, 2, 3}, 3}};
    for (const DeleteCase& c : cases) {
        // The list of the previous round logged its remaining nodes when it was destroyed, so the
        // log has to start empty again.
        deleted.clear();
        PointerList list;
        Fill(list);
        list.DeleteItem(c.n);
        EXPECT_EQ(Ids(list), c.remaining) << "n = " << c.n;
        EXPECT_EQ(IdOf(list.GetLast()), c.last) << "n = " << c.n;
        EXPECT_TRUE(IsOpen(list));
        // Three remaining ids mean that n was out of range and nothing is deleted. Otherwise the
        // deleted id equals n, because the ids match the positions in a fresh list.
        const std::vector<int> expectedDeleted =
            c.remaining.size() == 3 ? std::vector<int>{} : std::vector<int>{c.n};
        EXPECT_EQ(deleted, expectedDeleted) << "n = " << c.n;
    }
}

TEST_F(PointerListTest, DeleteAfter) {
    // Deleting after node k (1-based) of 1, 2, 3.
    const DeleteCase cases[] = {{1, {1, 3}, 3}, {2, {1, 2}, 2}, {3, {1, 2, 3}, 3}};
    for (const DeleteCase& c : cases) {
        PointerList list;
        Fill(list);
        // Converts a position from the front into one from the back: for n = 1, GetFromBack(3) is
        // node 1. Node 3 has no successor in an open list, so the last case deletes nothing.
        list.DeleteAfter(list.GetFromBack(4 - c.n));
        EXPECT_EQ(Ids(list), c.remaining) << "after " << c.n;
        EXPECT_EQ(IdOf(list.GetLast()), c.last) << "after " << c.n;
        EXPECT_TRUE(IsOpen(list));
    }
    PointerList list;
    Fill(list);
    list.DeleteAfter(nullptr);
    EXPECT_EQ(list.NumLinks(), 3);
}

TEST_F(PointerListTest, PopFirstHandsTheNodeBack) {
    PointerList list;
    Fill(list);
    // The popped node leaves the list undeleted and with its successor cleared, so the caller can
    // delete it or add it to another list.
    std::unique_ptr<Link> first(list.PopFirst());
    EXPECT_EQ(IdOf(first.get()), 1);
    EXPECT_EQ(list.GetNext(first.get()), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));

    PointerList single;
    single.AddTail(Node(7));
    std::unique_ptr<Link> only(single.PopFirst());
    EXPECT_EQ(IdOf(only.get()), 7);
    EXPECT_EQ(single.NumLinks(), 0);
    EXPECT_EQ(single.GetFirst(), nullptr);
    EXPECT_EQ(single.GetLast(), nullptr);
    // This is checked while both smart pointers still hold their nodes, so any entry would come
    // from the list itself.
    EXPECT_TRUE(deleted.empty());
}

TEST_F(PointerListTest, DeletionAndDestructionDeleteEachNodeOnce) {
    {
        PointerList list;
        Fill(list);
        list.DeleteAll();
        EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(list.NumLinks(), 0);
        EXPECT_EQ(list.GetFirst(), nullptr);
        EXPECT_EQ(list.GetLast(), nullptr);
        // The list must be usable again after DeleteAll. These two nodes are left for the
        // destructor at the end of the block, which must not touch the first three again.
        list.AddTail(Node(4));
        list.AddTail(Node(5));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(PointerListTest, RingOfThree) {
    PointerList list;
    Fill(list, true);
    EXPECT_TRUE(IsRing(list));
    EXPECT_EQ(IdOf(list.GetNext(list.GetLast())), 1);
    EXPECT_EQ(IdOf(list.GetFromBack(3)), 1);

    // In a ring the successor of the last node is the first. Removing it has to move the first
    // pointer to 2 and make 3 link to 2.
    list.DeleteAfter(list.GetLast());  // deletes the first node
    EXPECT_EQ(deleted, (std::vector<int>{1}));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3}));
    EXPECT_TRUE(IsRing(list));

    // Adding after the last node of a ring makes node 4 the last one and keeps the ring closed,
    // with 4 linking to 2.
    list.AddAfter(list.GetLast(), Node(4));
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(IsRing(list));

    list.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.GetFirst(), nullptr);
}

TEST_F(PointerListTest, RingOfOne) {
    PointerList list;
    list.AddTailCirc(Node(1));
    EXPECT_EQ(list.GetNext(list.GetFirst()), list.GetFirst());
    // The only node is its own successor, so it is deleted through itself. The list must end up
    // empty, without first or last pointers to the freed node.
    list.DeleteAfter(list.GetFirst());
    EXPECT_EQ(deleted, (std::vector<int>{1}));
    EXPECT_EQ(list.NumLinks(), 0);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetLast(), nullptr);
}

TEST_F(PointerListTest, RemovingTheFirstNodeOfARingKeepsItClosed) {
    PointerList popped;
    Fill(popped, true);
    std::unique_ptr<Link> first(popped.PopFirst());
    EXPECT_EQ(popped.GetNext(first.get()), nullptr);
    EXPECT_EQ(Ids(popped), (std::vector<int>{2, 3}));
    EXPECT_TRUE(IsRing(popped));

    PointerList trimmed;
    Fill(trimmed, true);
    trimmed.DeleteItem(1);
    EXPECT_EQ(Ids(trimmed), (std::vector<int>{2, 3}));
    EXPECT_TRUE(IsRing(trimmed));
    // Positions refer to the current list, which holds 2 and 3, so this removes id 3. Node 2 is
    // then both first and last and must link to itself.
    trimmed.DeleteItem(2);
    EXPECT_EQ(Ids(trimmed), (std::vector<int>{2}));
    EXPECT_TRUE(IsRing(trimmed));
    trimmed.DeleteItem(1);
    EXPECT_EQ(trimmed.NumLinks(), 0);
    EXPECT_EQ(trimmed.GetLast(), nullptr);
}

TEST_F(PointerListTest, AddOnARing) {
    PointerList opened;
    Fill(opened, true);
    // AddTail ends the ring: the new last node has no successor, unlike one added with
    // AddTailCirc.
    opened.AddTail(Node(4));
    EXPECT_TRUE(IsOpen(opened));
    EXPECT_EQ(Ids(opened), (std::vector<int>{1, 2, 3, 4}));

    // The new head lies outside the ring; deletion still ends after NumLinks nodes.
    PointerList headed;
    Fill(headed, true);
    headed.AddHead(Node(0));
    // AddHead does not redirect the closing link, so the last node still leads to 1 and following
    // successors never returns to 0.
    EXPECT_EQ(IdOf(headed.GetNext(headed.GetLast())), 1);
    deleted.clear();
    headed.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{0, 1, 2, 3}));
}

// A ring 1, 2, 3 with 0 added at its head: 3 still links back to 1, so 1 has
// two predecessors. Removing 1 through either must move both links on to 2.
TEST_F(PointerListTest, DeletingTheFormerFirstNodeOfAHeadedRing) {
    // Each entry reaches node 1 by a different route: from the last node, from the new head, or by
    // its position in the list. The lambdas capture nothing, so they convert to plain function
    // pointers.
    struct Removal {
        const char* how;
        void (*remove)(PointerList&);
    };
    const Removal removals[] = {
        {"DeleteAfter(last)", [](PointerList& l) { l.DeleteAfter(l.GetLast()); }},
        {"DeleteAfter(first)", [](PointerList& l) { l.DeleteAfter(l.GetFirst()); }},
        {"DeleteItem(2)", [](PointerList& l) { l.DeleteItem(2); }},
    };
    for (const Removal& r : removals) {
        deleted.clear();
        PointerList list;
        Fill(list, true);
        // Node 2 is looked up while the ring is still 1, 2, 3. Its address is what both former
        // predecessors of 1 must point to after the removal.
        Link* two = list.GetFromBack(2);
        list.AddHead(Node(0));
        Link* head = list.GetFirst();
        r.remove(list);
        EXPECT_EQ(deleted, (std::vector<int>{1})) << r.how;
        EXPECT_EQ(list.NumLinks(), 3) << r.how;
        EXPECT_EQ(list.GetNext(head), two) << r.how;
        EXPECT_EQ(list.GetNext(list.GetLast()), two) << r.how;
        EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3})) << r.how;
        // With the log emptied, it shows only what DeleteAll does. Node 3 links back to 2, so a
        // walk that relied on a null successor would reach freed nodes.
        deleted.clear();
        list.DeleteAll();
        EXPECT_EQ(deleted, (std::vector<int>{0, 2, 3})) << r.how;
    }

    // A ring of one under a head: removing the ring leaves an open list.
    for (bool throughLast : {false, true}) {
        deleted.clear();
        PointerList list;
        // Node 1 links to itself and stays the last node when 0 is put before it, so its
        // predecessors are 0 and itself.
        list.AddTailCirc(Node(1));
        list.AddHead(Node(0));
        Link* head = list.GetFirst();
        list.DeleteAfter(throughLast ? list.GetLast() : head);
        EXPECT_EQ(deleted, (std::vector<int>{1}));
        // With node 1 gone, the head is both first and last and must have no successor. A link
        // left in place would point to the freed node.
        EXPECT_EQ(list.GetFirst(), head);
        EXPECT_EQ(list.GetLast(), head);
        EXPECT_EQ(list.GetNext(head), nullptr);
    }
}

std::vector<std::pair<int, int>> Cells(PointerList& list) {
    std::vector<std::pair<int, int>> cells;
    Link* node = list.GetFirst();
    for (int i = 0; i < list.NumLinks(); ++i) {
        int x = 0;
        int y = 0;
        // The cast is unchecked, so each node of the list must be a PositionLink. The mixed list
        // below is therefore never passed here, only its copy.
        static_cast<PositionLink*>(node)->GetData(x, y);
        cells.emplace_back(x, y);
        node = list.GetNext(node);
    }
    return cells;
}

TEST(PointerListCopy, CopiesPositionsIntoIndependentNodes) {
    for (bool ring : {false, true}) {
        PointerList list;
        for (int i = 0; i < 3; ++i) {
            auto* position = new PositionLink(i, 10 * i);
            ring ? list.AddTailCirc(position) : list.AddTail(position);
        }
        std::unique_ptr<PointerList> copy(list.CopyList());
        EXPECT_EQ(Cells(*copy), Cells(list));
        EXPECT_EQ(IsRing(*copy), ring);
        EXPECT_EQ(IsOpen(*copy), !ring);
        // Both lists are walked in step to compare addresses, since equal coordinates alone would
        // not rule out shared nodes.
        Link* original = list.GetFirst();
        Link* copied = copy->GetFirst();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(original, copied);
            original = list.GetNext(original);
            copied = copy->GetNext(copied);
        }
        // Deleting the copy first would free any node shared with the original, and the check
        // after it would then read freed memory.
        copy.reset();
        EXPECT_EQ(Cells(list), (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {2, 20}}));
    }
}

TEST(PointerListCopy, LeavesOutNodesThatCannotBeCopied) {
    PointerList mixed;
    // Nodes that cannot be copied stand at both ends and in the middle. The copy must therefore
    // take its first node from the second original, and close the ring from (3, 4) to (1, 2).
    mixed.AddTailCirc(new PointerLink());
    mixed.AddTailCirc(new PositionLink(1, 2));
    mixed.AddTailCirc(new Link());
    mixed.AddTailCirc(new PositionLink(3, 4));
    mixed.AddTailCirc(new StreamInfoLink(0, 0, 0, 0, nullptr));
    std::unique_ptr<PointerList> copy(mixed.CopyList());
    EXPECT_EQ(Cells(*copy), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    EXPECT_TRUE(IsRing(*copy));

    PointerList uncopyable;
    uncopyable.AddTailCirc(new Link());
    uncopyable.AddTailCirc(new PointerLink());
    // When no node can be copied, the result is still a list, but an empty one with null ends and
    // no attempt at a closing link.
    std::unique_ptr<PointerList> empty(uncopyable.CopyList());
    EXPECT_EQ(empty->NumLinks(), 0);
    EXPECT_EQ(empty->GetFirst(), nullptr);
    EXPECT_EQ(empty->GetLast(), nullptr);
}

}  // namespace
