/*
 * Checks the node classes on their own: which of them Copy duplicates, what GetBlock and the
 * GetData overloads return, who releases an attached text, and how positions measure distance and
 * compare. Nodes are mostly built directly, on the stack or in smart pointers, and a PointerList
 * appears only where the successor link matters. Ownership of the text differs by class:
 * BlockInfoLink releases it in DeleteChildren but not in its destructor, while StreamInfoLink
 * leaves it to the caller in both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "gridroute/gridroute.h"

namespace {

// The text comes from new[] so that a BlockInfoLink can release it in DeleteChildren. Where that
// call is not made, the test must use delete[] itself.
char* NewText(const char* text) {
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

TEST(Link, OnlyPositionsAndPathsCanBeCopied) {
    std::vector<std::unique_ptr<Link>> nodes;
    nodes.emplace_back(new Link());
    nodes.emplace_back(new PointerLink());
    nodes.emplace_back(new BlockInfoLink(1, 2, 3, 4, 5, 6, nullptr));
    nodes.emplace_back(new StreamInfoLink(1, 2, 3, 4, nullptr));
    for (auto& node : nodes)
        EXPECT_EQ(node->Copy(), nullptr);

    PositionLink position(4, 7);
    std::unique_ptr<Link> copy(position.Copy());
    auto* copied = dynamic_cast<PositionLink*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &position);
    EXPECT_EQ(*copied == position, 1);
}

TEST(Link, CopyDropsTheSuccessorButCopyConstructionKeepsIt) {
    PointerList list;
    auto* first = new PositionLink(1, 1);
    auto* second = new PositionLink(2, 1);
    list.AddTail(first);
    list.AddTail(second);

    // The copy belongs to no list, so the test has to delete it, while first and second are
    // deleted by the list.
    std::unique_ptr<Link> copy(first->Copy());
    EXPECT_EQ(list.GetNext(copy.get()), nullptr);
    // The copy constructor also copies the link to the next node, so this object points into the
    // list without being part of it. Code that wants a detached node must use Copy.
    PositionLink memberwise(*first);
    EXPECT_EQ(list.GetNext(&memberwise), second);
}

TEST(Link, GetBlockGivesTheCarriedPointer) {
    int hostBlock = 0;
    int hostStream = 0;
    // The addresses of two ints serve as block and stream pointers. They are only carried and
    // compared, and must not be dereferenced as those types.
    auto* block = reinterpret_cast<Block*>(&hostBlock);
    auto* stream = reinterpret_cast<Stream*>(&hostStream);
    char text[] = "label";

    EXPECT_EQ(Link().GetBlock(), nullptr);
    EXPECT_EQ(PositionLink(3, 3).GetBlock(), nullptr);
    EXPECT_EQ(Path().GetBlock(), nullptr);
    EXPECT_EQ(PointerLink().GetBlock(), nullptr);
    EXPECT_EQ(PointerLink(block).GetBlock(), block);
    EXPECT_EQ(static_cast<void*>(PointerLink(stream).GetBlock()), &hostStream);
    EXPECT_EQ(static_cast<void*>(PointerLink(static_cast<void*>(&hostBlock)).GetBlock()),
              &hostBlock);
    EXPECT_EQ(static_cast<void*>(StreamInfoLink(1, 2, 3, 4, text).GetBlock()), text);
}

TEST(Link, TwoValueGetDataOnlyFromBlockInfo) {
    char text[] = "stream";
    PointerLink plain;
    StreamInfoLink streamInfo(11, 12, 13, 14, text);
    BlockInfoLink blockInfo(21, 22, 23, 24, 25, 26, nullptr);

    // These start values are ones no node here holds, so finding them unchanged proves that the
    // first two calls wrote nothing.
    int a = -1;
    int b = -2;
    // The call goes through the base class so that the two-value overload is chosen and the
    // dynamic type decides what happens.
    static_cast<PointerLink&>(plain).GetData(a, b);
    static_cast<PointerLink&>(streamInfo).GetData(a, b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -2);
    static_cast<PointerLink&>(blockInfo).GetData(a, b);
    EXPECT_EQ(a, 21);
    EXPECT_EQ(b, 22);
}

TEST(Link, InfoLinksReturnTheirValuesAndText) {
    char* text = NewText("block");
    BlockInfoLink block(1, -2, 3, INT_MAX, INT_MIN, 6, text);
    int v[6] = {};
    char* got = nullptr;
    block.GetData(v[0], v[1], &got);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], -2);
    EXPECT_EQ(got, text);
    block.GetData(v[0], v[1], v[2], v[3], v[4], v[5], &got);
    EXPECT_EQ(std::vector<int>(v, v + 6), (std::vector<int>{1, -2, 3, INT_MAX, INT_MIN, 6}));
    EXPECT_EQ(got, text);
    block.GetData(v[0], v[1], v[2], v[3], v[4], v[5], nullptr);  // the text output is skipped
    block.DeleteChildren();

    char streamText[] = "stream";
    StreamInfoLink stream(7, 8, 9, -10, streamText);
    int s[4] = {};
    stream.GetData(s[0], s[1], s[2], s[3], &got);
    EXPECT_EQ(std::vector<int>(s, s + 4), (std::vector<int>{7, 8, 9, -10}));
    EXPECT_EQ(got, streamText);
    stream.GetData(s[0], s[1], s[2], s[3], nullptr);
}

// Run under valgrind: a freed text shows as a leak or a double delete.
TEST(Link, BlockInfoTextIsReleasedByDeleteChildrenOnly) {
    char* kept = NewText("kept");
    { BlockInfoLink link(0, 0, 0, 0, 0, 0, kept); }
    EXPECT_STREQ(kept, "kept");
    // The node is already destroyed here and the text still readable, so the test remains its
    // owner and must free it.
    delete[] kept;

    Link* link = new BlockInfoLink(0, 0, 0, 0, 0, 0, NewText("released"));
    link->DeleteChildren();
    // The second call must find no text left, otherwise the same array would be released twice.
    link->DeleteChildren();
    EXPECT_EQ(link->GetBlock(), nullptr);
    char* text = NewText("stale");
    // Starting from a non-null pointer shows that GetData actually stores null once the text is
    // gone, instead of leaving the output untouched.
    char* got = text;
    int a = 0;
    int b = 0;
    static_cast<BlockInfoLink*>(link)->GetData(a, b, &got);
    EXPECT_EQ(got, nullptr);
    delete[] text;
    delete link;
}

TEST(Link, StreamInfoTextStaysTheCallers) {
    char text[] = "on the stack";
    Link* link = new StreamInfoLink(1, 2, 3, 4, text);
    link->DeleteChildren();  // would be an invalid delete if it released the text
    EXPECT_EQ(static_cast<void*>(link->GetBlock()), text);
    delete link;
    EXPECT_STREQ(text, "on the stack");
}

TEST(PositionLink, GetDataThroughReferencesAndPointers) {
    PositionLink position(-3, 8);
    int x = 0;
    int y = 0;
    position.GetData(x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 8);
    // Both variables are cleared between reads so that values left by the previous overload cannot
    // satisfy the next check.
    x = y = 0;
    position.GetData(&x, &y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 8);
    x = y = 0;
    // Either pointer may be null, in which case that coordinate is skipped and the other one is
    // still written.
    position.GetData(&x, nullptr);
    EXPECT_EQ(x, -3);
    position.GetData(nullptr, &y);
    EXPECT_EQ(y, 8);
    position.GetData(static_cast<int*>(nullptr), nullptr);

    int dx = 1;
    int dy = 1;
    PositionLink().GetData(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

struct DistanceCase {
    int x1, y1, x2, y2, distance;
};

TEST(PositionLink, OrthogDistIsManhattanAndWraps) {
    // The distance is |x1 - x2| + |y1 - y2|: for (2, 5) and (5, 1) that is 3 + 4 = 7, and the
    // swapped pair gives the same. In the INT_MAX row the sum 4294967294 does not fit in 32 bits
    // and wraps to -2.
    const DistanceCase cases[] = {
        {2, 5, 2, 5, 0},
        {2, 5, 5, 1, 7},
        {5, 1, 2, 5, 7},
        {-4, -4, 4, 4, 16},
        {INT_MAX, INT_MAX, 0, 0, -2},  // INT_MAX + INT_MAX wraps
        {INT_MIN, 0, 0, 0, INT_MIN},   // |INT_MIN| wraps to itself
    };
    for (const DistanceCase& c : cases) {
        PositionLink a(c.x1, c.y1);
        PositionLink b(c.x2, c.y2);
        EXPECT_EQ(a.OrthogDist(&b), c.distance)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    PositionLink a(2, 5);
    // A null argument gives 0, the same result as two equal positions, so callers cannot tell the
    // two apart.
    EXPECT_EQ(a.OrthogDist(nullptr), 0);
}

TEST(PositionLink, EqualityComparesBothCoordinates) {
    PositionLink p(4, 7);
    EXPECT_EQ(p == PositionLink(4, 7), 1);
    EXPECT_EQ(p == PositionLink(4, 8), 0);
    EXPECT_EQ(p == PositionLink(5, 7), 0);
    // Swapped coordinates must differ too, which a comparison of sums would miss.
    EXPECT_EQ(p == PositionLink(7, 4), 0);
}

}  // namespace
