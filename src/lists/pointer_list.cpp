// STUB: to be replaced by the real implementation.
#include "gridroute/list.h"

PointerList::PointerList() : numLinks(0), firstLink(nullptr), lastLink(nullptr) {}
PointerList::~PointerList() {}
int PointerList::NumLinks() { return 0; }
void PointerList::AddHead(Link*) {}
void PointerList::AddTail(Link*) {}
void PointerList::AddTailCirc(Link*) {}
void PointerList::AddAfter(Link*, Link*) {}
Link* PointerList::GetFirst() { return nullptr; }
Link* PointerList::GetLast() { return nullptr; }
Link* PointerList::GetNext(Link*) { return nullptr; }
Link* PointerList::PopFirst() { return nullptr; }
Link* PointerList::GetFromBack(int) { return nullptr; }
PointerList* PointerList::CopyList() { return nullptr; }
void PointerList::DeleteItem(int) {}
void PointerList::DeleteAfter(Link*) {}
void PointerList::DeleteAll() {}
