// STUB: to be replaced by the real implementation.
#include "gridroute/nodes.h"

Link::Link() : nextLink(nullptr) {}
Link::~Link() = default;
Link* Link::Copy() { return nullptr; }
void Link::DeleteChildren() {}
Block* Link::GetBlock() { return nullptr; }
PointerLink::PointerLink() : pointer(nullptr) {}
PointerLink::PointerLink(void* p) : pointer(p) {}
PointerLink::PointerLink(Stream* s) : pointer(s) {}
PointerLink::PointerLink(Block* b) : pointer(b) {}
Block* PointerLink::GetBlock() { return nullptr; }
void PointerLink::GetData(int&, int&) {}
BlockInfoLink::BlockInfoLink(int, int, int, int, int, int, char*) : info1(0), info2(0), info3(0), info4(0), info5(0), info6(0) {}
void BlockInfoLink::DeleteChildren() {}
void BlockInfoLink::GetData(int&, int&) {}
void BlockInfoLink::GetData(int&, int&, char**) {}
void BlockInfoLink::GetData(int&, int&, int&, int&, int&, int&, char**) {}
StreamInfoLink::StreamInfoLink(int, int, int, int, char*) : info1(0), info2(0), info3(0), info4(0) {}
void StreamInfoLink::GetData(int&, int&, int&, int&, char**) {}
PositionLink::PositionLink() : x(0), y(0) {}
PositionLink::PositionLink(int px, int py) : x(px), y(py) {}
Link* PositionLink::Copy() { return nullptr; }
void PositionLink::GetData(int&, int&) {}
void PositionLink::GetData(int*, int*) {}
int PositionLink::OrthogDist(PositionLink*) { return 0; }
int PositionLink::operator==(PositionLink) { return 0; }
