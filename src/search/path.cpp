// STUB: to be replaced by the real implementation.
#include "gridroute/path.h"

Path::Path() : Eval(0), PathLen(0), NearLen(0), BlkXLen(0), StrCLen(0), StrXLen(0), NumNodes(0), Distance(0), nodes(nullptr) {}
Path::~Path() {}
Path::Path(const Path&) : Path() {}
Path& Path::operator=(const Path&) { return *this; }
void Path::Evaluate(int, int, int, int, int, int, int) {}
int Path::GetEvaluation() { return 0; }
void Path::GetParams(int&, int&, int&, int&, int&, int&, int&, int&) {}
Link* Path::Copy() { return nullptr; }
void Path::DeleteChildren() {}
int Path::StraightLine(PositionLink*, PositionLink*, PositionLink*) { return 0; }
void Path::AddNode(PositionLink*, RoutingArea*) {}
PositionLink* Path::GetLastPoint() { return nullptr; }
PointerList* Path::GetNodeList() { return nullptr; }
int Path::IsSolutionPath(PositionLink*) { return 0; }
void Path::GetSolutionPath(int, int&, int*, int*, int*) {}
void Path::ReversePath() {}
