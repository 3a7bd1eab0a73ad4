// The Link classes (Link, PointerLink, BlockInfoLink, StreamInfoLink,
// PositionLink): the node classes of every list in the library.
//
// A Link is a list node with one successor; PointerList links, walks, copies
// and deletes nodes only through what Link declares, so one list type serves
// every kind of node. The list that holds a node owns it. PositionLink is one
// grid cell and the only node the library itself creates besides Path.
// PointerLink and the two info links are for the host's own lists: the
// pointer a PointerLink carries is never owned nor read; the text of a
// BlockInfoLink passes to the link and is released by DeleteChildren only;
// the text of a StreamInfoLink stays the caller's.
//
// Copy construction and assignment copy every field, the successor included;
// Copy() gives an independent node without successor.
#ifndef GRIDROUTE_NODES_H
#define GRIDROUTE_NODES_H

#include "gridroute/export.h"

// The host's own classes, known to the library by name only.
class Block;
class Stream;

class GRIDROUTE_API Link {
  public:
    Link();
    virtual ~Link();
    // A new, independent node of the same kind, owned by the caller; null for
    // nodes that cannot be duplicated (every class here but PositionLink and Path).
    virtual Link* Copy();
    // Releases parts the node owns beyond itself; nothing for a plain node.
    virtual void DeleteChildren();
    // The host block the node stands for; null for a plain node.
    virtual Block* GetBlock();

  private:
    friend class PointerList;
    Link* nextLink;  // successor in the holding list; null when none
};

class GRIDROUTE_API PointerLink : public Link {
  public:
    PointerLink();
    PointerLink(void* p);
    PointerLink(Stream* s);
    PointerLink(Block* b);
    // The carried pointer, as a block.
    Block* GetBlock() override;
    // Two values for the host; a plain pointer link has none and leaves both unchanged.
    virtual void GetData(int& a, int& b);

  protected:
    void* pointer;  // not owned; the info links keep their text here
};

class GRIDROUTE_API BlockInfoLink : public PointerLink {
  public:
    // Takes over `text`, which must come from array new (or be null).
    BlockInfoLink(int info1, int info2, int info3, int info4, int info5, int info6, char* text);
    // Releases the text with array delete; safe to call more than once.
    void DeleteChildren() override;
    // info1 and info2.
    void GetData(int& a, int& b) override;
    void GetData(int& a, int& b, char** text);
    void GetData(int& a, int& b, int& c, int& d, int& e, int& f, char** text);

  private:
    int info1, info2, info3, info4, info5, info6;
};

class GRIDROUTE_API StreamInfoLink : public PointerLink {
  public:
    // Keeps `text` without owning it.
    StreamInfoLink(int info1, int info2, int info3, int info4, char* text);
    using PointerLink::GetData;
    void GetData(int& a, int& b, int& c, int& d, char** text);

  private:
    int info1, info2, info3, info4;
};

class GRIDROUTE_API PositionLink : public Link {
  public:
    PositionLink();  // the cell (0, 0)
    PositionLink(int x, int y);
    // A new position at the same cell, without successor.
    Link* Copy() override;
    void GetData(int& x, int& y);
    void GetData(int* x, int* y);  // [null pointers: that output is skipped]
    // Manhattan distance [cells]; 0 for a null `other`.
    int OrthogDist(PositionLink* other);
    // 1 when both coordinates are equal, else 0.
    int operator==(PositionLink other);

  private:
    int x;
    int y;
};

#endif
