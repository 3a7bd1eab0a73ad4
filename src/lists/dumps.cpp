// The diagnostic dumps of a list: a text file of fixed-width columns, a header
// line and then one line per node, replacing whatever the file held before.
#include <cstdio>

#include "gridroute/list.h"
#include "gridroute/path.h"

namespace {

constexpr const char* DEFAULT_DUMP_PATH = "D:\\gridpath\\dump.txt";

// Opens `path`, lets `writeHeader` write the header and `writeLine` one line
// for each of the list's nodes (counted, so a ring gives NumLinks lines), and
// closes the file. A null or unopenable path writes nothing.
template <typename WriteHeader, typename WriteLine>
void WriteDump(PointerList& list, const char* path, WriteHeader writeHeader, WriteLine writeLine) {
    if (path == nullptr) return;
    std::FILE* file = std::fopen(path, "wt");
    if (file == nullptr) return;
    writeHeader(file);
    const int count = list.NumLinks();
    Link* node = list.GetFirst();
    for (int i = 0; i < count; ++i) {
        writeLine(file, node);
        node = list.GetNext(node);
    }
    std::fclose(file);
}

}  // namespace

void PointerList::DumpPosToFile() {
    DumpPosToFile(DEFAULT_DUMP_PATH);
}

void PointerList::DumpPosToFile(const char* path) {
    WriteDump(
        *this, path, [](std::FILE* file) { std::fprintf(file, "%10s%10s\n", "x", "y"); },
        [](std::FILE* file, Link* node) {
            int x = 0;
            int y = 0;
            if (auto* position = dynamic_cast<PositionLink*>(node)) position->GetData(x, y);
            std::fprintf(file, "%10d%10d\n", x, y);
        });
}

void PointerList::DumpEvaluation() {
    DumpEvaluation(DEFAULT_DUMP_PATH);
}

void PointerList::DumpEvaluation(const char* path) {
    WriteDump(
        *this, path,
        [](std::FILE* file) {
            std::fprintf(file, "%10s%10s%10s%10s%10s%10s%10s%10s\n", "Eval", "PathLen", "NearLen",
                         "BlkXLen", "StrCLen", "StrXLen", "NumNodes", "Distance");
        },
        [](std::FILE* file, Link* node) {
            int eval = 0, pathLen = 0, nearLen = 0, blkXLen = 0;
            int strCLen = 0, strXLen = 0, numNodes = 0, distance = 0;
            if (auto* evaluated = dynamic_cast<Path*>(node)) {
                evaluated->GetParams(eval, pathLen, nearLen, blkXLen, strCLen, strXLen, numNodes,
                                     distance);
            }
            std::fprintf(file, "%10d%10d%10d%10d%10d%10d%10d%10d\n", eval, pathLen, nearLen,
                         blkXLen, strCLen, strXLen, numNodes, distance);
        });
}
