// Candidate routes as chains of corner nodes shared between paths: each node
// links back to the corner before it, so extending a path adds one node and
// copies nothing.
#ifndef GRIDROUTE_SRC_ENGINE_ROUTE_CHAINS_H
#define GRIDROUTE_SRC_ENGINE_ROUTE_CHAINS_H

#include <memory>
#include <vector>

#include "gridroute/list.h"
#include "numeric/bit_ops.h"

namespace gridroute {

constexpr int kNoNode = -1;

struct RouteNode {
    int x;
    int y;
    int previous;   // the node before this one in the path, or kNoNode
    bool position;  // false for a node of a host's path that is not a position
};

// The nodes live in chunks that never move: the first chunks are small and
// double in size up to a fixed one, so a short search takes little memory and
// a long one never copies its nodes or leaves more than one chunk unused.
class RouteChains {
  public:
    // Adds a node after `previous`; returns its index.
    int Add(int x, int y, int previous, bool position = true) {
        if (size == capacity) AddChunk();
        Slot(size) = RouteNode{x, y, previous, position};
        return size++;
    }
    const RouteNode& operator[](int node) const { return Slot(node); }

    // The last position before `node`: the node before it in a copy of the
    // path, since a copy leaves out nodes that are not positions.
    int PositionBefore(int node) const {
        int before = Slot(node).previous;
        while (before != kNoNode && !Slot(before).position)
            before = Slot(before).previous;
        return before;
    }

    // Adds the nodes of a path's node list as one chain; returns the index of
    // its last node, or kNoNode for a list without nodes (or no list).
    int AddNodeList(PointerList* list);

    // Puts a new PositionLink for each of the chain's positions from the
    // first to `tail`, in that order, before the nodes of `route`, which
    // owns them.
    void PrependRoute(int tail, PointerList& route) const;

  private:
    // Nodes 0 to kFirstChunk - 1 fill the first chunk; each further chunk
    // holds as many nodes as all before it until the chunks reach kFullChunk
    // nodes, the size of every later one. Both are powers of two.
    static constexpr unsigned kFirstChunk = 4;
    static constexpr unsigned kFullChunk = 32;
    static constexpr unsigned kGrowingChunks = 4;  // those of 4, 4, 8 and 16 nodes
    static_assert((kFirstChunk << (kGrowingChunks - 1)) == kFullChunk,
                  "the growing chunks end where the full ones begin");

    // The chunk that holds `node`, and the first node of `chunk`: inline, as
    // every read of a node of the growing chunks asks for both.
    static unsigned ChunkOf(unsigned node) {
        if (node >= kFullChunk) return node / kFullChunk + kGrowingChunks - 1;
        if (node < kFirstChunk) return 0;
        return static_cast<unsigned>(63 - CountLeadingZeros(node / kFirstChunk)) + 1;
    }
    static unsigned ChunkStart(unsigned chunk) {
        if (chunk >= kGrowingChunks) return (chunk - kGrowingChunks + 1) * kFullChunk;
        return chunk == 0 ? 0 : kFirstChunk << (chunk - 1);
    }
    // Allocates the chunk that node `size` opens.
    void AddChunk();
    RouteNode& Slot(int node) const {
        const auto n = static_cast<unsigned>(node);
        if (n >= kFullChunk) return chunks[n / kFullChunk + kGrowingChunks - 1][n % kFullChunk];
        const unsigned chunk = ChunkOf(n);
        return chunks[chunk][n - ChunkStart(chunk)];
    }

    std::vector<std::unique_ptr<RouteNode[]>> chunks;
    int size = 0;
    int capacity = 0;  // the nodes the chunks hold
};

// The last node of a path's node list, as AddNodeList ends its chain: true
// and its cell when it is a position, false when it is not or there is none.
bool LastPosition(PointerList* list, int& x, int& y);

}  // namespace gridroute

#endif
