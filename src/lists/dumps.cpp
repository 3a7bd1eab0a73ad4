// STUB: to be replaced by the real implementation.
#include "gridroute/list.h"

void PointerList::DumpPosToFile() {}
void PointerList::DumpPosToFile(const char*) {}
void PointerList::DumpEvaluation() {}
void PointerList::DumpEvaluation(const char*) {}
