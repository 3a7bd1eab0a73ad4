// The list node classes: the plain Link, the pointer-carrying links for the
// host's own lists, and the grid position.
#include "gridroute/nodes.h"
#include "numeric/wrap_int.h"

using gridroute::WrapAbs;
using gridroute::WrapAdd;
using gridroute::WrapSub;

Link::Link() : nextLink(nullptr) {}

Link::~Link() = default;

// A plain node has no copy: CopyList passes this null to AddTail, which ignores it, so such nodes
// are left out of the copied list.
Link* Link::Copy() {
    return nullptr;
}

void Link::DeleteChildren() {}

Block* Link::GetBlock() {
    return nullptr;
}

PointerLink::PointerLink() : pointer(nullptr) {}

PointerLink::PointerLink(void* p) : pointer(p) {}

PointerLink::PointerLink(Stream* s) : pointer(s) {}

PointerLink::PointerLink(Block* b) : pointer(b) {}

// The cast is unchecked, so the result is meaningful only when the link was built from a Block.
Block* PointerLink::GetBlock() {
    return static_cast<Block*>(pointer);
}

// Leaves both arguments as they were, so a caller must set them beforehand.
void PointerLink::GetData(int&, int&) {}

BlockInfoLink::BlockInfoLink(int info1, int info2, int info3, int info4, int info5, int info6,
                             char* text)
    : PointerLink(static_cast<void*>(text)),
      info1(info1),
      info2(info2),
      info3(info3),
      info4(info4),
      info5(info5),
      info6(info6) {}

// The text must come from new char[], since the link frees it here; the null makes a second call
// harmless.
void BlockInfoLink::DeleteChildren() {
    delete[] static_cast<char*>(pointer);
    pointer = nullptr;
}

void BlockInfoLink::GetData(int& a, int& b) {
    a = info1;
    b = info2;
}

void BlockInfoLink::GetData(int& a, int& b, char** text) {
    GetData(a, b);
    // Hands out the stored pointer itself, which dangles once DeleteChildren has run.
    if (text != nullptr) *text = static_cast<char*>(pointer);
}

void BlockInfoLink::GetData(int& a, int& b, int& c, int& d, int& e, int& f, char** text) {
    GetData(a, b, text);
    c = info3;
    d = info4;
    e = info5;
    f = info6;
}

StreamInfoLink::StreamInfoLink(int info1, int info2, int info3, int info4, char* text)
    : PointerLink(static_cast<void*>(text)),
      info1(info1),
      info2(info2),
      info3(info3),
      info4(info4) {}

void StreamInfoLink::GetData(int& a, int& b, int& c, int& d, char** text) {
    a = info1;
    b = info2;
    c = info3;
    d = info4;
    if (text != nullptr) *text = static_cast<char*>(pointer);
}

PositionLink::PositionLink() : x(0), y(0) {}

PositionLink::PositionLink(int x, int y) : x(x), y(y) {}

Link* PositionLink::Copy() {
    // The new node starts unlinked and belongs to the caller; CopyList gives it to the new list.
    return new PositionLink(x, y);
}

void PositionLink::GetData(int& x, int& y) {
    x = this->x;
    y = this->y;
}

void PositionLink::GetData(int* x, int* y) {
    if (x != nullptr) *x = this->x;
    if (y != nullptr) *y = this->y;
}

// Column distance plus row distance: (2, 7) to (5, 3) gives 3 + 4 = 7. A null other gives 0, the
// same as an equal position.
int PositionLink::OrthogDist(PositionLink* other) {
    if (other == nullptr) return 0;
    int otherX = 0;
    int otherY = 0;
    other->GetData(otherX, otherY);
    return WrapAdd(WrapAbs(WrapSub(x, otherX)), WrapAbs(WrapSub(y, otherY)));
}

// Compares coordinates only; the nodes' places in a list do not matter.
int PositionLink::operator==(PositionLink other) {
    return (x == other.x && y == other.y) ? 1 : 0;
}
