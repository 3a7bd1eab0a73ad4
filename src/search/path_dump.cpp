// The evaluation dump of a list of paths.
#include <cstdio>

#include "gridroute/list.h"
#include "gridroute/path.h"
#include "lists/dump_file.h"

void PointerList::DumpEvaluation() {
    DumpEvaluation(gridroute::kDefaultDumpPath);
}

// WriteDump gets one callback for the headings and one for a node's row; both print eight
// right-aligned columns of ten characters, so they line up while a value fits that width.
void PointerList::DumpEvaluation(const char* path) {
    gridroute::WriteDump(
        *this, path,
        [](std::FILE* file) {
            std::fprintf(file, "%10s%10s%10s%10s%10s%10s%10s%10s\n", "Eval", "PathLen", "NearLen",
                         "BlkXLen", "StrCLen", "StrXLen", "NumNodes", "Distance");
        },
        [](std::FILE* file, Link* node) {
            int eval = 0, pathLen = 0, nearLen = 0, blkXLen = 0;
            int strCLen = 0, strXLen = 0, numNodes = 0, distance = 0;
            // A node that is not a Path fails the cast and keeps the zeros, so it still gets a
            // row.
            if (auto* evaluated = dynamic_cast<Path*>(node)) {
                evaluated->GetParams(eval, pathLen, nearLen, blkXLen, strCLen, strXLen, numNodes,
                                     distance);
            }
            std::fprintf(file, "%10d%10d%10d%10d%10d%10d%10d%10d\n", eval, pathLen, nearLen,
                         blkXLen, strCLen, strXLen, numNodes, distance);
        });
}
