// The diagnostic dump files of a list: a text file of fixed-width columns, a
// header line and then one line per node, replacing whatever the file held
// before.
#ifndef GRIDROUTE_SRC_LISTS_DUMP_FILE_H
#define GRIDROUTE_SRC_LISTS_DUMP_FILE_H

#include <cstdio>

#include "gridroute/list.h"

namespace gridroute {

// Where a dump goes when the caller names no file.
constexpr const char* kDefaultDumpPath = "D:\\gridpath\\dump.txt";

// Opens `path`, lets `writeHeader` write the header and `writeLine` one line
// for each of the list's nodes (counted, so a ring gives NumLinks lines), and
// closes the file. A null or unopenable path writes nothing.
template <typename WriteHeader, typename WriteLine>
inline void WriteDump(PointerList& list, const char* path, WriteHeader writeHeader,
                      WriteLine writeLine) {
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

}  // namespace gridroute

#endif
