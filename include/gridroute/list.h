// PointerList: the one list type of the library, a singly linked list of
// Link-family nodes that counts its nodes and knows both ends.
//
// The list owns the nodes linked into it: the add operations take a node
// over, PopFirst hands one back, and the delete operations and the destructor
// delete nodes through their virtual destructor (never calling
// DeleteChildren). AddTailCirc closes the list into a ring; every operation
// works on a ring too. A list is not copied by value: CopyList makes an
// independent copy. A null node argument makes an operation do nothing.
#ifndef GRIDROUTE_LIST_H
#define GRIDROUTE_LIST_H

#include "gridroute/export.h"
#include "gridroute/nodes.h"

class GRIDROUTE_API PointerList {
  public:
    PointerList();
    ~PointerList();  // deletes every node
    PointerList(const PointerList&) = delete;
    PointerList& operator=(const PointerList&) = delete;

    int NumLinks();
    // The add operations take over a node that is in no list. AddHead on a ring
    // leaves the new head outside the ring: the last node still links to the
    // former first one.
    void AddHead(Link* node);
    void AddTail(Link* node);
    // As AddTail, then the last node links back to the first: the list is a ring.
    void AddTailCirc(Link* node);
    // Links `node` after `after`, a node of this list [null `after`: nothing
    // happens and `node` stays the caller's].
    void AddAfter(Link* after, Link* node);
    Link* GetFirst();
    Link* GetLast();
    // The node's successor, read from the node itself [null for a null node].
    Link* GetNext(Link* node);
    // Unlinks the first node and hands it back without successor [empty: null].
    Link* PopFirst();
    // The n-th node from the end, n = 1 the last [outside 1 … NumLinks: null].
    Link* GetFromBack(int n);
    // A new list, owned by the caller, of each node's Copy in order; a ring
    // gives a ring. A node whose Copy gives null is left out.
    PointerList* CopyList();
    // Deletes the n-th node from the front, n = 1 the first [out of range: nothing].
    void DeleteItem(int n);
    // Deletes the successor of `node` [null or no successor: nothing]; every
    // link to the deleted node, also the second one of a ring with a head,
    // moves on to its successor.
    void DeleteAfter(Link* node);
    void DeleteAll();

    // Writes the list's positions to the dump file "D:\gridpath\dump.txt",
    // or to `path`: a header, then one "%10d%10d" line per node. A node that
    // is not a position is written as zeros. An unopenable file, or a null
    // path, writes nothing. The calls without a path all write that one file,
    // each replacing what the last wrote, whichever list or thread it was:
    // threads that dump at the same time should pass paths of their own.
    void DumpPosToFile();
    void DumpPosToFile(const char* path);
    // Writes the statistics of the list's paths (GetParams order) to the dump
    // file, or to `path`, one line of eight columns per node; a node that is
    // not a path is written as zeros.
    void DumpEvaluation();
    void DumpEvaluation(const char* path);

  private:
    int numLinks;
    Link* firstLink;
    Link* lastLink;
};

#endif
