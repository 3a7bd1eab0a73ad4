// PointerList: a counted singly linked list of Link nodes, open or closed into
// a ring, that owns its nodes.
#include "gridroute/list.h"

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
    if (removed == firstLink && removed == lastLink) {
        firstLink = nullptr;
        lastLink = nullptr;
    } else if (removed == firstLink) {
        firstLink = removed->nextLink;
    } else if (removed == lastLink) {
        lastLink = node;
    }
    node->nextLink = removed->nextLink;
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
