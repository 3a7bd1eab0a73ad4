// PointerList: a counted singly linked list of Link nodes, open or closed into
// a ring, that owns its nodes.
#include "gridroute/list.h"

namespace {

// The node that `target` follows in the walk of NumLinks nodes from the first
// [target is the first node or not met: null].
Link* PredecessorInWalk(PointerList& list, Link* target) {
    Link* node = list.GetFirst();
    for (int i = 1; i < list.NumLinks() && node != nullptr; ++i) {
        Link* next = list.GetNext(node);
        if (next == target) return node;
        node = next;
    }
    return nullptr;
}

}  // namespace

PointerList::PointerList() : numLinks(0), firstLink(nullptr), lastLink(nullptr) {}

PointerList::~PointerList() {
    DeleteAll();
}

int PointerList::NumLinks() {
    return numLinks;
}

void PointerList::AddHead(Link* node) {
    if (node == nullptr) return;
    if (firstLink == nullptr) {
        node->nextLink = nullptr;
        lastLink = node;
    } else {
        node->nextLink = firstLink;
    }
    firstLink = node;
    ++numLinks;
}

void PointerList::AddTail(Link* node) {
    if (node == nullptr) return;
    node->nextLink = nullptr;
    if (firstLink == nullptr) {
        firstLink = node;
    } else {
        lastLink->nextLink = node;
    }
    lastLink = node;
    ++numLinks;
}

void PointerList::AddTailCirc(Link* node) {
    if (node == nullptr) return;
    AddTail(node);
    lastLink->nextLink = firstLink;
}

void PointerList::AddAfter(Link* after, Link* node) {
    if (after == nullptr || node == nullptr) return;
    node->nextLink = after->nextLink;
    after->nextLink = node;
    if (after == lastLink) lastLink = node;
    ++numLinks;
}

Link* PointerList::GetFirst() {
    return firstLink;
}

Link* PointerList::GetLast() {
    return lastLink;
}

Link* PointerList::GetNext(Link* node) {
    return node == nullptr ? nullptr : node->nextLink;
}

Link* PointerList::PopFirst() {
    Link* node = firstLink;
    if (node == nullptr) return nullptr;
    if (node == lastLink) {
        firstLink = nullptr;
        lastLink = nullptr;
    } else {
        firstLink = node->nextLink;
        // In a ring the last node still points to the removed one.
        if (lastLink->nextLink == node) lastLink->nextLink = firstLink;
    }
    node->nextLink = nullptr;
    --numLinks;
    return node;
}

Link* PointerList::GetFromBack(int n) {
    if (n < 1 || n > numLinks) return nullptr;
    Link* node = firstLink;
    for (int steps = numLinks - n; steps > 0; --steps)
        node = node->nextLink;
    return node;
}

PointerList* PointerList::CopyList() {
    PointerList* copy = new PointerList();
    Link* node = firstLink;
    for (int i = 0; i < numLinks && node != nullptr; ++i) {
        copy->AddTail(node->Copy());
        node = node->nextLink;
    }
    const bool isRing = lastLink != nullptr && lastLink->nextLink == firstLink;
    if (isRing && copy->lastLink != nullptr) copy->lastLink->nextLink = copy->firstLink;
    return copy;
}

void PointerList::DeleteItem(int n) {
    if (n < 1 || n > numLinks) return;
    if (n == 1) {
        delete PopFirst();
        return;
    }
    Link* before = firstLink;
    for (int steps = n - 2; steps > 0; --steps)
        before = before->nextLink;
    DeleteAfter(before);
}

void PointerList::DeleteAfter(Link* node) {
    if (node == nullptr || node->nextLink == nullptr || numLinks == 0) return;
    Link* removed = node->nextLink;
    if (removed == firstLink) {
        delete PopFirst();  // the successor of a ring's last node
        return;
    }
    // After AddHead on a ring the last node's successor is the ring's former
    // first node, which is also the successor of a node inside the list: that
    // link is the one that keeps the walk from the first node going.
    Link* before = node;
    if (node == lastLink) {
        Link* inWalk = PredecessorInWalk(*this, removed);
        if (inWalk != nullptr) before = inWalk;
    }
    // Every link to the removed node moves on to its successor; a node that
    // is its own successor leaves none.
    Link* successor = removed->nextLink == removed ? nullptr : removed->nextLink;
    before->nextLink = successor;
    if (removed == lastLink) lastLink = before;
    if (lastLink->nextLink == removed) lastLink->nextLink = successor;
    removed->nextLink = nullptr;
    delete removed;
    --numLinks;
}

void PointerList::DeleteAll() {
    Link* node = firstLink;
    for (int deleted = 0; deleted < numLinks && node != nullptr; ++deleted) {
        Link* next = node->nextLink;
        delete node;
        node = next;
    }
    numLinks = 0;
    firstLink = nullptr;
    lastLink = nullptr;
}
