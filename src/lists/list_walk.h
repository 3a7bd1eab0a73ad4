// Walking the nodes of a list once, as the list's own operations see them:
// from the first node to the last, so that a ring ends at its last node too.
#ifndef GRIDROUTE_SRC_LISTS_LIST_WALK_H
#define GRIDROUTE_SRC_LISTS_LIST_WALK_H

#include "gridroute/list.h"

namespace gridroute {

// Calls visit(node) for each node of `list` in order [null list: nothing].
template <typename Visit>
void ForEachNode(PointerList* list, Visit visit) {
    if (list == nullptr) return;
    for (Link* link = list->GetFirst(); link != nullptr; link = list->GetNext(link)) {
        visit(link);
        if (link == list->GetLast()) break;
    }
}

}  // namespace gridroute

#endif
