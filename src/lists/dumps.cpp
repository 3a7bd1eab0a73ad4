// The position dump of a list (the evaluation dump, which reads paths, lives
// beside Path).
#include <cstdio>

#include "gridroute/list.h"
#include "lists/dump_file.h"

using gridroute::kDefaultDumpPath;
using gridroute::WriteDump;

void PointerList::DumpPosToFile() {
    DumpPosToFile(kDefaultDumpPath);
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
