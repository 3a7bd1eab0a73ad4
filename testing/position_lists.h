// Reading the positions of a node list as plain coordinate pairs, so that
// tests can compare whole lists at once.
#ifndef GRIDROUTE_TESTING_POSITION_LISTS_H
#define GRIDROUTE_TESTING_POSITION_LISTS_H

#include <utility>
#include <vector>

#include "gridroute/gridroute.h"

using Cells = std::vector<std::pair<int, int>>;

// The cells of a list of PositionLink nodes, from the head.
inline Cells CellsOf(PointerList& list) {
    Cells cells;
    for (Link* node = list.GetFirst(); node != nullptr; node = list.GetNext(node)) {
        int x = 0;
        int y = 0;
        static_cast<PositionLink*>(node)->GetData(x, y);
        cells.emplace_back(x, y);
    }
    return cells;
}

#endif
